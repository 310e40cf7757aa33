// Scripts of scripted play (`kivora play`): the text format and its commands
// as values. docs/scenarios.md describes every command for script writers.
//
// One command per line; blank lines are ignored; a `#` at the start of a word
// starts a comment that runs to the end of the line. Words are separated by
// blanks; a double-quoted part ("kivora child_girl_boy_rr") keeps blanks and
// `#`, with \" and \\ for a quote and a backslash.
//
// An object NAME is a path: the first part names an active object, each
// later part after a `/` is a child of the part before, by index (digits:
// `Panel/8/3`) or by name (`Panel/8/videoButton`). Quoted slashes and digits
// are plain text: `"Panel/8"` is one name, `Panel/"8"` the child named "8".
//
// A trailing TEXT or VALUE argument (set ... string, expect, expect-text) is
// the rest of the line up to a comment, without the blanks around it; written
// in double quotes it is taken exactly, so "" is the empty text.
//
// parseScript() checks every line before anything is played: a script with a
// mistake on its last line plays nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/store/store.h"
#include "platform/ads.h"

namespace app {

struct PathPart {
  std::string name;                  // when not an index
  std::optional<std::size_t> index;  // a child by index
  bool operator==(const PathPart&) const = default;
};

struct ObjectPath {
  std::vector<PathPart> parts;  // parts[0] is always a name
  std::string written;          // as the script wrote it, for messages

  // The path of one object by name (no children), for code that builds commands.
  static ObjectPath named(const std::string& name) { return ObjectPath{{PathPart{name, std::nullopt}}, name}; }
};

// Limits of arguments, so that a script cannot ask for what never ends.
inline constexpr double kMaxCommandSeconds = 3600.0;
inline constexpr int kMaxCommandFrames = 216000;  // one hour at 60 frames per second
inline constexpr double kMaxCoordinate = 1.0e6;   // pixels and world units
inline constexpr double kDefaultWaitSceneSeconds = 30.0;

namespace cmd {
struct Wait {
  double seconds = 0;
};
struct Frames {
  int count = 0;
};
struct WaitScene {
  int scene = 0;
  double maxSeconds = kDefaultWaitSceneSeconds;
};
struct WaitActive {
  ObjectPath target;
  bool active = false;
  double maxSeconds = kDefaultWaitSceneSeconds;
};
struct Press {
  ObjectPath target;
};
struct Tap {
  eng::Vec2 at{0.0f};
};
struct TapObject {
  ObjectPath target;
};
struct Drag {
  eng::Vec2 from{0.0f}, to{0.0f};
  double seconds = 0;
};
struct DragObject {
  ObjectPath from, to;
  double seconds = 0;
};
struct Joystick {
  eng::Vec2 axes{0.0f};
  double seconds = 0;
};
struct Teleport {
  ObjectPath target;
  eng::Vec3 position{0.0f};
};
struct Set {
  std::string key;
  eng::StoreValue value;
};
struct Expect {
  std::string key;
  std::string value;
};
struct ExpectMissing {
  std::string key;
};
struct ExpectActive {
  ObjectPath target;
  bool active = false;
};
struct ExpectText {
  ObjectPath target;
  std::string text;
};
struct ExpectScene {
  int scene = 0;
};
struct ExpectPaused {
  bool paused = false;
};
struct ExpectAdvert {
  platform::AdvertKind kind = platform::AdvertKind::None;
};
struct ExpectChildren {
  ObjectPath target;
  std::size_t count = 0;
};
struct ExpectPosition {
  ObjectPath target;
  eng::Vec3 position{0.0f};
  double tolerance = 0;
};
struct AdEnd {
  bool reward = false;
};
struct AdAvailable {
  bool available = false;
};
struct AdFill {
  bool fill = false;
};
struct RemoteVersion {
  int version = 0;
};
struct Back {};
struct PassGate {};
struct Pause {};
struct Resume {};
struct Restart {};
struct PrintState {};
struct PrintTree {
  std::optional<ObjectPath> root;
};
struct PrintAnalytics {};
struct Screenshot {
  std::string path;
};
}  // namespace cmd

using Command = std::variant<cmd::Wait, cmd::Frames, cmd::WaitScene, cmd::Press, cmd::Tap, cmd::TapObject, cmd::Drag,
                             cmd::DragObject, cmd::Joystick, cmd::Teleport, cmd::Set, cmd::Expect, cmd::ExpectMissing,
                             cmd::ExpectActive, cmd::ExpectText, cmd::ExpectScene, cmd::ExpectPaused, cmd::ExpectAdvert,
                             cmd::ExpectChildren, cmd::ExpectPosition, cmd::AdEnd, cmd::AdAvailable, cmd::AdFill,
                             cmd::RemoteVersion, cmd::Back, cmd::Pause, cmd::Resume, cmd::Restart, cmd::PrintState,
                             cmd::PrintTree, cmd::PrintAnalytics, cmd::Screenshot, cmd::WaitActive, cmd::PassGate>;

struct ScriptStep {
  int line = 0;  // 1-based line of the script
  Command command;
};

struct Script {
  std::vector<ScriptStep> steps;
};

struct ScriptError {
  int line = 0;
  std::string reason;
  // "SCRIPT:LINE: reason"
  std::string message(std::string_view scriptName) const;
};

std::variant<Script, ScriptError> parseScript(std::string_view text);

// One usage line per command ("wait SECONDS"), in the order of docs/scenarios.md.
std::vector<std::string> commandUsages();

}  // namespace app
