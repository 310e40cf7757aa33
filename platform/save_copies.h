// Copies of the save that a parent keeps outside the game and brings back
// (the parents' corner's "keep a copy" and "bring back a copy"): in a browser
// a download and a file the parent chooses. A platform without them has no
// SaveCopies (the corner then shows neither button). Main thread only.
#pragma once

#include <functional>
#include <string>

namespace platform {

class SaveCopies {
 public:
  virtual ~SaveCopies() = default;

  // Hands the file at `path` (a copy of the save) to the parent, named
  // `name`; false, with the reason in *error, when it could not.
  virtual bool keep(const std::string& path, const std::string& name, std::string* error) = 0;

  // Asks the parent for a copy. `told` is called later, at most once, with
  // what happened in a sentence for the parent (the file was not a save:
  // nothing was changed); a copy that is a save replaces the game's save,
  // which is itself kept aside, and the game starts again on it.
  using Told = std::function<void(const std::string& message)>;
  virtual void bringBack(Told told) = 0;
};

}  // namespace platform
