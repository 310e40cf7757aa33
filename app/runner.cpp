/*
 * Carries out script commands against a running session. run() hands each step to execute(), which
 * dispatches through std::visit to the Visitor overload for that command; an overload gives back
 * nothing on success or the reason as text, and run() adds the script line to it. Commands that
 * need time to pass play frames through the session, while the others act or look at once. Objects
 * are reached by findObject(), and scriptName() writes names so that printed trees and messages
 * use the spelling paths are written in.
 */
#include "app/runner.h"

#include <cmath>
#include <ostream>

#include "app/state_text.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"
#include "portable/charconv.h"
#include "shell/ads_manager.h"
#include "shell/coin_manager.h"
#include "shell/parents_gate.h"

namespace app {

namespace {

using eng::GameObject;
using eng::Vec2;

constexpr const char* kJoystickTag = "JoyStick";

// Rounds to the nearest frame: at 60 frames a second, 0.5 s is 30 frames and 0.005 s is none.
// Callers that must play at least one frame clamp the result themselves.
int framesFor(double seconds) { return static_cast<int>(std::llround(seconds / shell::Game::kFrameSeconds)); }

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Shortest form that reads back as the same float or double.
template <class T>
std::string number(T v) {
  // The shortest form of a double takes at most 24 characters, so 32 are enough. The string is cut
  // at result.ptr, as no terminating zero is relied on.
  char buffer[32];
  const auto result = portable::toChars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

std::string pointText(Vec2 p) { return "(" + number(p.x) + ", " + number(p.y) + ")"; }

std::string partText(const PathPart& part) { return part.index ? std::to_string(*part.index) : scriptName(part.name); }

const char* advertName(platform::AdvertKind kind) {
  switch (kind) {
    case platform::AdvertKind::None:
      return "none";
    case platform::AdvertKind::Interstitial:
      return "interstitial";
    case platform::AdvertKind::RewardedVideo:
      return "rewarded";
  }
  return "none";
}

const char* typeName(const eng::StoreValue& value) {
  if (std::holds_alternative<int32_t>(value)) return "int";
  if (std::holds_alternative<float>(value)) return "float";
  return "string";
}

// Destroyed objects are left out, but the index passed in is the real child index, so the others
// are not renumbered: with child 1 destroyed, the lines read 0 and 2. Those are the numbers an
// index step in a path takes.
void appendTree(std::string& out, const GameObject& o, std::size_t index, int depth) {
  if (o.isDestroyed()) return;
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  // This is the object's own flag; one marked active may still be hidden by an inactive parent
  // printed above it.
  out += std::to_string(index) + " " + scriptName(o.name()) + (o.activeSelf() ? " active" : " inactive");
  if (o.tag() != "Untagged") out += " tag=" + scriptName(o.tag());
  out += "\n";
  for (std::size_t i = 0; i < o.childCount(); ++i) appendTree(out, *o.child(i), i, depth + 1);
}

}  // namespace

// Borrows ScriptError's wording, so a step that fails while playing is reported in the same form
// as a line that does not parse.
std::string RunResult::message(std::string_view scriptName) const {
  return ScriptError{line, reason}.message(scriptName);
}

// Bare when possible, otherwise in double quotes with a backslash before each quote and backslash.
// So homeButton stays as it is, 12 becomes "12", and an empty name becomes a pair of quotes.
std::string scriptName(std::string_view name) {
  // Digits are quoted too: bare, they would be a child index in a path.
  bool plain = !name.empty() && name.find_first_not_of("0123456789") != std::string_view::npos;
  for (char c : name)
    if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '/' || c == '#') plain = false;
  if (plain) return std::string(name);
  std::string out = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Walks the path from a named object down through its children. The first part must be a name,
// since an index has no parent to count from. With activeOnly the object found must be active in
// the hierarchy; without it, inactive objects are found too. On failure the object is null and the
// error says which step broke.
Lookup findObject(const eng::World& world, const ObjectPath& path, bool activeOnly) {
  if (path.parts.empty() || path.parts[0].index) return {nullptr, "no object named " + quoted(path.written)};
  const std::string& first = path.parts[0].name;
  GameObject* o = activeOnly ? world.find(first) : world.findAnywhere(first);
  if (!o) {
    // A second, wider search only to pick the message: an object that is there but inactive calls
    // for a different cure than a misspelt name.
    if (activeOnly && world.findAnywhere(first)) return {nullptr, quoted(first) + " is not active"};
    return {nullptr, "no object named " + quoted(first)};
  }
  std::string walked = scriptName(first);
  for (std::size_t i = 1; i < path.parts.size(); ++i) {
    const PathPart& part = path.parts[i];
    GameObject* next = nullptr;
    if (part.index) {
      next = o->child(*part.index);
      if (!next)
        return {nullptr, walked + " has no child " + std::to_string(*part.index) + " (it has " +
                             std::to_string(o->childCount()) + ")"};
    } else {
      for (GameObject* c : o->children()) {
        if (c->isDestroyed() || c->name() != part.name) continue;
        // The first sibling of that name is kept as a fallback. With activeOnly the search goes on
        // for an active one, so of two children with the same name, the first inactive and the
        // second active, the second is taken. Without activeOnly the first one wins.
        if (!next) next = c;
        if (!activeOnly || c->activeInHierarchy()) {
          next = c;
          break;
        }
      }
      if (!next) return {nullptr, walked + " has no child named " + quoted(part.name)};
    }
    walked += "/" + partText(part);
    o = next;
  }
  // Needed although the search prefers active objects: an index step takes its child whatever its
  // state, and the fallback above may be inactive.
  if (activeOnly && !o->activeInHierarchy()) return {nullptr, quoted(path.written) + " is not active"};
  return {o, ""};
}

// With a root, prints that subtree, numbered by its place under its parent, or 0 if it has none.
// With null, prints the roots of the world in order.
std::string treeText(const eng::World& world, const GameObject* root) {
  std::string out;
  if (root) {
    appendTree(out, *root, root->parent() ? root->siblingIndex() : 0, 0);
    return out;
  }
  const auto& roots = world.roots();
  for (std::size_t i = 0; i < roots.size(); ++i) appendTree(out, *roots[i], i, 0);
  return out;
}

ScriptRunner::ScriptRunner(Session& session, std::ostream& out) : session_(session), out_(out) {}

// Stops at the first step that fails; the steps after it are not run, and what the earlier ones
// did stays done.
RunResult ScriptRunner::run(const Script& script) {
  for (const ScriptStep& step : script.steps) {
    if (std::optional<std::string> failed = execute(step.command)) return RunResult{false, step.line, *failed};
  }
  return RunResult{};
}

using Failure = std::optional<std::string>;

// One overload per command. Each returns nothing on success or the reason for the failure, without
// the line number, which run() knows. It lives for a single execute() call and keeps no state of
// its own between commands.
struct ScriptRunner::Visitor {
  Session& session;
  std::ostream& out;

