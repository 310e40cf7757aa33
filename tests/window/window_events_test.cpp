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
