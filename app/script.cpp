/*
 * Turns script text into a list of typed commands, or stops with the first mistake and its line
 * number. parseScript cuts the text into lines, and parseLine looks up the first word of each in a
 * table whose entry parses the arguments. One LineScanner per line holds the read position, which
 * an Args shares, so arguments must be read from left to right. Args keeps the first error, and
 * this lets the parsers chain their reads with && and return false. A step joins the script only
 * once its whole line has been consumed.
 */
#include "app/script.h"

#include <cmath>
#include <initializer_list>

#include "portable/charconv.h"

namespace app {

namespace {

// '\r' counts as a blank, so lines ending in "\r\n" parse like those ending in "\n". '\n' itself
// does not get this far, because parseScript splits on it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// One word of a line, with which of its characters were quoted (a quoted `/`
// does not split a path, quoted digits are not an index).
struct Word {
  std::string text;
  // Runs parallel to text, one flag per character after escapes are resolved. Whatever appends to
  // one must append to the other, since pathFromWord indexes both with the same i.
  std::vector<bool> quoted;
};

// A cursor over one line. It holds a view, so the text behind the line must outlive it. Both
// word() and rest() go on from where the last read stopped.
class LineScanner {
 public:
  explicit LineScanner(std::string_view line) : line_(line) {}

  // Skips blanks; true when only a comment (or nothing) is left.
  bool atEnd() {
    while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
    // A `#` opens a comment only where a new word could start; word() does not look for it, so
    // `a#b` stays one word.
    return pos_ >= line_.size() || line_[pos_] == '#';
  }

  // The next word; nullopt at the end of the line, or with `error` set.
  std::optional<Word> word(std::string& error) {
    // atEnd() also skips the leading blanks, so the loop below starts on the first character of a
    // word.
    if (atEnd()) return std::nullopt;
    Word w;
    // Quoted and bare pieces that touch form one word: `ab"c d"e` reads as `abc de`. A lone `""`
    // gives an empty word, which is not the same as nullopt.
    while (pos_ < line_.size() && !isBlank(line_[pos_])) {
      if (line_[pos_] == '"') {
        if (!quotedPart(w, error)) return std::nullopt;
      } else {
        w.text += line_[pos_++];
        w.quoted.push_back(false);
      }
    }
    return w;
  }

  // The rest of the line as one text; nullopt when nothing is left, or with
  // `error` set.
  std::optional<std::string> rest(std::string& error) {
    if (atEnd()) return std::nullopt;
    // Only a quote at the very start makes the text a quoted one. In `say "hi"` the quotes are
    // ordinary characters and are kept.
    if (line_[pos_] == '"') {
      Word w;
      if (!quotedPart(w, error)) return std::nullopt;
      // A closing quote must be followed by a blank or the end of the line, so `"a"b` fails here.
      // The atEnd() check after it rejects `"a" b` but lets `"a" # note` through.
      if (pos_ < line_.size() && !isBlank(line_[pos_])) {
        error = "text after the closing quote";
        return std::nullopt;
      }
      if (!atEnd()) {
        error = "text after the closing quote";
        return std::nullopt;
      }
      return w.text;
    }
    // Up to a comment: a `#` after a blank (line_[pos_] itself is no `#`).
    std::size_t end = pos_;
    while (end < line_.size() && !(line_[end] == '#' && isBlank(line_[end - 1]))) ++end;
    while (end > pos_ && isBlank(line_[end - 1])) --end;
    // Blanks before a comment or the line's end have been cut: `two words  # note` gives `two
    // words`. Text that must keep its outer blanks has to be quoted.
    std::string text(line_.substr(pos_, end - pos_));
    pos_ = line_.size();
    return text;
  }