  // Asked of the session at each use, because a restart puts a new world in place of the old one.
  eng::World& world() { return session.world(); }

  // Looks for a closed window before each frame, so a long wait ends early with the sink's reason.
  // A window closed during the last frame is noticed by the next command that plays one. A count
  // of zero plays nothing and succeeds.
  Failure frames(int count) {
    for (int i = 0; i < count; ++i) {
      if (session.closed()) return session.sink()->closedReason();
      session.frame();
    }
    return std::nullopt;
  }

  // Both edges count as on screen: on an 800x600 screen (800, 600) passes and (801, 600) does not.
  Failure onScreen(Vec2 p) {
    const eng::Screen& s = world().screen();
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(s.width) || p.y > static_cast<float>(s.height))
      return pointText(p) + " is off the " + std::to_string(s.width) + "x" + std::to_string(s.height) + " screen";
    return std::nullopt;
  }

  // Where the main camera shows an object: the centre of a UI rectangle, or
  // its world position seen through the camera.
  Failure seenAt(const ObjectPath& path, Vec2& at) {
    Lookup found = findObject(world(), path, true);
    if (!found.object) return found.error;
    // A UI rectangle already gives screen coordinates, so the camera is needed only for objects
    // without one.
    if (auto* rect = found.object->getComponent<eng::RectTransform>()) {
      at = rect->screenRect().center();
    } else {
      eng::Camera* camera = world().mainCamera();
      if (!camera) return "no main camera to see " + quoted(path.written);
      std::optional<eng::Vec3> p = camera->worldToScreenPoint(found.object->transform().position());
      if (!p) return quoted(path.written) + " is behind the main camera";
      at = {p->x, p->y};
    }
    if (Failure off = onScreen(at)) return quoted(path.written) + " is off screen: " + *off;
    return std::nullopt;
  }

