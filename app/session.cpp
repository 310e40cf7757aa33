#include "app/session.h"

#include <ostream>

#include "app/install_games.h"
#include "app/window_sink.h"

namespace app {

Session::Session(Options options) : options_(std::move(options)) {}

Session::~Session() = default;

void Session::launch() {
  // One Game at a time: the old one closes its save before the new one opens it.
  game_.reset();
  shell::Game::Options gameOptions;
  gameOptions.settings = options_.settings;
  if (options_.openStore) gameOptions.store = options_.openStore();
  gameOptions.analyticsInMemory = options_.analyticsInMemory;
  if (options_.makeLinks) gameOptions.links = options_.makeLinks();
  if (options_.makeCopies) gameOptions.copies = options_.makeCopies();
  game_ = std::make_unique<shell::Game>(std::move(gameOptions));
  shell::setPhotoWriter(game_->world(), options_.photoWriter ? options_.photoWriter : pngPhotoWriter());
  ++launches_;
  if (options_.errors && !game_->storeRecovery().empty()) *options_.errors << game_->storeRecovery() << "\n";
  applyOutsideWorld();
  installGames(game_->world());
  game_->boot();
  sceneStarted_ = false;
}

void Session::frame() {
  const uint64_t loads = game_->world().sceneLoadCount();
  game_->frame(shell::Game::kFrameSeconds);
  // A load happens at the end of a frame: its scene starts in the next one.
  sceneStarted_ = game_->world().sceneLoadCount() == loads;
  if (options_.sink) options_.sink->frame(game_->world());
  // A closed window ends the game as a phone ends an app: sent to the
  // background first, so every pause hook keeps what it keeps.
  if (closed() && !game_->world().appPaused()) game_->world().setAppPaused(true);
}

void Session::setRemoteVersion(std::optional<int> version) {
  remoteVersion_ = version;
  if (game_) applyOutsideWorld();
}

void Session::setRewardedAvailable(bool available) {
  rewardedAvailable_ = available;
  if (game_) applyOutsideWorld();
}

void Session::setAdFill(bool fill) {
  adFill_ = fill;
  if (game_) applyOutsideWorld();
}

void Session::applyOutsideWorld() {
  game_->remoteConfig().setScriptedAppVersion(remoteVersion_);
  if (rewardedAvailable_) game_->ads().setRewardedAvailable(*rewardedAvailable_);
  if (adFill_) game_->ads().setFill(*adFill_);
}

}  // namespace app
