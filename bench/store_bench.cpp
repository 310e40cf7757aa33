// The saved-state store's write cost against a raw prepared SQLite upsert on the
// same kind of file, and what the synchronous setting of the save file costs.
// Files go to $TMPDIR (else /tmp): point it at the disk the game saves to, as
// a memory file system hides the cost of syncing.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/store/sqlite_schema.h"
#include "engine/store/store.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
namespace schema = eng::sqliteschema;

// A game keeps a few dozen progress keys and rewrites them as it goes.
constexpr int kKeyCount = 64;
constexpr const char* kNormalPragma = "PRAGMA synchronous=NORMAL";
constexpr const char* kFullPragma = "PRAGMA synchronous=FULL";
constexpr double kMicrosecondsPerSecond = 1e6;

std::vector<std::string> progressKeys() {
  std::vector<std::string> keys;
  keys.reserve(kKeyCount);
  for (int i = 0; i < kKeyCount; ++i) keys.push_back("progress.level" + std::to_string(i) + ".stars");
  return keys;
}

// The baseline: the store's own table, pragmas and upsert, without the store.
class RawSaveFile {
 public:
  RawSaveFile(const fs::path& file, const char* synchronousPragma) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open raw file");
    sqlite3_busy_timeout(db, schema::kBusyTimeoutMs);
    for (const char* sql : {schema::kJournalModePragma, synchronousPragma, schema::kCreateTableSql})
      if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    if (sqlite3_prepare_v3(db, schema::kUpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
  }
  ~RawSaveFile() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  RawSaveFile(const RawSaveFile&) = delete;
  RawSaveFile& operator=(const RawSaveFile&) = delete;

  void setInt(const std::string& key, int32_t value) {
    sqlite3_bind_text(upsert, schema::kKeyParam, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, schema::kTypeParam, static_cast<int>(schema::ValueType::Int));
    sqlite3_bind_int(upsert, schema::kIntParam, value);
    if (sqlite3_step(upsert) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
  }

 private:
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
};

std::unique_ptr<eng::Store> openStore(const fs::path& file) {
  auto opened = eng::openSqliteStore(file.string());
  if (opened.recovered) throw std::runtime_error(*opened.recovered);
  return std::move(opened.store);
}

void BM_StoreWrite(benchmark::State& state) {
  testsupport::TempDir dir("kivora-bench");
  auto store = openStore(dir.root() / "save.db");
  auto keys = progressKeys();
  int32_t value = 0;
  for (auto _ : state) {
    store->setInt(keys[value % kKeyCount], value);
    ++value;
  }
}
BENCHMARK(BM_StoreWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Arg 0: synchronous=NORMAL, 1: synchronous=FULL.
void BM_RawUpsert(benchmark::State& state) {
  const bool full = state.range(0) == 1;
  state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
  testsupport::TempDir dir("kivora-bench");
  RawSaveFile raw(dir.root() / "save.db", full ? kFullPragma : kNormalPragma);
  auto keys = progressKeys();
  int32_t value = 0;
  for (auto _ : state) {
    raw.setInt(keys[value % kKeyCount], value);
    ++value;
  }
}
BENCHMARK(BM_RawUpsert)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Store and raw writes interleaved in one run, so that both see the same disk
// at the same moment; reports each one's mean and the ratio store/raw.
// Its absolute times can run well above BM_StoreWrite's: SQLite mallocs a
// page-sized buffer for every transaction and frees it after, and with two
// connections taking turns glibc may hand that memory back to the system and
// take it again on each write (two brk calls and fresh page faults). Both
// sides pay it alike, so the ratio holds; BM_StoreWrite is the store's cost.
void BM_StoreOverRaw(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  testsupport::TempDir dir("kivora-bench");
  auto store = openStore(dir.root() / "store.db");
  RawSaveFile raw(dir.root() / "raw.db", schema::kSynchronousPragma);
  auto keys = progressKeys();
  Clock::duration storeTime{}, rawTime{};
  int32_t value = 0;
  for (auto _ : state) {
    const std::string& key = keys[value % kKeyCount];
    // Alternating which goes first keeps any after-effect of one write off the other's figure.
    bool storeFirst = value % 2 == 0;
    auto t0 = Clock::now();
    if (storeFirst)
      store->setInt(key, value);
    else
      raw.setInt(key, value);
    auto t1 = Clock::now();
    if (storeFirst)
      raw.setInt(key, value);
    else
      store->setInt(key, value);
    auto t2 = Clock::now();
    storeTime += storeFirst ? t1 - t0 : t2 - t1;
    rawTime += storeFirst ? t2 - t1 : t1 - t0;
    ++value;
  }
  auto micros = [&](Clock::duration d) {
    return std::chrono::duration<double>(d).count() * kMicrosecondsPerSecond / static_cast<double>(state.iterations());
  };
  state.counters["store_us"] = micros(storeTime);
  state.counters["raw_us"] = micros(rawTime);
  state.counters["store/raw"] = micros(storeTime) / micros(rawTime);
}
BENCHMARK(BM_StoreOverRaw)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