  // Takes two frames, one with the finger down and one after it is lifted, so the game steps once
  // in each state.
  Failure tapAt(Vec2 at) {
    if (Failure off = onScreen(at)) return off;
    world().input().setPointer(true, at);
    if (Failure f = frames(1)) return f;
    world().input().setPointer(false, at);
    return frames(1);
  }

  Failure dragBetween(Vec2 from, Vec2 to, double seconds) {
    if (Failure off = onScreen(from)) return off;
    if (Failure off = onScreen(to)) return off;
    // At least one move, so even a drag of zero seconds reaches its end. With the press and the
    // release, a drag of 0.5 s at 60 frames a second takes 1 + 30 + 1 = 32 frames.
    const int steps = std::max(1, framesFor(seconds));
    eng::Input& input = world().input();
    input.setPointer(true, from);
    if (Failure f = frames(1)) return f;
    for (int i = 1; i <= steps; ++i) {
      // Starts at 1/steps, as the press already played a frame at the start. From x = 100 to x =
      // 200 in 4 steps, the finger is at 125, 150, 175 and 200.
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      world().input().movePointer(from + (to - from) * t);
      if (Failure f = frames(1)) return f;
    }
    world().input().setPointer(false, to);
    return frames(1);
  }

  Failure operator()(const cmd::Wait& c) { return frames(framesFor(c.seconds)); }
  Failure operator()(const cmd::Frames& c) { return frames(c.count); }

  Failure operator()(const cmd::WaitScene& c) {
    // Done once the scene has started, so that its buttons answer.
    const auto there = [&] { return world().activeSceneIndex() == c.scene && session.sceneStarted(); };
    const int limit = framesFor(c.maxSeconds);
    // The test comes before each frame and once more after the loop: a scene already open costs no
    // frame, and one that opens on the very last frame still counts.
    for (int i = 0; i < limit && !there(); ++i)
      if (Failure f = frames(1)) return f;
    if (!there())
      return "scene " + std::to_string(c.scene) + " did not open within " + number(c.maxSeconds) + " s (the scene is " +
             std::to_string(world().activeSceneIndex()) + ")";
    return std::nullopt;
  }

  Failure operator()(const cmd::WaitActive& c) {
    // The object may not exist yet (its scene still loading): it is looked up every frame.
    const auto there = [&] {
      // A missing object satisfies neither wait: waiting for it to become inactive goes on until
      // the time is up and then reports the lookup's error.
      GameObject* o = findObject(world(), c.target, false).object;
      return o && o->activeInHierarchy() == c.active;
    };
    const int limit = framesFor(c.maxSeconds);
    for (int i = 0; i < limit && !there(); ++i)
      if (Failure f = frames(1)) return f;
    if (there()) return std::nullopt;
    Lookup found = findObject(world(), c.target, false);
    if (!found.object) return found.error;
    return quoted(c.target.written) + " did not become " + (c.active ? "active" : "inactive") + " within " +
           number(c.maxSeconds) + " s";
  }

  // Clicks the button directly, without the pointer, so it needs no place on screen. No frame is
  // played: what the click sets going over time needs a later command that plays frames. The
  // checks before click() are there to give a more exact reason than its plain false.
  Failure operator()(const cmd::Press& c) {
    Lookup found = findObject(world(), c.target, true);
    if (!found.object) return found.error;
    auto* button = found.object->getComponent<eng::Button>();
    if (!button) return quoted(c.target.written) + " has no Button";
    if (!button->interactable) return quoted(c.target.written) + " is not interactable";
    // A press that cannot do anything is a script that presses too early
    // (before the button's scene has started) or the wrong object.
    if (button->listenerCount() == 0) return quoted(c.target.written) + " has no listener (has its scene started?)";
    if (!button->click()) return quoted(c.target.written) + " cannot be pressed (disabled, or a group above blocks it)";
    return std::nullopt;
  }

