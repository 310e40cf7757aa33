/*
 * Drives the kit's click, drag, slide and zoom handling through the engine's own pointer and touch
 * input and checks which callbacks come out. The fixture sets a screen position and steps the
 * world one frame per call, so durations are counted in frames and a press is a press(), some
 * hold() frames and a release(). Object clicks, UI clicks and gestures meet in shared flags, read
 * by Clicker::anyItemSelected and Clicker::UIClicked, and several tests check that one kind of
 * press cancels or blocks another. Handlers mostly append to calls, so a missing or doubled
 * callback shows as a wrong list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/builder.h"
#include "engine/ui/ui.h"
#include "kit/positioner.h"
#include "kit/ui_input.h"
#include "kit/ui_positioner.h"

namespace kit {
namespace {

// Durations below are counts of this step: 12 frames make 200 ms, 15 make 250 ms.
constexpr float kFrame = 1.0f / 60.0f;

// A camera looking at a crate, a canvas in front, and fingers fed through the
// engine's input as a device feeds them.
class UiInputTest : public ::testing::Test {
 protected:
  // The frame is stepped before the crate is projected, so cratePixel is taken from a world that
  // has already run with the camera and collider in place. The screen is 1000 pixels wide, which
  // makes one pixel one thousandth of the width.
  UiInputTest() {
    world.setScreen(eng::Screen{1000, 1000, eng::Orientation::Portrait});
    camera.setTag("MainCamera");
    camera.addComponent<eng::Camera>();
    camera.transform().setPosition({0, 0, -10});
    crate.addComponent<eng::BoxCollider>().size = eng::Vec3{2};
    world.stepFrames(1);
    cratePixel = centreOnScreen(crate);
  }
  // The optional is read without a check, so the object must lie where the camera can project it.
  eng::Vec2 centreOnScreen(const eng::GameObject& o) {
    const std::optional<eng::Vec3> p = camera.getComponent<eng::Camera>()->worldToScreenPoint(o.transform().position());
    return {p->x, p->y};
  }
  // Includes one world step, so a press() already counts as the first held frame.
  void press(eng::Vec2 at) {
    world.input().setPointer(true, at);
    world.step(kFrame);
  }
  // The position is fed again before each step; the finger jumps to it on the first frame and
  // rests there afterwards.
  void hold(int frames, eng::Vec2 at) {
    for (int i = 0; i < frames; ++i) {
      world.input().setPointer(true, at);
      world.step(kFrame);
    }
  }
  void release(eng::Vec2 at) {
    world.input().setPointer(false, at);
    world.step(kFrame);
  }

  // The world must stay the first member: the references below are made from it while the fixture
  // is being initialised, before the constructor body runs.
  eng::World world;
  eng::GameObject& camera = world.createObject("camera");
  eng::GameObject& crate = world.createObject("crate");
  eng::GameObject& canvas = eng::ui::canvas(world, "kitCanvas");
  eng::Vec2 cratePixel;
  std::vector<std::string> calls;
};

// ---------------------------------------------------------------- Clicker

TEST_F(UiInputTest, AShortNearbyPressOnAnObjectIsAClickAndALongOneIsNot) {
  // The trailing 3 is handed back to the handler as p, which is why the log reads "crate3".
  Clicker::setOnClick(
      crate, [&](eng::GameObject& o, int32_t p) { calls.push_back(o.name() + std::to_string(p)); }, 3);
  press(cratePixel);
  EXPECT_TRUE(Clicker::anyItemSelected(world));
  // One frame from press() and eight here make 9 frames, or 150 ms.
  hold(8, cratePixel + eng::Vec2{10, 0});  // 150 ms in all, 10 thousandths of the width away
  release(cratePixel + eng::Vec2{10, 0});
  EXPECT_EQ(calls, (std::vector<std::string>{"crate3"}));
  EXPECT_FALSE(Clicker::anyItemSelected(world));

  // 1 + 14 frames are 250 ms without any movement, so time alone rules this click out.
  press(cratePixel);
  hold(14, cratePixel);  // 250 ms
  release(cratePixel);
  EXPECT_EQ(calls.size(), 1u) << "held too long";

  // The finger moves 30 pixels with no held frame between, so the place of the release counts for
  // the distance too.
  press(cratePixel);
  release(cratePixel + eng::Vec2{30, 0});
  EXPECT_EQ(calls.size(), 1u) << "wandered too far";

  press({5, 5});
  release({5, 5});
  EXPECT_EQ(calls.size(), 1u) << "missed the crate";
}

// Click and drag handlers sit on the same object: once the drag has begun, the release must report
// its end and no click.
TEST_F(UiInputTest, AHeldObjectStartsItsDragOnTheFirstFrameAfterTheTimeoutAndReportsEachMove) {
  uint64_t startedOn = 0, pressedOn = 0;
  std::vector<eng::Vec2> moves;
  Clicker::setOnDragStarted(crate, [&](eng::GameObject&) { startedOn = world.time().frameCount; });
  Clicker::setOnDragging(crate, [&](eng::GameObject&, float dx, float dy) { moves.push_back({dx, dy}); });
  Clicker::setOnDragEnd(crate, [&](eng::GameObject&) { calls.push_back("end"); });
  Clicker::setOnClick(crate, [&] { calls.push_back("click"); });
  press(cratePixel);
  pressedOn = world.time().frameCount;
  // The press frame is number 0, so these are frames 1 to 13; frame 12 is exactly 200 ms and frame
  // 13 starts the drag.
  hold(13, cratePixel);
  EXPECT_EQ(startedOn, pressedOn + 13) << "200 ms is 12 frames; the drag starts on the one after";
  hold(1, cratePixel + eng::Vec2{20, 0});
  hold(1, cratePixel + eng::Vec2{20, 10});
  release(cratePixel + eng::Vec2{20, 10});
  // Each move is measured from the frame before, not from the press: (20, 0) and then (20, 10)
  // give the steps (20, 0) and (0, 10). The release at the same spot adds none.
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0], (eng::Vec2{20, 0}));
  EXPECT_EQ(moves[1], (eng::Vec2{0, 10}));
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
}

TEST_F(UiInputTest, APressOnTheUiNeverClicksTheObjectBehindIt) {
  Clicker::setOnClick(crate, [&] { calls.push_back("crate"); });
  // The image has no click handler of its own; lying over the crate is enough to keep the press
  // from it.
  eng::GameObject& button = eng::ui::image(canvas, "button", eng::ui::kBottomLeft, cratePixel, {200, 200}, {});
  press(cratePixel);
  release(cratePixel);
  EXPECT_TRUE(calls.empty());
  // With the image hidden the same press gets through, which proves that the image, not the aim or
  // the timing, stopped the first one.
  button.setActive(false);
  press(cratePixel);
  release(cratePixel);
  EXPECT_EQ(calls, (std::vector<std::string>{"crate"}));
}

TEST_F(UiInputTest, AUiPressWhileAnObjectIsHeldCancelsThatObjectsClick) {
  Clicker::setOnClick(crate, [&] { calls.push_back("crate"); });
  eng::GameObject& element = UIPositioner::Image(canvas, "button", 100, 100, 0, 0);
  UIClick& click = element.addComponent<UIClick>();
  press(cratePixel);
  // Called directly on the component, because the fixture's pointer is still busy holding the
  // crate.
  click.pointerDown({50, 950});  // a second finger lands on the element
  hold(1, cratePixel);
  EXPECT_FALSE(Clicker::anyItemSelected(world));
  // The element is let go before the crate's finger lifts. The press is short and still, so it
  // would be a click had the UI press not cancelled it for good.
  click.pointerUp({50, 950});
  release(cratePixel);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiInputTest, SwitchedOffClicksDropTheirPress) {
  Clicker::setOnClick(crate, [&] { calls.push_back("crate"); });
  press(cratePixel);
  // Clicks go off for the whole world in the middle of a press; the release falls in that time
  // too, so switching on again finds no press to finish.
  Clicker::setEnabled(world, false);
  hold(1, cratePixel);
  EXPECT_FALSE(Clicker::anyItemSelected(world)) << "slides are not held off for good";
  release(cratePixel);
  Clicker::setEnabled(world, true);
  // The second half has clicks on again but this one object taken out, which must silence it on
  // its own.
  Clicker::disableTouchable(crate);
  press(cratePixel);
  release(cratePixel);
  EXPECT_TRUE(calls.empty());
}

// A press lost with its object (destroyed, hidden, its Clicker switched
// off) lets go of the shared "held" flag at once: slides are never blocked
// until some other object is clicked.
TEST_F(UiInputTest, APressLostWithItsObjectNeverLeavesTheHeldFlagSet) {
  struct Case {
    const char* name;
    std::function<void(eng::GameObject&)> lose;
  };
  // The cast in the last case is needed because Clicker has its own static setEnabled(world, on),
  // whose name hides the per-component switch of the base class.
  const std::vector<Case> cases = {
      {"destroyed", [](eng::GameObject& o) { o.destroy(); }},
      {"hidden", [](eng::GameObject& o) { o.setActive(false); }},
      {"its Clicker disabled",
       [](eng::GameObject& o) { static_cast<eng::Component*>(o.getComponent<Clicker>())->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject& box = world.createObject("box");
    box.addComponent<eng::BoxCollider>().size = eng::Vec3{2};
    Clicker::setOnClick(box, [&] { calls.push_back("box"); });
    // After the destroying case the reference box must not be used any more, so the clean-up goes
    // through this handle instead.
    const eng::ObjectRef boxRef = &box;
    // Box and crate stand at the same place; with the crate hidden, cratePixel aims at the box.
    crate.setActive(false);  // the press lands on the box
    world.step(kFrame);
    press(cratePixel);
    ASSERT_TRUE(Clicker::anyItemSelected(world));
    c.lose(box);
    hold(1, cratePixel);
    EXPECT_FALSE(Clicker::anyItemSelected(world));
    release(cratePixel);
    EXPECT_FALSE(Clicker::anyItemSelected(world));
    if (eng::GameObject* left = boxRef.get()) left->destroy();  // the destroyed one is gone already
    crate.setActive(true);
    world.step(kFrame);
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(UiInputTest, ATemplateInstanceCanBeMadeClickable) {
  const eng::ObjectTemplate kBall{
      "ball", [](eng::GameObject& root) { root.addComponent<eng::BoxCollider>().size = eng::Vec3{1}; }};
  // The instance gets its place, scale and handler in one call. Scaled by 2, its unit box reaches
  // from x = 2 to x = 4, clear of the crate that ends at x = 1.
  eng::GameObject& ball = Positioner::createFromTemplate(
      nullptr, kBall, 3, 0, 0, 2.0f, [&](eng::GameObject&, int32_t p) { calls.push_back("ball" + std::to_string(p)); },
      9);
  EXPECT_EQ(ball.transform().position(), (eng::Vec3{3, 0, 0}));
  EXPECT_EQ(ball.transform().localScale(), eng::Vec3{2});
  world.step(kFrame);
  const eng::Vec2 at = centreOnScreen(ball);
  press(at);
  release(at);
  EXPECT_EQ(calls, (std::vector<std::string>{"ball9"}));
}

// ---------------------------------------------------------------- UIClick

TEST_F(UiInputTest, AUiClickIsIgnoredWhenThePointerWanderedMoreThanHalfTheElement) {
  eng::GameObject& element = UIPositioner::Image(
      canvas, "button", 100, 50, 400, 400, [&](eng::GameObject&, int32_t p) { calls.push_back(std::to_string(p)); }, 5);
  const eng::Vec2 centre = UIPositioner::pixelPosition(element);
  ASSERT_EQ(UIPositioner::pixelSize(element), (eng::Vec2{100, 50}));
  // Half the width is 50 pixels. Pressed 20 left of the centre, the 60 pixel move ends 40 right of
  // it, still inside the element, and is refused all the same: the distance travelled decides, not
  // leaving the element.
  for (float dx : {60.0f, 40.0f}) {
    press(centre - eng::Vec2{20, 0});
    hold(2, centre - eng::Vec2{20 - dx, 0});
    release(centre - eng::Vec2{20 - dx, 0});
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"5"})) << "60 px right does not click; 40 px does";
  EXPECT_FALSE(Clicker::UIClicked(world));
}

TEST_F(UiInputTest, ADraggableElementFollowsTheFingerAndCanGoBack) {
  eng::GameObject& card = UIPositioner::Image(canvas, "card", 100, 100, 100, 100);
  UIClick::addDragEvents(
      card, [&](eng::GameObject&, int32_t) { calls.push_back("start"); },
      [&](eng::GameObject&, int32_t) { calls.push_back("end"); }, 0);
  // The finger grips the card 10 pixels off its centre both ways. Going from (10, 10) to (110,
  // -40) it travels (100, -50), and the card moves by just that without jumping to centre itself
  // under the finger.
  const eng::Vec2 home = UIPositioner::pixelPosition(card);
  press(home + eng::Vec2{10, 10});
  hold(3, home + eng::Vec2{110, -40});
  EXPECT_EQ(UIPositioner::pixelPosition(card), home + eng::Vec2(100, -50));
  release(home + eng::Vec2{110, -40});
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
  UIClick::moveBackToPositionBeforeDragging(card, 0.25f);
  world.stepFrames(20);
  EXPECT_EQ(UIPositioner::pixelPosition(card), home);
}

// No frame is stepped between hiding the element and reading the flag, so the flag must fall
// within setActive itself.
TEST_F(UiInputTest, AnElementDisabledMidPressLetsGoOfTheUiFlag) {
  eng::GameObject& element = UIPositioner::Image(canvas, "button", 100, 100, 0, 0, [&] { calls.push_back("x"); });
  press(UIPositioner::pixelPosition(element));
  EXPECT_TRUE(Clicker::UIClicked(world));
  element.setActive(false);
  EXPECT_FALSE(Clicker::UIClicked(world));
  release({0, 0});
  EXPECT_TRUE(calls.empty());
}

// ---------------------------------------------------------------- Gesture

TEST_F(UiInputTest, ASlideReportsItsOffsetInKitUnitsUnlessAnObjectIsHeld) {
  Gesture& g = Gesture::addGesture(camera);
  std::vector<eng::Vec2> slides, finishes;
  g.setOnSliding([&](float dx, float dy) { slides.push_back({dx, dy}); });
  g.setOnSlideFinish([&](float dx, float dy) { finishes.push_back({dx, dy}); });
  // From (100, 900) to (200, 700) is 100 right and 200 down. Pixels count upwards and slides
  // downwards, hence +200; on this screen a pixel and a kit unit are equal.
  press({100, 900});
  hold(1, {200, 700});
  release({200, 700});
  ASSERT_FALSE(slides.empty());
  EXPECT_EQ(slides.back(), (eng::Vec2{100, 200})) << "dy grows downwards";
  EXPECT_EQ(finishes, (std::vector<eng::Vec2>{{100, 200}}));

  slides.clear();
  finishes.clear();
  // Even an empty handler makes the crate take the press, and that is enough to keep the slide
  // away.
  Clicker::setOnClick(crate, [] {});
  press(cratePixel);
  hold(3, cratePixel + eng::Vec2{100, 0});
  release(cratePixel + eng::Vec2{100, 0});
  EXPECT_TRUE(finishes.empty()) << "a press on an object is no slide";
  // A single slide report is tolerated, but none may follow while the crate is held.
  EXPECT_LE(slides.size(), 1u);
}

TEST_F(UiInputTest, TwoFingersMovingApartZoomFromTheirFirstDistance) {
  Gesture& g = Gesture::addGesture(camera);
  std::vector<eng::Vec2> zooms;
  g.setOnZooming([&](float sinceStart, float sinceLast) { zooms.push_back({sinceStart, sinceLast}); });
  // The first finger is fed as the pointer as well as touch 0, so both kinds of input agree on
  // where it is.
  auto fingers = [&](float a, float b) {
    world.input().setPointer(true, {a, 500});
    world.input().setTouches({eng::Touch{0, {a, 500}}, eng::Touch{1, {b, 500}}});
    world.step(kFrame);
  };
  press({400, 500});
  fingers(400, 600);  // the second finger lands: 200 px apart
  fingers(350, 650);
  fingers(300, 700);
  world.input().setTouches({});
  release({300, 500});
  fingers(0, 0);  // nothing zooms after the release until a new second press
  ASSERT_GE(zooms.size(), 3u);
  // The distances are 200, 300 and 400 pixels. The first is the base and gives (0, 0); 300 gives
  // 100 from the start and 100 from the last; 400 gives 200 and 100.
  EXPECT_EQ(zooms[0], (eng::Vec2{0, 0}));
  EXPECT_EQ(zooms[1], (eng::Vec2{100, 100}));
  EXPECT_EQ(zooms[2], (eng::Vec2{200, 100}));
  EXPECT_FALSE(g.sliding) << "a zoom is no slide";
  // Switched off, even two fingers 800 pixels apart must not leave a zoom running.
  Gesture::setEnabled(world, false);
  fingers(100, 900);
  EXPECT_FALSE(g.zooming);
}

}  // namespace
}  // namespace kit
