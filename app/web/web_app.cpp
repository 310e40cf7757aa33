#include "app/web/web_app.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/web/browser_store.h"
#include "app/web/save_copies.h"
#include "app/window_sink.h"
#include "platform/settings.h"
#include "platform/web/browser.h"
#include "shell/scene_index.h"

namespace app::web {

namespace {

constexpr double kFrameSeconds = shell::Game::kFrameSeconds;
// A frame called this close to its time is played now (the browser's frame
// clock jitters by a millisecond or two).
constexpr double kFrameTolerance = 0.002;
// At most this much real time is caught up after a slow frame (or a tab that
// slept): beyond it the game slows down rather than racing to catch up.
constexpr double kMostOwedSeconds = 4 * kFrameSeconds;
// Photos are made in memory, offered as downloads, then dropped.
constexpr const char* kPhotoFolder = "/tmp/pictures";

bool offerPhoto(const std::string& path, const shell::PhotoImage& image, std::string* error) {
  if (!pngPhotoWriter()(path, image, error)) return false;
  const bool offered = platform::web::offerDownload(path, std::filesystem::path(path).filename().string(), "image/png");
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (!offered && error) *error = "the browser did not take the picture";
  return offered;
}

}  // namespace

bool WebApp::start(std::string* error) {
  if (!window_.open("Kivora Kids", false)) {
    if (error) *error = window_.error();
    return false;
  }
  Session::Options options;
  options.settings = platform::defaultSettings();
  options.settings.paths.saveFile = kSaveFile;
  options.settings.paths.picturesDir = kPhotoFolder;
  // The configuration document is served beside the page.
  options.settings.remoteConfig.url = platform::web::pageUrl("remote_config.json");
  options.analyticsInMemory = true;
  options.sink = &sink_;
  options.errors = &std::cerr;
  options.makeLinks = platform::web::makeBrowserLinkOpener;
  options.photoWriter = offerPhoto;
  options.makeCopies = [this] { return makeBrowserSaveCopies(*this); };
  options.openStore = []() -> std::unique_ptr<eng::Store> {
    // The previous launch's save is closed by now: a copy brought back takes its place.
    if (const std::string moved = putBackBroughtCopy(); !moved.empty()) {
      std::cerr << moved << "\n";
      EM_ASM({ Module.kivora.storage.persist(); });
    }
    eng::SqliteStoreResult opened = eng::openSqliteStore(kSaveFile);
    if (opened.recovered) std::cerr << *opened.recovered << "\n";
    return makeBrowserStore(std::move(opened.store));
  };
  session_ = std::make_unique<Session>(std::move(options));
  session_->launch();
  return true;
}

void WebApp::frame() {
  const double now = emscripten_get_now() / 1000.0;
  const double elapsed = lastSeconds_ > 0.0 ? now - lastSeconds_ : kFrameSeconds;
  lastSeconds_ = now;
  if (relaunch_) {
    relaunch_ = false;
    session_->launch();
  }
  eng::World& world = session_->world();
  window_.pollEvents(world);  // the page is never closed from inside: its tab is
  if (world.appPaused()) {
    owed_ = 0.0;  // a paused game does not catch up the time it was away
    return;
  }
  owed_ = std::min(owed_ + elapsed, kMostOwedSeconds);
  played_ = false;
  while (owed_ >= kFrameSeconds - kFrameTolerance) {
    session_->frame();
    owed_ -= kFrameSeconds;
  }
  if (!played_) return;
  eng::World& shown = session_->world();  // a restart makes a new world
  window_.render(shown);
  window_.present();
  if (!menuDrawn_ && shown.activeSceneIndex() == shell::scene::mainMenu && session_->sceneStarted()) {
    menuDrawn_ = true;
    EM_ASM({ Module.kivora.mark("menuDrawn"); });
  }
  // The time this call took (game and drawing), for the browser's figures.
  EM_ASM({ Module.kivora.frameDone($0); }, emscripten_get_now() - now * 1000.0);
}

void WebApp::pressBack() { session_->world().input().pressBack(); }

void WebApp::soundStarting() {
  // Sounds started before the browser let sound out would all sound at once
  // now: they are dropped, the music kept (it has not moved on meanwhile),
  // and the touch's own click starts in the next frame.
  window_.mixer().dropOneShots();
}

}  // namespace app::web
