// SDL's events as the game hears them: pointer and fingers in the world's
// input (origin bottom-left), app pause and resume, closing the window.
#include <SDL2/SDL.h>

#include "tests/window/frame_view.h"

namespace window::testing {
using eng::Component;
using eng::Input;
using eng::Vec2;
namespace {

class PauseCounter : public Component {
 public:
  std::vector<bool> calls;

 protected:
  void onAppPause(bool paused) override { calls.push_back(paused); }
};

class WindowEventsTest : public WindowSceneTest {
 protected:
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void windowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    push(e);
  }
  // Takes the queued events, then plays a frame so the world latches them.
  bool poll() {
    const bool keep = window.pollEvents(world);
    world.step(1.0f / 60.0f);
    return keep;
  }
  Input& in() { return world.input(); }
};

TEST_F(WindowEventsTest, TheMouseIsThePointerWithItsOriginAtTheBottomLeft) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 20);
  ASSERT_TRUE(poll());
  EXPECT_TRUE(in().pointerPressed());
  EXPECT_EQ(in().pointerPosition(), Vec2(100, 700));
  mouse(SDL_MOUSEMOTION, 130, 60);
  poll();
  EXPECT_TRUE(in().pointerHeld());
  EXPECT_EQ(in().pointerDelta(), Vec2(30, -40));
  mouse(SDL_MOUSEBUTTONUP, 130, 60);
  poll();
  EXPECT_TRUE(in().pointerReleased());
}

TEST_F(WindowEventsTest, TheFirstFingerLeadsAndEveryFingerIsATouch) {
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  poll();
  EXPECT_TRUE(in().pointerPressed());
  EXPECT_EQ(in().pointerPosition(), Vec2(320, 540));
  EXPECT_EQ(in().touchCount(), 1);

  finger(SDL_FINGERDOWN, 9, 0.75f, 0.75f);  // a second finger: a touch, not the pointer
  finger(SDL_FINGERMOTION, 9, 0.8f, 0.75f);
  poll();
  EXPECT_EQ(in().touchCount(), 2);
  EXPECT_EQ(in().touch(0).position, Vec2(320, 540)) << "the leading finger comes first";
  EXPECT_EQ(in().pointerPosition(), Vec2(320, 540));
  // A mouse meanwhile does not take the pointer from the finger.
  mouse(SDL_MOUSEBUTTONUP, 10, 10);
  poll();
  EXPECT_TRUE(in().pointerHeld());

  finger(SDL_FINGERUP, 7, 0.25f, 0.25f);
  poll();
  EXPECT_TRUE(in().pointerReleased());
  EXPECT_EQ(in().touchCount(), 1);
  finger(SDL_FINGERUP, 9, 0.8f, 0.75f);
  poll();
  EXPECT_EQ(in().touchCount(), 0);
  EXPECT_FALSE(in().pointerHeld());
}

TEST_F(WindowEventsTest, LosingFocusOrGoingToTheBackgroundPausesOnceAndComingBackResumes) {
  auto& counter = world.createObject("counter").addComponent<PauseCounter>();
  mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  poll();
  ASSERT_TRUE(in().pointerHeld());

  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  SDL_Event background{};
  background.type = SDL_APP_DIDENTERBACKGROUND;
  push(background);
  poll();
  EXPECT_TRUE(world.appPaused());
  EXPECT_EQ(counter.calls, std::vector<bool>{true});
  EXPECT_FALSE(in().pointerHeld()) << "a press held while leaving is let go";

  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still in the background
  poll();
  EXPECT_TRUE(world.appPaused());
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  push(foreground);
  poll();
  EXPECT_FALSE(world.appPaused());
  EXPECT_EQ(counter.calls, (std::vector<bool>{true, false}));
}

// The window keeps its size whatever the world's orientation; the player
// may resize it. A click always lands where the picture shows the spot, also
// on a portrait world letterboxed in a landscape window.
TEST_F(WindowEventsTest, PointerPositionsMapToWhatIsDrawnAfterAResize) {
  struct Case {
    const char* what;
    int width, height;  // the window after the resize
    bool portrait;
    Vec2 click;  // window coordinates, origin top-left
    Vec2 expected;
  };
  const Case cases[] = {
      {"as opened", 1280, 720, false, {100, 20}, {100, 700}},
      {"narrowed: bars above and below", 640, 720, false, {160, 450}, {320, 180}},
      {"narrowed, the top right corner of the picture", 640, 720, false, {639, 181}, {1278, 718}},
      {"enlarged", 1920, 1080, false, {480, 270}, {320, 540}},
      {"portrait in the landscape window", 1280, 720, true, {640, 360}, {360, 640}},
      {"portrait, its bottom-left corner", 1280, 720, true, {437.5f, 720}, {0, 0}},
      {"portrait in a tall window", 720, 1280, true, {180, 320}, {180, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.setOrientation(c.portrait ? eng::Orientation::Portrait : eng::Orientation::LandscapeLeft);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = c.width;
    resized.window.data2 = c.height;
    push(resized);
    poll();  // the resize, then a frame drawn for the world's shape
    EXPECT_EQ(window.windowWidth(), c.width);
    EXPECT_EQ(window.windowHeight(), c.height);
    mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.click.x), static_cast<int>(c.click.y));
    poll();
    EXPECT_NEAR(in().pointerPosition().x, c.expected.x, 2.0f);
    EXPECT_NEAR(in().pointerPosition().y, c.expected.y, 2.0f);
    mouse(SDL_MOUSEBUTTONUP, static_cast<int>(c.click.x), static_cast<int>(c.click.y));
    poll();
  }
}

