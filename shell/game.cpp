/*
 * Builds the services and the world, then advances them together one frame at a time. The
 * constructor picks a store, creates the services, hands the world plain pointers to them and
 * installs the shell. Each frame waits for the network if it must, delivers service results and
 * then steps the world. Game keeps ownership of the services, so the world has to go before them.
 */
#include "shell/game.h"

#include <algorithm>
#include <thread>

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
  // A store passed in wins; the save file is opened only without one.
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
  copies_ = std::move(options.copies);

  world_ = std::make_unique<eng::World>(std::move(store));
  Services& s = Services::of(*world_);
  s.ads = ads_.get();
  s.analytics = analytics_.get();
  s.remoteConfig = remote_.get();
  s.links = links_.get();
  s.copies = copies_.get();
  s.settings = settings_;
  installShell(*world_);
}

Game::~Game() {
  // Objects are destroyed while the world and the services still exist, so their clean-up can
  // reach both.
  world_->clear();
  world_.reset();
}

void Game::boot() { world_->loadSceneNow(scene::boot); }

void Game::keepPaceWithTheNetwork(float realSeconds) {
  // With no request out, the measurement is dropped, so the next request starts from zero.
  if (!remote_->requestInFlight()) {
    pace_.reset();
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!pace_) pace_ = NetworkPace{now, 0.0};
  pace_->gameSeconds += realSeconds;
  const double wall = std::chrono::duration<double>(now - pace_->since).count();
  // Never wait beyond the request's own bound: by then it has answered or failed.
  const double bound = remote_->timeoutSeconds() + 1.0;
  // With 0.50 s of frames played and 0.48 s on the clock, the frame sleeps 0.02 s. On a slow
  // machine the difference is negative and nothing waits.
  const double ahead = std::min(pace_->gameSeconds, bound) - wall;
  if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
}

void Game::frame(float realSeconds) {
  world_->makeCurrent();  // what the services deliver reaches this game's components
  // Comes before pump(), so an answer that arrives during the wait can be delivered in this same
  // frame.
  keepPaceWithTheNetwork(realSeconds);
  remote_->pump();
  ads_->update(realSeconds);
  AdsManager::blockInputWhileAnAdvertIsUp();  // the advert takes every finger, the game none
  world_->step(realSeconds);
}

bool Game::runUntil(const std::function<bool()>& done, float maxSeconds) {
  const int limit = static_cast<int>(maxSeconds / kFrameSeconds);
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    frame();
  }
  // Asks once more, since the last frame may have met the condition.
  return done();
}

}  // namespace shell
