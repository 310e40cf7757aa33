// One game per save: a game holds its save's lock for as long as it plays,
// so a second game started on the same save (a second window; in a browser,
// a second tab) sees it at once and refuses, instead of both writing and the
// last writer winning key by key. The system releases the lock when its
// holder ends in any way (killed, crashed, the power gone), so a killed game
// never blocks the next launch.
//
//   std::unique_ptr<platform::SaveLock> lock = platform::lockSave(savePath);
//   if (lock->state() == platform::SaveLock::State::OpenElsewhere) { refuse: show the picture, exit }
//   ... play, keeping `lock` alive ...
//
// Desktop: an flock(2) lock on "<save>.lock" beside the save (made when
// missing, never removed: removing a lock file while another game has it open
// would let a third game lock a new one). It is never inherited by a program
// the game starts. Looking at a save (`kivora state`) takes no lock.
//
// Lifetime: the lock is held until the SaveLock is destroyed. A browser's
// lock manager answers later: a lock may say Asking until it does (the
// desktop one never does), and the caller asks again on a later frame.
#pragma once

#include <memory>
#include <string>

namespace platform {

class SaveLock {
 public:
  enum class State {
    Asking,         // no answer yet (never on the desktop)
    Held,           // this game holds the save: play on it
    OpenElsewhere,  // another game plays on this save now: refuse
  };
  virtual ~SaveLock() = default;
  virtual State state() const = 0;
  // Where the lock lives (a file, a lock name), for messages.
  virtual const std::string& where() const = 0;
};

// Takes the lock of the save file at `savePath` without waiting, creating
// the save's folders when missing (private to the user, as the store makes
// them). Where no lock can be made at all (a folder that cannot be written,
// and no save in it yet) no other game can write the save either: the lock
// says Held.
std::unique_ptr<SaveLock> lockSave(const std::string& savePath);

}  // namespace platform