  Failure operator()(const cmd::Tap& c) { return tapAt(c.at); }

  Failure operator()(const cmd::TapObject& c) {
    // The place is read once, before the finger goes down; an object that moves during the tap is
    // not followed.
    Vec2 at{0.0f};
    if (Failure f = seenAt(c.target, at)) return f;
    return tapAt(at);
  }

  Failure operator()(const cmd::Drag& c) { return dragBetween(c.from, c.to, c.seconds); }

  Failure operator()(const cmd::DragObject& c) {
    Vec2 from{0.0f}, to{0.0f};
    if (Failure f = seenAt(c.from, from)) return f;
    // Both ends are found before the finger touches, so a bad target fails without starting a
    // drag.
    if (Failure f = seenAt(c.to, to)) return f;
    return dragBetween(from, to, c.seconds);
  }

  Failure operator()(const cmd::Joystick& c) {
    GameObject* stick = world().findWithTag(kJoystickTag);
    if (!stick) return std::string("no active joystick (an object tagged \"") + kJoystickTag + "\")";
    // Held through a Ref because frames are played below, and the joystick can be gone by the end
    // of them.
    eng::Ref<eng::Joystick> joystick = stick->getComponent<eng::Joystick>();
    if (!joystick) return scriptName(stick->name()) + " (tagged \"" + kJoystickTag + "\") has no Joystick";
    // Where the finger rests if the object has no rectangle: the middle of the screen, (400, 300)
    // on 800x600.
    Vec2 at = {static_cast<float>(world().screen().width) * 0.5f, static_cast<float>(world().screen().height) * 0.5f};
    if (auto* rect = stick->getComponent<eng::RectTransform>()) at = rect->screenRect().center();
    // The finger rests on the joystick area while the axes are held.
    joystick.get()->hold(c.axes);
    world().input().setPointer(true, at);
    // The failure is kept rather than returned at once, so that the stick and the finger are let
    // go even when the window closes halfway.
    Failure f = frames(std::max(1, framesFor(c.seconds)));
    // The joystick may have gone with its scene (a take-over hides it: hiding
    // lets go by itself).
    if (eng::Joystick* j = joystick.get()) j->hold(std::nullopt);
    world().input().setPointer(false, at);
    if (f) return f;
    return frames(1);
  }

  // Moves the object at once and plays no frame; the target must be active.
  Failure operator()(const cmd::Teleport& c) {
    Lookup found = findObject(world(), c.target, true);
    if (!found.object) return found.error;
    found.object->transform().setPosition(c.position);
    return std::nullopt;
  }

  Failure operator()(const cmd::Set& c) {
    eng::Store& store = world().store();
    // The value's type picks the setter, so a key is stored as the type the script gave.
    if (const auto* i = std::get_if<int32_t>(&c.value))
      store.setInt(c.key, *i);
    else if (const auto* f = std::get_if<float>(&c.value))
      store.setFloat(c.key, *f);
    else
      store.setString(c.key, std::get<std::string>(c.value));
    // The HUD's labels hear totals only from the coin manager.
    if (shell::CoinManager* coins = shell::CoinManager::Instance.in(world())) coins->announce(c.key);
    return std::nullopt;
  }

  // Compares the text valueText() makes of the value. The stored type is not part of the test and
  // appears only in the message.
  Failure operator()(const cmd::Expect& c) {
    for (const auto& [key, value] : world().store().entries()) {
      if (key != c.key) continue;
      const std::string text = valueText(value);
      if (text == c.value) return std::nullopt;
      return c.key + " is " + quoted(text) + " (" + typeName(value) + "), expected " + quoted(c.value);
    }
    return "no key " + quoted(c.key) + " in the saved state (expected " + quoted(c.value) + ")";
  }

  Failure operator()(const cmd::ExpectMissing& c) {
    for (const auto& [key, value] : world().store().entries())
      if (key == c.key) return c.key + " is in the saved state: " + quoted(valueText(value));
    return std::nullopt;
  }

