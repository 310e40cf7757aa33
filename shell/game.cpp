#include "shell/game.h"

#include "shell/ads_manager.h"
#include "shell/boot.h"
#include "shell/coin_manager.h"
#include "shell/dont_destroy.h"
#include "shell/scene_index.h"
#include "shell/scenes.h"
#include "shell/services.h"
#include "shell/ui_manager.h"

namespace shell {

Game::Game(Options options) : settings_(std::move(options.settings)) {
  std::unique_ptr<eng::Store> store = std::move(options.store);
  std::string savePath = settings_.paths.saveFile.empty() ? eng::defaultSaveFilePath() : settings_.paths.saveFile;
  if (!store) {
    eng::SqliteStoreResult opened = eng::openSqliteStore(savePath);
    store = std::move(opened.store);
    if (opened.recovered) storeRecovery_ = *opened.recovered;
  }
  ads_ = std::make_unique<platform::SimulatedAdNetwork>(settings_.ads);
  if (options.analyticsInMemory)
    analytics_ = std::make_unique<platform::MemoryAnalytics>();
  else
    analytics_ = std::make_unique<platform::JsonLinesAnalytics>(platform::analyticsFilePath(settings_.paths, savePath));
  remote_ = std::make_unique<platform::UrlRemoteConfig>(settings_.remoteConfig);
  links_ = options.links ? std::move(options.links) : std::make_unique<platform::RecordingLinkOpener>();

  world_ = std::make_unique<eng::World>(std::move(store));
  Services& s = Services::of(*world_);
  s.ads = ads_.get();
  s.analytics = analytics_.get();
  s.remoteConfig = remote_.get();
  s.links = links_.get();
  s.settings = settings_;
  installShell(*world_);
}

Game::~Game() {
  world_->clear();
  world_.reset();
}

void Game::boot() { world_->loadSceneNow(scene::boot); }

void Game::frame(float realSeconds) {
  world_->makeCurrent();  // what the services deliver reaches this game's components
  remote_->pump();
  ads_->update(realSeconds);
  world_->step(realSeconds);
}

bool Game::runUntil(const std::function<bool()>& done, float maxSeconds) {
  const int limit = static_cast<int>(maxSeconds / kFrameSeconds);
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

}  // namespace shell
