#include "app/web/browser_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

// The page's storage glue (web/kivora.js): persist() starts (or queues) a
// copy of the save folder into IndexedDB; problem() is "" while the last
// copy was kept, else why not (malloc'd, freed here).
EM_JS(void, kivoraPersist, (), { Module.kivora.storage.persist(); });
EM_JS(char*, kivoraStorageProblem, (), {
  const text = Module.kivora.storage.problem();
  if (!text) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, kivoraStorageRetry, (), { Module.kivora.storage.retry(); });
EM_JS(int, kivoraStorageKept, (), { return Module.kivora.storage.problem() ? 0 : 1; });

namespace app::web {

namespace {

std::string storageProblem() {
  char* text = kivoraStorageProblem();
  if (!text) return {};
  std::string out(text);
  std::free(text);
  return out;
}

class BrowserStore final : public eng::Store {
 public:
  explicit BrowserStore(std::unique_ptr<eng::Store> inner) : inner_(std::move(inner)) {}

  bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
  int32_t getInt(std::string_view key) const override { return inner_->getInt(key); }
  float getFloat(std::string_view key) const override { return inner_->getFloat(key); }
  std::string getString(std::string_view key) const override { return inner_->getString(key); }
  void setInt(std::string_view key, int32_t value) override {
    inner_->setInt(key, value);
    committed();
  }
  void setFloat(std::string_view key, float value) override {
    inner_->setFloat(key, value);
    committed();
  }
  void setString(std::string_view key, std::string_view value) override {
    inner_->setString(key, value);
    committed();
  }
  void deleteKey(std::string_view key) override {
    inner_->deleteKey(key);
    committed();
  }
  void deleteAll() override {
    inner_->deleteAll();
    committed();
  }
  std::vector<std::pair<std::string, eng::StoreValue>> entries() const override { return inner_->entries(); }

  bool saving() const override { return inner_->saving() && kivoraStorageKept(); }
  std::string savingProblem() const override {
    if (!inner_->saving()) return inner_->savingProblem();
    return storageProblem();
  }
  bool retry() override {
    const bool written = inner_->retry();
    kivoraStorageRetry();
    return written && saving();
  }
  // The copy goes to the browser's storage with the next commit (a reset's
  // clearing follows at once; the parents' "keep a copy" hands it on and
  // removes it).
  eng::StoreBackup backUp() override { return inner_->backUp(); }

 protected:
  void beginTransaction() override {
    if (depth_++ == 0) open_.emplace(*inner_);
  }
  void commitTransaction() override {
    if (depth_ == 0 || --depth_ > 0) return;
    open_.reset();
    kivoraPersist();
  }

 private:
  // A write outside a transaction is committed when it returns; inside one,
  // the outermost commit hands them all on together.
  void committed() {
    if (depth_ == 0) kivoraPersist();
  }

  std::unique_ptr<eng::Store> inner_;
  int depth_ = 0;
  std::optional<eng::StoreTransaction> open_;
};

}  // namespace

std::unique_ptr<eng::Store> makeBrowserStore(std::unique_ptr<eng::Store> inner) {
  return std::make_unique<BrowserStore>(std::move(inner));
}

}  // namespace app::web
