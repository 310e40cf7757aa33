#include "app/web/save_copies.h"

#include <emscripten.h>

#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/web/browser_store.h"
#include "app/web/web_app.h"
#include "engine/store/store.h"
#include "platform/texts.h"
#include "platform/web/browser.h"

namespace app::web {

namespace {

using platform::tr;

// Where the page puts the chosen file, and where a checked copy waits for the
// save to close.
constexpr const char* kChosenFile = "/tmp/chosen-copy.db";
constexpr const char* kWaitingCopy = "/save/brought-back.db";

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

class BrowserSaveCopies;
BrowserSaveCopies* asking = nullptr;  // the launch whose parent is choosing a file

class BrowserSaveCopies final : public platform::SaveCopies {
 public:
  explicit BrowserSaveCopies(WebApp& app) : app_(app) {}
  ~BrowserSaveCopies() override {
    if (asking == this) asking = nullptr;
  }

  bool keep(const std::string& path, const std::string& name, std::string* error) override {
    if (platform::web::offerDownload(path, name, "application/vnd.sqlite3")) return true;
    if (error) *error = "the browser did not take the file";
    return false;
  }

  void bringBack(Told told) override {
    told_ = std::move(told);
    asking = this;
    EM_ASM({ Module.kivora.chooseCopy(UTF8ToString($0)); }, kChosenFile);
  }

  void chosen(bool tooLarge) {
    std::error_code ec;
    if (tooLarge || !std::filesystem::exists(kChosenFile, ec) || std::filesystem::file_size(kChosenFile, ec) == 0) {
      tell(tr("That file is not a copy of a game: nothing was changed."));
      std::filesystem::remove(kChosenFile, ec);
      return;
    }
    eng::SqliteStoreLook looked = eng::lookAtSqliteStore(kChosenFile);
    looked.store.reset();
    if (!looked.error.empty()) {
      std::cerr << "kivora: the copy chosen is not a save: " << looked.error << "\n";
      tell(tr("That file is not a copy of a game: nothing was changed."));
      std::filesystem::remove(kChosenFile, ec);
      return;
    }
    // Copied, not renamed: the chosen file is in memory, the save folder on
    // another file system (the one kept in the browser's storage).
    std::filesystem::copy_file(kChosenFile, kWaitingCopy, std::filesystem::copy_options::overwrite_existing, ec);
    std::error_code ignored;
    std::filesystem::remove(kChosenFile, ignored);
    if (ec) {
      tell(platform::formatText(tr("The copy could not be brought back: %s"), {ec.message()}));
      return;
    }
    tell(tr("The copy is brought back: the game starts again on it."));
    app_.relaunchSoon();
  }

 private:
  void tell(const std::string& message) {
    if (told_) told_(message);
  }

  WebApp& app_;
  Told told_;
};

}  // namespace

std::unique_ptr<platform::SaveCopies> makeBrowserSaveCopies(WebApp& app) {
  return std::make_unique<BrowserSaveCopies>(app);
}

std::string putBackBroughtCopy() {
  std::error_code ec;
  if (!std::filesystem::exists(kWaitingCopy, ec)) return {};
  std::string kept;
  if (std::filesystem::exists(kSaveFile, ec)) {
    kept = std::string(kSaveFile) + ".replaced-" + utcStamp();
    std::filesystem::rename(kSaveFile, kept, ec);
    if (ec) return "kivora: the copy brought back waits: the save could not be moved aside (" + ec.message() + ")";
    // Closed cleanly, the save has no log beside it; one left behind goes with it.
    for (const char* part : {"-wal", "-shm"})
      if (std::filesystem::exists(std::string(kSaveFile) + part, ec))
        std::filesystem::rename(std::string(kSaveFile) + part, kept + part, ec);
  }
  std::filesystem::rename(kWaitingCopy, kSaveFile, ec);
  if (ec) return "kivora: the copy brought back could not take the save's place (" + ec.message() + ")";
  return kept.empty() ? "kivora: a copy brought back is the save now"
                      : "kivora: a copy brought back is the save now; the save it replaced is kept as " + kept;
}

}  // namespace app::web

// The page's answer to the file chooser: the chosen file is at the path
// given to it (or it was too large to be a save, or none was chosen).
extern "C" EMSCRIPTEN_KEEPALIVE void kivora_copy_chosen(int tooLarge) {
  if (app::web::asking) static_cast<app::web::BrowserSaveCopies*>(app::web::asking)->chosen(tooLarge != 0);
}
