// Plays a parsed script on a running session, command by command, at the
// session's fixed 60 frames per second. Touches go through eng::Input, the
// path a device takes; presses click a Button directly.
//
// A command fails with a reason (an expectation not met, an object that is
// not there, a tap off the screen); run() stops at the first failure. No
// command can crash the game: every lookup is checked before it is used.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/script.h"
#include "app/session.h"

namespace app {

struct RunResult {
  bool ok = true;
  int line = 0;  // the line of the step that failed
  std::string reason;
  // "SCRIPT:LINE: reason"
  std::string message(std::string_view scriptName) const;
};

class ScriptRunner {
 public:
  // `out` receives what `print` and `screenshot` write.
  ScriptRunner(Session& session, std::ostream& out);

  // Plays every step in order on the launched session; stops at the first
  // that fails.
  RunResult run(const Script& script);
  // Plays one command; the reason when it failed.
  std::optional<std::string> execute(const Command& command);

 private:
  struct Visitor;
  Session& session_;
  std::ostream& out_;
};

// The object a path names, or why there is none. With activeOnly, the object
// and the parts on the way must be active (acting on an object); without, an
// inactive one is found too (reading its state).
struct Lookup {
  eng::GameObject* object = nullptr;
  std::string error;
};
Lookup findObject(const eng::World& world, const ObjectPath& path, bool activeOnly);

// The hierarchy below `root` (every root when nullptr), one object a line,
// indented two blanks a level: child index, name as a script writes it, own
// active flag and a tag other than "Untagged".
std::string treeText(const eng::World& world, const eng::GameObject* root = nullptr);

// A name as a script must write it: quoted when it holds a blank, a quote, a
// backslash, a slash or a `#`, is all digits, or is empty.
std::string scriptName(std::string_view name);

}  // namespace app
