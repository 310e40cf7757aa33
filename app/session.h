// One run of the app: the running game (shell::Game with every mini-game
// installed), played at a fixed 60 frames per second, and relaunched on the
// same save when asked (`restart` in scripts).
//
// What belongs to the world outside the app (the remote version published,
// whether the advert network fills and offers videos) is kept by the session
// and given to every launch, as a phone keeps its network across a relaunch.
//
// Lifetime: one Session at a time (one Game at a time, see shell/game.h).
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/frame_sink.h"
#include "engine/store/store.h"
#include "shell/game.h"
#include "shell/parents_photos.h"

namespace app {

class Session {
 public:
  struct Options {
    platform::Settings settings = platform::defaultSettings();
    // Opens the save for each launch; nullptr: the SQLite file of
    // settings.paths.saveFile (the game's default save path when empty).
    std::function<std::unique_ptr<eng::Store>()> openStore;
    bool analyticsInMemory = false;
    // Makes each launch's link opener; nullptr: links are only recorded.
    std::function<std::unique_ptr<platform::LinkOpener>()> makeLinks;
    // Makes each launch's keeper of save copies; nullptr: none (the desktop).
    std::function<std::unique_ptr<platform::SaveCopies>()> makeCopies;
    FrameSink* sink = nullptr;
    // Keeps the game's photos; empty: PNG files in the pictures folder
    // (pngPhotoWriter()). The browser offers them as downloads instead.
    shell::PhotoWriter photoWriter;
    // Where the one line about a save file moved aside goes (nullptr: nowhere).
    std::ostream* errors = nullptr;
  };

  explicit Session(Options options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Starts the game (again): ends a running one first, opens the save,
  // installs the games and loads the boot scene.
  void launch();
  bool running() const { return game_ != nullptr; }
  shell::Game& game() { return *game_; }
  eng::World& world() { return game_->world(); }
  int launchCount() const { return launches_; }

  // One frame of 1/60 s, then the sink draws it.
  void frame();
  // A frame has been played since the active scene loaded, so its components
  // have started (a scene's buttons get their listeners when it starts).
  bool sceneStarted() const { return sceneStarted_; }
  // The sink's window was closed; the frame that saw it paused the game (as
  // an app sent to the background), so everything a pause keeps is kept.
  bool closed() const { return options_.sink && options_.sink->closed(); }
  FrameSink* sink() const { return options_.sink; }

  // The outside world, applied now and to every later launch.
  void setRemoteVersion(std::optional<int> version);
  void setRewardedAvailable(bool available);
  void setAdFill(bool fill);

 private:
  void applyOutsideWorld();

  Options options_;
  std::unique_ptr<shell::Game> game_;
  int launches_ = 0;
  bool sceneStarted_ = false;
  std::optional<int> remoteVersion_;
  std::optional<bool> rewardedAvailable_;
  std::optional<bool> adFill_;
};

}  // namespace app