 private:
  // Expects pos_ on the opening quote and, on success, leaves it just past the closing one.
  // Appends to `w` rather than replacing it, so word() can join several pieces. Each false return
  // has set `error`, which is how callers tell a failure from the end of the line.
  bool quotedPart(Word& w, std::string& error) {
    ++pos_;  // the opening quote
    while (pos_ < line_.size()) {
      char c = line_[pos_++];
      if (c == '"') return true;
      if (c == '\\') {
        // A backslash as the last character has nothing to escape, so it ends up as an
        // unterminated quote.
        if (pos_ >= line_.size()) break;
        const char escaped = line_[pos_++];
        if (escaped != '"' && escaped != '\\') {
          error = std::string("unknown escape \\") + escaped + " in quotes (only \\\" and \\\\)";
          return false;
        }
        c = escaped;
      }
      w.text += c;
      w.quoted.push_back(true);
    }
    error = "unterminated quote";
    return false;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
};

std::string quotedForMessage(std::string_view text) { return "'" + std::string(text) + "'"; }

// Splits a word at its bare slashes into names and child indices. `menu/2/"3"` becomes the name
// `menu`, the child index 2 and the name `3`. On failure `reason` is set and nullopt returned.
std::optional<ObjectPath> pathFromWord(const Word& w, std::string& reason) {
  ObjectPath path;
  path.written = w.text;
  std::string part;
  // Describes the part being collected and starts true for each one. An empty part would leave it
  // true as well, but close() rejects that before looking at the flag.
  bool allBareDigits = true;
  const auto close = [&]() -> bool {
    if (part.empty()) {
      reason = "empty part in the name " + quotedForMessage(w.text);
      return false;
    }
    PathPart p;
    // The first part has no parent to index into, so digits there are a name: `0/1` is the object
    // named `0` and its child 1.
    if (allBareDigits && !path.parts.empty()) {
      std::size_t index = 0;
      const auto result = std::from_chars(part.data(), part.data() + part.size(), index);
      // The part holds digits alone at this point, so what can go wrong is a number that does not
      // fit std::size_t.
      if (result.ec != std::errc() || result.ptr != part.data() + part.size()) {
        reason = "child index " + part + " is too large";
        return false;
      }
      p.index = index;
    } else {
      p.name = part;
    }
    path.parts.push_back(std::move(p));
    part.clear();
    allBareDigits = true;
    return true;
  };
  for (std::size_t i = 0; i < w.text.size(); ++i) {
    const char c = w.text[i];
    if (c == '/' && !w.quoted[i]) {
      if (!close()) return std::nullopt;
      continue;
    }
    if (w.quoted[i] || c < '0' || c > '9') allBareDigits = false;
    part += c;
  }
  // No slash follows the last part, so it is closed here. This is also where a trailing slash, as
  // in `a/`, is reported as an empty part.
  if (!close()) return std::nullopt;
  return path;
}

// Succeeds only when the number takes up the whole text; `12x` stops before `last` and is refused.
template <class T>
bool parseWhole(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* last = text.data() + text.size();
  const auto result = portable::fromChars(text.data(), last, out);
  return result.ec == std::errc() && result.ptr == last;
}

// Formats the limits quoted in range messages. The string ends at result.ptr, so the buffer needs
// no terminating zero.
std::string numberText(double v) {
  char buffer[32];
  const auto result = portable::toChars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

// The arguments of one command, read left to right. The first mistake is
// kept in `error`; later calls then do nothing and fail.
class Args {
 public:
  // Keeps a reference to the scanner and shares its position with parseLine, which has already
  // taken the command word from it.
  Args(LineScanner& scanner, std::string_view usage) : scanner_(scanner), usage_(usage) {}

  bool ok() const { return error.empty(); }
  // Asks whether an optional argument follows. It is false after an error too, so callers that
  // skip the optional part still depend on finish() to report the failure.
  bool more() { return ok() && !scanner_.atEnd(); }

  // Returns false every time so that callers can write `return fail(...)`. An earlier error wins,
  // and the command's usage is added to the reason.
  bool fail(const std::string& reason) {
    if (error.empty()) error = reason + "; usage: " + std::string(usage_);
    return false;
  }

  bool word(std::string_view what, Word& out) {
    if (!ok()) return false;
    std::string scanError;
    std::optional<Word> w = scanner_.word(scanError);
    // The scanner returns nullopt both for a bad quote and for the end of the line; scanError
    // tells them apart. A bad quote is reported without the usage, a missing word with it.
    if (!scanError.empty()) {
      error = scanError;
      return false;
    }
    if (!w) return fail("missing " + std::string(what));
    out = std::move(*w);
    return true;
  }

  // Drops the quoting flags, so for numbers and choices a quoted `"5"` means the same as `5`. Only
  // name() needs to know the difference.
  bool text(std::string_view what, std::string& out) {
    Word w;
    if (!word(what, w)) return false;
    out = std::move(w.text);
    return true;
  }

  bool name(std::string_view what, ObjectPath& out) {
    Word w;
    if (!word(what, w)) return false;
    std::string reason;
    std::optional<ObjectPath> path = pathFromWord(w, reason);
    if (!path) return fail(reason);
    out = std::move(*path);
    return true;
  }

  // Both limits are allowed values. The isfinite test is needed because comparisons with NaN are
  // false, so NaN would otherwise pass the range check. `out` is written only on success.
  bool number(std::string_view what, double min, double max, double& out) {
    std::string t;
    if (!text(what, t)) return false;
    double v = 0;
    if (!parseWhole(t, v) || !std::isfinite(v) || v < min || v > max)
      return fail(std::string(what) + " must be a number from " + numberText(min) + " to " + numberText(max) +
                  ", not " + quotedForMessage(t));
    out = v;
    return true;
  }

  // Checks the range as a double first and narrows to float afterwards.
  bool coordinate(std::string_view what, float& out) {
    double v = 0;
    if (!number(what, -kMaxCoordinate, kMaxCoordinate, v)) return false;
    out = static_cast<float>(v);
    return true;
  }

  bool seconds(std::string_view what, double& out) { return number(what, 0.0, kMaxCommandSeconds, out); }

  // The range is checked on long long, so callers can pass limits that make their own narrowing
  // casts lossless, as int32() does.
  bool integer(std::string_view what, long long min, long long max, long long& out) {
    std::string t;
    if (!text(what, t)) return false;
    long long v = 0;
    if (!parseWhole(t, v) || v < min || v > max)
      return fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                  std::to_string(max) + ", not " + quotedForMessage(t));
    out = v;
    return true;
  }

  bool int32(std::string_view what, int& out) {
    long long v = 0;
    if (!integer(what, INT32_MIN, INT32_MAX, v)) return false;
    out = static_cast<int>(v);
    return true;
  }

  bool boolean(std::string_view what, bool& out) {
    std::string t;
    if (!choice(what, {"true", "false"}, t)) return false;
    out = t == "true";
    return true;
  }

  // Matches exactly, including case. On a mismatch the options are joined for the message, as in
  // `int|float|string`.
  bool choice(std::string_view what, std::initializer_list<std::string_view> options, std::string& out) {
    std::string t;
    if (!text(what, t)) return false;
    for (std::string_view option : options)
      if (t == option) {
        out = t;
        return true;
      }
    std::string list;
    for (std::string_view option : options) list += (list.empty() ? "" : "|") + std::string(option);
    return fail(std::string(what) + " must be " + list + ", not " + quotedForMessage(t));
  }

  // The rest of the line (see script.h); `what` names it in messages.
  bool rest(std::string_view what, std::string& out) {
    // Takes everything left, so it has to be a command's last argument. `set k string ""` stores
    // an empty text, while `set k string` fails as missing.
    if (!ok()) return false;
    std::string scanError;
    std::optional<std::string> t = scanner_.rest(scanError);
    if (!scanError.empty()) {
      error = scanError;
      return false;
    }
    if (!t) return fail("missing " + std::string(what) + " (write \"\" for an empty text)");
    out = std::move(*t);
    return true;
  }

  // Must run after the command's parser: it turns leftover words into an error, so `back now` is
  // refused even though the parser for `back` reads nothing.
  bool finish() {
    if (!ok()) return false;
    if (!scanner_.atEnd()) return fail("too many arguments");
    return true;
  }

  // Empty means no failure so far. parseLine copies it into the ScriptError.
  std::string error;

 private:
  LineScanner& scanner_;
  std::string_view usage_;
};

using Parse = bool (*)(Args&, Command&);

// One row of the command table. `name` is matched against the first word of a line; `usage`
// appears in error messages and in commandUsages(). `parse` is a plain function pointer, so the
// lambdas in the table cannot capture anything. A parser that returns false must have made Args
// record an error, or the reason would be empty.
struct CommandSpec {
  std::string_view name;
  std::string_view usage;
  Parse parse;
};

// The && chain fixes the reading order X, Y, Z and stops at the first bad value. Earlier
// components may already be written when it fails.
bool vec3(Args& a, eng::Vec3& out) {
  return a.coordinate("X", out.x) && a.coordinate("Y", out.y) && a.coordinate("Z", out.z);
}

bool screenPoint(Args& a, std::string_view x, std::string_view y, eng::Vec2& out) {
  return a.coordinate(x, out.x) && a.coordinate(y, out.y);
}

// Searched from the top, and the first matching name wins, so names must be unique. The order is
// also the order of commandUsages(). Each parser fills a local command and assigns it to `c` once
// its arguments have been read.
const CommandSpec kCommands[] = {
    {"wait", "wait SECONDS",
     [](Args& a, Command& c) {
       cmd::Wait w;
       if (!a.seconds("SECONDS", w.seconds)) return false;
       c = w;
       return true;
     }},
    {"frames", "frames N",
     [](Args& a, Command& c) {
       long long n = 0;
       if (!a.integer("N", 0, kMaxCommandFrames, n)) return false;
       c = cmd::Frames{static_cast<int>(n)};
       return true;
     }},
    {"wait-scene", "wait-scene N [MAX_SECONDS]",
     [](Args& a, Command& c) {
       cmd::WaitScene w;
       if (!a.int32("N", w.scene)) return false;
       // Without MAX_SECONDS the field keeps the value a new cmd::WaitScene starts with.
       // wait-active treats its own limit the same way.
       if (a.more() && !a.seconds("MAX_SECONDS", w.maxSeconds)) return false;
       c = w;
       return true;
     }},
    {"wait-active", "wait-active NAME true|false [MAX_SECONDS]",
     [](Args& a, Command& c) {
       cmd::WaitActive w;
       if (!a.name("NAME", w.target) || !a.boolean("the state", w.active)) return false;
       if (a.more() && !a.seconds("MAX_SECONDS", w.maxSeconds)) return false;
       c = std::move(w);
       return true;
     }},
    {"press", "press NAME",
     [](Args& a, Command& c) {
       cmd::Press p;
       if (!a.name("NAME", p.target)) return false;
       c = std::move(p);
       return true;
     }},
    {"tap", "tap X Y",
     [](Args& a, Command& c) {
       cmd::Tap t;
       if (!screenPoint(a, "X", "Y", t.at)) return false;
       c = t;
       return true;
     }},
    {"tap-object", "tap-object NAME",
     [](Args& a, Command& c) {
       cmd::TapObject t;
       if (!a.name("NAME", t.target)) return false;
       c = std::move(t);
       return true;
     }},
    {"drag", "drag X1 Y1 X2 Y2 SECONDS",
     [](Args& a, Command& c) {
       cmd::Drag d;
       if (!screenPoint(a, "X1", "Y1", d.from) || !screenPoint(a, "X2", "Y2", d.to) || !a.seconds("SECONDS", d.seconds))
         return false;
       c = d;
       return true;
     }},
    {"drag-object", "drag-object NAME TARGET SECONDS",
     [](Args& a, Command& c) {
       cmd::DragObject d;
       if (!a.name("NAME", d.from) || !a.name("TARGET", d.to) || !a.seconds("SECONDS", d.seconds)) return false;
       c = std::move(d);
       return true;
     }},
    {"joystick", "joystick H V SECONDS",
     [](Args& a, Command& c) {
       cmd::Joystick j;
       double h = 0, v = 0;
       if (!a.number("H", -1.0, 1.0, h) || !a.number("V", -1.0, 1.0, v) || !a.seconds("SECONDS", j.seconds))
         return false;
       // Both axes are known to lie in -1 to 1 by now, so narrowing them to float cannot overflow.
       j.axes = {static_cast<float>(h), static_cast<float>(v)};
       c = j;
       return true;
     }},
    {"teleport", "teleport NAME X Y Z",
     [](Args& a, Command& c) {
       cmd::Teleport t;
       if (!a.name("NAME", t.target) || !vec3(a, t.position)) return false;
       c = std::move(t);
       return true;
     }},
    {"set", "set KEY int|float|string VALUE",
     [](Args& a, Command& c) {
       cmd::Set s;
       std::string type;
       // The type word decides how VALUE is read and which type is stored. `set k int 5` stores an
       // int32_t, while `set k string 5` stores the text `5`.
       if (!a.text("KEY", s.key) || !a.choice("the type", {"int", "float", "string"}, type)) return false;
       if (type == "int") {
         int v = 0;
         if (!a.int32("VALUE", v)) return false;
         s.value = static_cast<int32_t>(v);
       } else if (type == "float") {
         double v = 0;
         // The limits lie just inside the range of float, whose largest value is about 3.4028e38,
         // so the cast below cannot overflow.
         if (!a.number("VALUE", -3.4e38, 3.4e38, v)) return false;
         s.value = static_cast<float>(v);
       } else {
         std::string v;
         // Read with rest() rather than text(), so a string value may hold blanks without being
         // quoted.
         if (!a.rest("VALUE", v)) return false;
         s.value = std::move(v);
       }
       c = std::move(s);
       return true;
     }},
    {"expect", "expect KEY VALUE",
     [](Args& a, Command& c) {
       cmd::Expect e;
       // KEY is a single word and needs quotes if it holds a blank; VALUE runs to the end of the
       // line or a comment. No type is given here, so the expected value is kept as text.
       if (!a.text("KEY", e.key) || !a.rest("VALUE", e.value)) return false;
       c = std::move(e);
       return true;
     }},
    {"expect-missing", "expect-missing KEY",
     [](Args& a, Command& c) {
       cmd::ExpectMissing e;
       if (!a.text("KEY", e.key)) return false;
       c = std::move(e);
       return true;
     }},
    {"expect-active", "expect-active NAME true|false",
     [](Args& a, Command& c) {
       cmd::ExpectActive e;
       if (!a.name("NAME", e.target) || !a.boolean("the state", e.active)) return false;
       c = std::move(e);
       return true;
     }},
    {"expect-text", "expect-text NAME TEXT",
     [](Args& a, Command& c) {
       cmd::ExpectText e;
       if (!a.name("NAME", e.target) || !a.rest("TEXT", e.text)) return false;
       c = std::move(e);
       return true;
     }},
    {"expect-scene", "expect-scene N",
     [](Args& a, Command& c) {
       cmd::ExpectScene e;
       if (!a.int32("N", e.scene)) return false;
       c = e;
       return true;
     }},
    {"expect-paused", "expect-paused true|false",
     [](Args& a, Command& c) {
       cmd::ExpectPaused e;
       if (!a.boolean("the state", e.paused)) return false;
       c = e;
       return true;
     }},
    {"expect-advert", "expect-advert none|interstitial|rewarded",
     [](Args& a, Command& c) {
       std::string kind;
       if (!a.choice("the advert", {"none", "interstitial", "rewarded"}, kind)) return false;
       cmd::ExpectAdvert e;
       // choice() has let through just three words, so the last branch can only mean `none`.
       e.kind = kind == "interstitial" ? platform::AdvertKind::Interstitial
                : kind == "rewarded"   ? platform::AdvertKind::RewardedVideo
                                       : platform::AdvertKind::None;
       c = e;
       return true;
     }},
    {"expect-children", "expect-children NAME N",
     [](Args& a, Command& c) {
       cmd::ExpectChildren e;
       long long n = 0;
       if (!a.name("NAME", e.target) || !a.integer("N", 0, INT32_MAX, n)) return false;
       // The lower limit of 0 matters here: a negative count would turn into a huge std::size_t.
       e.count = static_cast<std::size_t>(n);
       c = std::move(e);
       return true;
     }},
    {"expect-position", "expect-position NAME X Y Z TOLERANCE",
     [](Args& a, Command& c) {
       cmd::ExpectPosition e;
       if (!a.name("NAME", e.target) || !vec3(a, e.position) ||
           !a.number("TOLERANCE", 0.0, kMaxCoordinate, e.tolerance))
         return false;
       c = std::move(e);
       return true;
     }},
    {"ad", "ad reward | ad close | ad available true|false | ad fill true|false",
     [](Args& a, Command& c) {
       std::string what;
       if (!a.choice("the advert command", {"reward", "close", "available", "fill"}, what)) return false;
       // These two take no further argument, and `ad reward true` is refused by finish(). The flag
       // in AdEnd is true for `reward` and false for `close`. The other two words go on to read
       // true or false.
       if (what == "reward" || what == "close") {
         c = cmd::AdEnd{what == "reward"};
         return true;
       }
       bool flag = false;
       if (!a.boolean("the state", flag)) return false;
       if (what == "available")
         c = cmd::AdAvailable{flag};
       else
         c = cmd::AdFill{flag};
       return true;
     }},
    {"remote-version", "remote-version N",
     [](Args& a, Command& c) {
       cmd::RemoteVersion r;
       if (!a.int32("N", r.version)) return false;
       c = r;
       return true;
     }},
    {"back", "back",
     [](Args&, Command& c) {
       c = cmd::Back{};
       return true;
     }},
    {"pass-gate", "pass-gate",
     [](Args&, Command& c) {
       c = cmd::PassGate{};
       return true;
     }},
    {"pause", "pause",
     [](Args&, Command& c) {
       c = cmd::Pause{};
       return true;
     }},
    {"resume", "resume",
     [](Args&, Command& c) {
       c = cmd::Resume{};
       return true;
     }},
    {"restart", "restart",
     [](Args&, Command& c) {
       c = cmd::Restart{};
       return true;
     }},
    {"print", "print state|tree [NAME]|analytics",
     [](Args& a, Command& c) {
       std::string what;
       if (!a.choice("what to print", {"state", "tree", "analytics"}, what)) return false;
       if (what == "state") {
         c = cmd::PrintState{};
       } else if (what == "analytics") {
         c = cmd::PrintAnalytics{};
       } else {
         cmd::PrintTree t;
         // NAME is optional: with nothing left on the line, `root` stays as a new PrintTree has
         // it.
         if (a.more()) {
           ObjectPath root;
           if (!a.name("NAME", root)) return false;
           t.root = std::move(root);
         }
         c = std::move(t);
       }
       return true;
     }},
    {"screenshot", "screenshot PATH",
     [](Args& a, Command& c) {
       cmd::Screenshot s;
       // The path is one word, so a path with a blank must be quoted. Inside quotes each backslash
       // has to be doubled; outside them it is taken as it is.
       if (!a.text("PATH", s.path)) return false;
       c = std::move(s);
       return true;
     }},
};

// Adds at most one step to `script`. A blank or comment line adds none and is no error, so nullopt
// means that the line was accepted, not that it held a command.
std::optional<ScriptError> parseLine(std::string_view line, int number, Script& script) {
  LineScanner scanner(line);
  if (scanner.atEnd()) return std::nullopt;
  std::string scanError;
  std::optional<Word> word = scanner.word(scanError);
  // The line is known to hold a word, so a nullopt here can only come from a bad quote, and
  // scanError is set.
  if (!word) return ScriptError{number, scanError};
  for (const CommandSpec& spec : kCommands) {
    if (word->text != spec.name) continue;
    Args args(scanner, spec.usage);
    Command command;
    // finish() runs only if the parser succeeded. Either failure leaves its reason in args.error,
    // and the step is not added.
    if (!spec.parse(args, command) || !args.finish()) return ScriptError{number, args.error};
    script.steps.push_back(ScriptStep{number, std::move(command)});
    return std::nullopt;
  }
  return ScriptError{number, "unknown command " + quotedForMessage(word->text)};
}

}  // namespace

std::string ScriptError::message(std::string_view scriptName) const {
  std::string text(scriptName);
  if (line > 0) text += ":" + std::to_string(line);
  return text + ": " + reason;
}

// Returns the whole script or the first error; steps parsed before the error are dropped. Lines
// count from 1 and include blank and comment lines, so the numbers match what an editor shows.
std::variant<Script, ScriptError> parseScript(std::string_view text) {
  Script script;
  // A byte-order mark some editors write is not part of the first command.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  // A final newline does not start another line: "back\n" is one line, since the text is then
  // empty and number is already 1. For an empty text the second condition still lets the loop run
  // once, which yields a script without steps.
  while (!text.empty() || number == 0) {
    ++number;
    const std::size_t end = text.find('\n');
    // Without a newline `end` is npos, and substr(0, npos) takes all that is left as the last
    // line.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (auto error = parseLine(line, number, script)) return *error;
    if (end == std::string_view::npos) break;
  }
  return script;
}

// Copies the usage strings in table order, so a new table entry shows up here without further
// changes.
std::vector<std::string> commandUsages() {
  std::vector<std::string> usages;
  for (const CommandSpec& spec : kCommands) usages.emplace_back(spec.usage);
  return usages;
}

}  // namespace app