  // An object that does not exist is a failure even when inactive is expected.
  Failure operator()(const cmd::ExpectActive& c) {
    Lookup found = findObject(world(), c.target, false);
    if (!found.object) return found.error;
    const bool active = found.object->activeInHierarchy();
    if (active == c.active) return std::nullopt;
    return quoted(c.target.written) + (active ? " is active, expected inactive" : " is inactive, expected active");
  }

  // Works on inactive objects too. Text is tried before TextLabel, and the match must be exact.
  Failure operator()(const cmd::ExpectText& c) {
    Lookup found = findObject(world(), c.target, false);
    if (!found.object) return found.error;
    std::string shown;
    if (auto* text = found.object->getComponent<eng::Text>())
      shown = text->text;
    else if (auto* label = found.object->getComponent<eng::TextLabel>())
      shown = label->text;
    else
      return quoted(c.target.written) + " has no Text or TextLabel";
    if (shown == c.text) return std::nullopt;
    return quoted(c.target.written) + " shows " + quoted(shown) + ", expected " + quoted(c.text);
  }

  Failure operator()(const cmd::ExpectScene& c) {
    if (world().activeSceneIndex() == c.scene) return std::nullopt;
    return "the scene is " + std::to_string(world().activeSceneIndex()) + ", expected " + std::to_string(c.scene);
  }

  Failure operator()(const cmd::ExpectPaused& c) {
    // Reads the flag of the ads manager; cmd::Pause goes another way, through the world's
    // setAppPaused().
    const bool paused = shell::AdsManager::isGamePaused;
    if (paused == c.paused) return std::nullopt;
    return paused ? "the game is paused by an advert, expected not paused" : "the game is not paused, expected paused";
  }

  // None can be expected like the other kinds, which is how a script checks that no advert is up.
  Failure operator()(const cmd::ExpectAdvert& c) {
    const platform::AdvertKind kind = session.game().ads().currentAdvert().kind;
    if (kind == c.kind) return std::nullopt;
    return std::string("the advert on screen is ") + advertName(kind) + ", expected " + advertName(c.kind);
  }

  Failure operator()(const cmd::ExpectChildren& c) {
    Lookup found = findObject(world(), c.target, false);
    if (!found.object) return found.error;
    if (found.object->childCount() == c.count) return std::nullopt;
    return quoted(c.target.written) + " has " + std::to_string(found.object->childCount()) + " children, expected " +
           std::to_string(c.count);
  }

  Failure operator()(const cmd::ExpectPosition& c) {
    Lookup found = findObject(world(), c.target, false);
    if (!found.object) return found.error;
    const eng::Vec3 p = found.object->transform().position();
    // Straight-line distance, limit included: an object off by (3, 4, 0) is 5 away, so it passes
    // with a tolerance of 5 and fails with 4.9.
    const float distance = glm::length(p - c.position);
    if (distance <= c.tolerance) return std::nullopt;
    return quoted(c.target.written) + " is at (" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + "), " +
           number(distance) + " from the expected place";
  }

  Failure operator()(const cmd::AdEnd& c) {
    platform::SimulatedAdNetwork& ads = session.game().ads();
    if (ads.currentAdvert().kind == platform::AdvertKind::None) return std::string("no advert on screen");
    if (c.reward)
      ads.endAdvertWithReward();
    else
      ads.endAdvertWithoutReward();
    // It ends on the next frame; the command returns once it has.
    return frames(1);
  }

  Failure operator()(const cmd::AdAvailable& c) {
    session.setRewardedAvailable(c.available);
    return std::nullopt;
  }

  Failure operator()(const cmd::AdFill& c) {
    session.setAdFill(c.fill);
    return std::nullopt;
  }

  Failure operator()(const cmd::RemoteVersion& c) {
    session.setRemoteVersion(c.version);
    return std::nullopt;
  }

  Failure operator()(const cmd::Back&) {
    world().input().pressBack();
    return frames(1);
  }