TEST_F(WindowEventsTest, APressOnABarBesideThePictureTouchesNothing) {
  world.setOrientation(eng::Orientation::Portrait);
  poll();  // letterboxed: the picture spans x 437 to 842 of the 1280 x 720 window
  mouse(SDL_MOUSEBUTTONDOWN, 200, 360);
  poll();
  EXPECT_FALSE(in().pointerPressed());
  EXPECT_FALSE(in().pointerHeld());
  mouse(SDL_MOUSEBUTTONUP, 200, 360);
  poll();
  EXPECT_FALSE(in().pointerReleased());
  finger(SDL_FINGERDOWN, 4, 0.05f, 0.5f);
  finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f);  // sliding onto the picture does not make it a touch
  poll();
  EXPECT_FALSE(in().pointerHeld());
  EXPECT_EQ(in().touchCount(), 0);
  finger(SDL_FINGERUP, 4, 0.5f, 0.5f);
  // A press on the picture is a press.
  mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
  poll();
  EXPECT_TRUE(in().pointerPressed());
}

TEST_F(WindowEventsTest, TheWindowKeepsItsSizeWhenTheWorldTurns) {
  world.setOrientation(eng::Orientation::Portrait);
  poll();
  EXPECT_EQ(window.windowWidth(), 1280);
  EXPECT_EQ(window.windowHeight(), 720);
  const PixelRect r = window.pictureRect();
  EXPECT_EQ(r.height, 720);
  EXPECT_EQ(r.width, 405);
  EXPECT_EQ(r.x, (1280 - 405) / 2) << "centred";
  EXPECT_EQ(window.pixelWidth(), 720) << "offscreen the world keeps its own pixels";
  EXPECT_EQ(window.pixelHeight(), 1280);
}

TEST_F(WindowEventsTest, F11SwitchesFullscreenOnAndOff) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  push(key);
  poll();
  EXPECT_TRUE(window.fullscreen());
  key.key.repeat = 1;  // held down: no second switch
  push(key);
  poll();
  EXPECT_TRUE(window.fullscreen());
  key.key.repeat = 0;
  push(key);
  poll();
  EXPECT_FALSE(window.fullscreen());
}

TEST_F(WindowEventsTest, EscapeAndBackAreOneBackPressEachAndARepeatIsNone) {
  struct Case {
    const char* what;
    SDL_Keycode key;
    Uint8 repeat;
    bool back;
  };
  const Case cases[] = {{"Escape", SDLK_ESCAPE, 0, true},
                        {"a phone's back button", SDLK_AC_BACK, 0, true},
                        {"Escape held down", SDLK_ESCAPE, 1, false},
                        {"another key", SDLK_SPACE, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = c.key;
    key.key.repeat = c.repeat;
    push(key);
    poll();
    EXPECT_EQ(in().backPressed(), c.back);
    poll();
    EXPECT_FALSE(in().backPressed()) << "one frame only";
  }
}

// A paused app shows a calm picture: its last frame dimmed under a round
// pause sign; the frame comes back as it was once the app resumes.
TEST_F(WindowEventsTest, APausedAppShowsItsFrameDimmedUnderAPauseSign) {
  draw("running");
  const RgbaImage running = window.shownFrame();
  ASSERT_EQ(running.width, 1280);
  const Vec2 centre{640, 360};
  const Vec2 corner{40, 40};
  const Vec2 bar{640 - 0.3f * 720 * (0.055f + 0.065f), 360};  // the middle of the left bar
  EXPECT_LT(distance(pixel(running, centre), rgbOf(Color::rgb(kBackground))), 10);

  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  poll();
  ASSERT_TRUE(world.appPaused());
  EXPECT_TRUE(window.showsPaused());
  const RgbaImage paused = window.shownFrame();
  keepShown(window, "paused");
  const Rgb disc = pixel(paused, {centre.x, centre.y + 0.3f * 720 * 0.35f});
  EXPECT_GT(disc.r + disc.g + disc.b, 3 * 220) << "a pale disc: " << disc;
  const Rgb sign = pixel(paused, bar);
  EXPECT_GT(sign.b - sign.r, 60) << "a soft blue bar: " << sign;
  const Rgb before = pixel(running, corner), after = pixel(paused, corner);
  EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b) << "dimmed";
  EXPECT_GT(after.r + after.g + after.b, 0) << "dimmed, not blacked out";
  EXPECT_LT(distance(pixel(window.frame(), centre), rgbOf(Color::rgb(kBackground))), 10)
      << "the world's own frame is untouched";

  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  poll();
  EXPECT_FALSE(window.showsPaused());
  EXPECT_LT(distance(pixel(window.shownFrame(), centre), rgbOf(Color::rgb(kBackground))), 10);
}

TEST_F(WindowEventsTest, ClosingTheWindowEndsTheLoop) {
  ASSERT_TRUE(poll());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(poll());
}

TEST_F(WindowEventsTest, TheFrameClockMeasuresRealTime) {
  EXPECT_FLOAT_EQ(window.frameSeconds(), 1.0f / 60.0f) << "the first frame";
  SDL_Delay(30);
  const float s = window.frameSeconds();
  EXPECT_GE(s, 0.029f);
  EXPECT_LT(s, 0.5f);
}

}  // namespace
}  // namespace window::testing
