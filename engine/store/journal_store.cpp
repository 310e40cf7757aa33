/*
 * Wraps another store and writes a text journal of its changes around each commit. Reads go
 * straight to the inner store; each write is noted in a pending map and passed on, either at once
 * with its own records or as part of an open transaction. A commit appends a "begin" record with
 * the changes, performs the commit, then appends "done" or "waits" depending on whether the inner
 * store reports that it is saving.
 */
#include "engine/store/journal_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace eng {
namespace {

// Keys and texts become hex so that spaces or newlines in them cannot break the record format; "A"
// gives "41". The unsigned loop variable keeps bytes above 127 from indexing below the table.
std::string hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2 + 1);
  for (unsigned char c : bytes) {
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 15]);
  }
  return out.empty() ? "-" : out;  // a word, even for the empty key or text
}

// The result is two words in every case, a type and a payload. A deletion is "- -", while an empty
// text is "s -".
std::string valueWords(const std::optional<StoreValue>& value) {
  if (!value) return "- -";
  if (const auto* i = std::get_if<int32_t>(&*value)) return "i " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&*value)) {
    char buffer[32];
    // Nine significant digits are enough to read any finite float back exactly; 0.1f is written as
    // 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(*f));
    return std::string("f ") + buffer;
  }
  return "s " + hex(std::get<std::string>(*value));
}

class JournalStore final : public Store {
 public:
  JournalStore(std::unique_ptr<Store> inner, int fd) : inner(std::move(inner)), fd(fd) {}
  ~JournalStore() override { ::close(fd); }

  bool hasKey(std::string_view key) const override { return inner->hasKey(key); }
  int32_t getInt(std::string_view key) const override { return inner->getInt(key); }
  float getFloat(std::string_view key) const override { return inner->getFloat(key); }
  std::string getString(std::string_view key) const override { return inner->getString(key); }
  void setInt(std::string_view key, int32_t value) override {
    change(key, value, [&] { inner->setInt(key, value); });
  }
  void setFloat(std::string_view key, float value) override {
    change(key, value, [&] { inner->setFloat(key, value); });
  }
  void setString(std::string_view key, std::string_view value) override {
    change(key, std::string(value), [&] { inner->setString(key, value); });
  }
  void deleteKey(std::string_view key) override {
    change(key, std::nullopt, [&] { inner->deleteKey(key); });
  }
  void deleteAll() override {
    // Changes gathered earlier in the transaction are dropped, since the wipe overrides them.
    pending.clear();
    change("*", std::nullopt, [&] { inner->deleteAll(); });
  }
  std::vector<std::pair<std::string, StoreValue>> entries() const override { return inner->entries(); }
  bool saving() const override { return inner->saving(); }
  std::string savingProblem() const override { return inner->savingProblem(); }
  bool retry() override { return inner->retry(); }
  StoreBackup backUp() override { return inner->backUp(); }

 protected:
  void beginTransaction() override {
    // Only the outermost begin opens a transaction on the inner store; nested ones just count.
    if (depth++ == 0) open.emplace(*inner);
  }
  void commitTransaction() override {
    // A commit without a begin is ignored, and an inner one only lowers the depth.
    if (depth == 0 || --depth > 0) return;
    commit([&] { open.reset(); });
  }

 private:
  template <class Write>
  void change(std::string_view key, std::optional<StoreValue> value, Write write) {
    // Setting a key twice in one transaction keeps the last value, so the journal counts distinct
    // keys, not calls.
    pending.insert_or_assign(std::string(key), std::move(value));
    if (depth > 0) {
      write();  // inside the open transaction: committed with the rest
      return;
    }
    commit(write);
  }

  // "begin", the commit itself, "done": each record one write(2).
  template <class Commit>
  void commit(Commit doCommit) {
    // As first commit, setInt("a", 5) writes "begin 1 1" and "61 i 5" before the change, then
    // "done 1" or "waits 1".
    const uint64_t n = ++commits;
    std::string record = "begin " + std::to_string(n) + " " + std::to_string(pending.size()) + "\n";
    for (const auto& [key, value] : pending) record += (key == "*" ? "*" : hex(key)) + " " + valueWords(value) + "\n";
    pending.clear();
    append(record);
    doCommit();
    // "done" only once the file holds it; a commit that waits for a working
    // disk is no promise yet.
    append((inner->saving() ? "done " : "waits ") + std::to_string(n) + "\n");
  }

  void append(const std::string& record) {
    const char* data = record.data();
    size_t left = record.size();
    while (left > 0) {
      // write() may take only part of the data, so the loop goes on from where it stopped.
      const ssize_t wrote = ::write(fd, data, left);
      if (wrote <= 0) return;  // the journal is a test aid: the game never stops for it
      data += wrote;
      left -= static_cast<size_t>(wrote);
    }
  }

  std::unique_ptr<Store> inner;
  int fd;
  int depth = 0;
  uint64_t commits = 0;
  // Declared after `inner` and so destroyed before it: a transaction still open ends while its
  // store exists.
  std::optional<StoreTransaction> open;
  std::map<std::string, std::optional<StoreValue>> pending;  // this commit's changes, in key order
};

}  // namespace

// Returns null if the journal cannot be opened; `inner`, taken by value, is then destroyed too.
std::unique_ptr<Store> makeJournalStore(std::unique_ptr<Store> inner, const std::string& journalPath) {
  // Earlier content is kept and records go to the end. Commit numbers start at 1 for each store,
  // so they can repeat within one file.
  const int fd = ::open(journalPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  return std::make_unique<JournalStore>(std::move(inner), fd);
}

}  // namespace eng