  // A grown-up's answer, through the input as a finger gives it: the hold,
  // then the digits the gate shows in words.
  Failure operator()(const cmd::PassGate&) {
    shell::ParentsGate* gate = shell::ParentsGate::find(world());
    if (!gate) return std::string("no adult gate is open");
    // Frames played below may close the gate, so from here on it is reached through the Ref, which
    // is tested before use. The answer is copied out now for the same reason.
    eng::Ref<shell::ParentsGate> ref = gate;
    const std::vector<int> answer = gate->answer();
    if (!gate->holdDone()) {
      GameObject* hold = gate->holdButton.get();
      auto* rect = hold ? hold->getComponent<eng::RectTransform>() : nullptr;
      if (!rect) return std::string("the gate has no hold button");
      const Vec2 at = rect->screenRect().center();
      if (Failure off = onScreen(at)) return off;
      world().input().setPointer(true, at);
      // 30 frames beyond the required hold, half a second at 60 a second, as leeway. The loop
      // leaves earlier once the hold is done or the gate has gone.
      const int limit = framesFor(shell::ParentsGate::kHoldSeconds) + 30;
      for (int i = 0; i < limit && ref && !ref->holdDone(); ++i)
        if (Failure f = frames(1)) return f;
      world().input().setPointer(false, at);
      if (Failure f = frames(1)) return f;
      if (!ref || !ref->holdDone()) return std::string("the gate's hold did not pass");
    }
    for (int digit : answer) {
      // Tested before each digit but not after the last one, so a gate that closes on the complete
      // answer is a success.
      if (!ref) return std::string("the gate closed before its answer was tapped");
      // Keys are found by name, parentsGateDigit7 for a 7, and looked up again for each digit
      // since each tap plays two frames.
      GameObject* key =
          ref->keypad.get() ? ref->keypad.get()->findChild("parentsGateDigit" + std::to_string(digit)) : nullptr;
      auto* rect = key ? key->getComponent<eng::RectTransform>() : nullptr;
      if (!rect) return "the gate has no key " + std::to_string(digit);
      if (Failure f = tapAt(rect->screenRect().center())) return f;
    }
    return std::nullopt;
  }

  Failure operator()(const cmd::Pause&) {
    // Only sets the state; frames played by the commands that follow are still stepped, now with
    // the app paused.
    world().setAppPaused(true);
    return std::nullopt;
  }

  Failure operator()(const cmd::Resume&) {
    world().setAppPaused(false);
    return std::nullopt;
  }

  Failure operator()(const cmd::Restart&) {
    // Launches the same session again. It does not wait for a scene, so a script should do that
    // before it presses anything.
    session.launch();
    return std::nullopt;
  }

  Failure operator()(const cmd::PrintState&) {
    out << stateJson(world().store()) << "\n";
    return std::nullopt;
  }

  Failure operator()(const cmd::PrintTree& c) {
    const GameObject* root = nullptr;
    if (c.root) {
      Lookup found = findObject(world(), *c.root, false);
      if (!found.object) return found.error;
      root = found.object;
    }
    out << treeText(world(), root);
    return std::nullopt;
  }

  Failure operator()(const cmd::PrintAnalytics&) {
    for (const platform::AnalyticsEvent& event : session.game().analytics().events())
      out << platform::toJsonLine(event) << "\n";
    return std::nullopt;
  }

  Failure operator()(const cmd::Screenshot& c) {
    FrameSink* sink = session.sink();
    // Without a sink the command succeeds and leaves a note on out, so one script can run with or
    // without drawing. With a sink, a picture that cannot be written fails the step.
    if (!sink) {
      out << "screenshot " << c.path << ": skipped (no window)\n";
      return std::nullopt;
    }
    // The sink saves the last drawn frame; a change made by a command that plays no frame, such as
    // Teleport, shows only after a further frame.
    if (!sink->screenshot(c.path)) return "could not write the screenshot " + quoted(c.path);
    return std::nullopt;
  }
};

std::optional<std::string> ScriptRunner::execute(const Command& command) {
  // Checked before any overload runs, as they go straight to the session's world and game.
  if (!session_.running()) return std::string("the game is not running");
  Visitor visitor{session_, out_};
  // A command type added to Command needs its own overload in Visitor, or this does not compile.
  return std::visit(visitor, command);
}

}  // namespace app
