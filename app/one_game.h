// One game per save, for the app: the save's lock (platform/save_lock.h) is
// taken before the save is opened and held for the whole run (across a
// script's restarts); a second game on the same save refuses at once with
// one line on standard error and, in a window, the picture that the game is
// already open (shell/already_open.h), shown until the window is closed or
// for a few seconds.
//
// Lifetime: keep the OneGame as long as the game plays; the lock goes with it.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/frame_sink.h"
#include "platform/save_lock.h"

namespace app {

class OneGame {
 public:
  // Takes the lock of the save at `savePath` ("" when there is no save path:
  // nothing to lock).
  explicit OneGame(const std::string& savePath);

  // True when another game holds the save.
  bool openElsewhere() const;
  // Says so on `err` and, with a window, shows the picture in it; the exit code.
  int refuse(std::ostream& err, FrameSink* window) const;

 private:
  std::string savePath_;
  std::unique_ptr<platform::SaveLock> lock_;
};

}  // namespace app
