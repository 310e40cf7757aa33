// kivora in a web page: the page's glue (web/kivora.js) has mounted the save
// folder and read it back from IndexedDB, and taken the save's lock, before
// main() runs. A page that found the game already open in another tab shows
// the picture that says so and plays nothing. Otherwise the game starts and
// the browser calls its frame function before every repaint.
//
// The functions below are the page's way in (web/kivora.js): the back
// button, sound allowed, and what the browser tests read.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/script.h"
#include "app/state_text.h"
#include "app/web/web_app.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"
#include "platform/texts.h"

namespace {

app::web::WebApp* theApp = nullptr;

void frame() { theApp->frame(); }

// What a function below returns to the page; valid until the next call.
const char* answer(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void kivora_back() {
  if (theApp) theApp->pressBack();
}

EMSCRIPTEN_KEEPALIVE void kivora_sound_starting() {
  if (theApp) theApp->soundStarting();
}

// The saved state as `kivora state` prints it.
EMSCRIPTEN_KEEPALIVE const char* kivora_state() {
  if (!theApp) return "";
  return answer(app::stateJson(theApp->session().world().store()));
}

EMSCRIPTEN_KEEPALIVE int kivora_scene() { return theApp ? theApp->session().world().activeSceneIndex() : -1; }

EMSCRIPTEN_KEEPALIVE int kivora_paused() { return theApp && theApp->session().world().appPaused() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE double kivora_game_seconds() {
  return theApp ? theApp->session().world().time().unscaledTime : 0.0;
}

// Where the page shows an active UI object (a script's path, "homeButton"),
// as "x y" in CSS pixels from the canvas's top-left corner; "" when it is not
// on show. The browser tests touch what they find here.
EMSCRIPTEN_KEEPALIVE const char* kivora_where(const char* path) {
  if (!theApp) return "";
  eng::World& world = theApp->session().world();
  // Names joined by "/" (no quoting, no child indices: the tests name what they touch).
  app::ObjectPath objectPath;
  objectPath.written = path;
  std::string part;
  for (const char* c = path;; ++c) {
    if (*c == '/' || *c == '\0') {
      objectPath.parts.push_back(app::PathPart{part, std::nullopt});
      part.clear();
      if (*c == '\0') break;
    } else {
      part += *c;
    }
  }
  eng::GameObject* object = app::findObject(world, objectPath, true).object;
  auto* rect = object ? object->getComponent<eng::RectTransform>() : nullptr;
  if (!rect) return "";
  const eng::Vec2 at = rect->screenRect().center();
  const window::Window& w = theApp->window();
  const window::PixelRect shown = w.pictureRect();
  const eng::Screen& screen = world.screen();
  // World pixels (origin bottom-left) -> framebuffer pixels -> CSS pixels.
  const double ratio = emscripten_get_device_pixel_ratio();
  const double fx = shown.x + at.x / screen.width * shown.width;
  const double fy = shown.y + at.y / screen.height * shown.height;
  const double drawableHeight = w.windowHeight() * ratio;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %.1f", fx / ratio, (drawableHeight - fy) / ratio);
  return answer(text);
}

// Plays a script (docs/scenarios.md) on the running game at once, its frames
// simulated inside this call as `kivora play` does: the browser tests drive
// the game's own paths (a paint round's photo pays coins) and then look at
// what the page kept. "" when every step passed, else why not.
EMSCRIPTEN_KEEPALIVE const char* kivora_play(const char* text) {
  if (!theApp) return answer("the game is not running");
  std::variant<app::Script, app::ScriptError> parsed = app::parseScript(text);
  if (const auto* error = std::get_if<app::ScriptError>(&parsed)) return answer(error->message("script"));
  std::ostringstream out;
  app::ScriptRunner runner(theApp->session(), out);
  const app::RunResult result = runner.run(std::get<app::Script>(parsed));
  return answer(result.ok ? "" : result.message("script"));
}

// Voices sounding now in the window's mixer (the browser tests' view of sound).
EMSCRIPTEN_KEEPALIVE int kivora_voices() { return theApp ? theApp->window().mixer().voiceCount() : 0; }

// Writes the last drawn frame (at the size it is drawn) as a PNG file in the
// game's file system; 1 when it did.
EMSCRIPTEN_KEEPALIVE int kivora_save_frame(const char* path) {
  return theApp && theApp->window().saveScreenshot(path) ? 1 : 0;
}

}  // extern "C"

// The browser's languages, best first, as "de-DE:de:en".
EM_JS(char*, kivoraLanguages, (), {
  const list =
      (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""]).join(":");
  const size = lengthBytesUTF8(list) + 1;
  const out = _malloc(size);
  stringToUTF8(list, out, size);
  return out;
});

int main() {
  // The parents' texts in the browser's language (its whole list of them).
  std::vector<std::string> languages;
  char* list = kivoraLanguages();
  for (std::string rest = list; !rest.empty();) {
    const std::size_t end = rest.find(':');
    if (end != 0) languages.push_back(rest.substr(0, end));
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
  }
  std::free(list);
  platform::useLanguages(languages);

  if (EM_ASM_INT({ return Module.kivora.secondTab ? 1 : 0; })) {
    // The save is another tab's: nothing here may open it.
    EM_ASM({ Module.kivora.showAlreadyOpen(); });
    return 0;
  }
  theApp = new app::web::WebApp();  // lives as long as the page
  std::string why;
  if (!theApp->start(&why)) {
    std::cerr << "kivora: the game cannot start in this browser: " << why << "\n";
    EM_ASM({ Module.kivora.showCannotStart(); });
    return 1;
  }
  EM_ASM({ Module.kivora.started(); });
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
