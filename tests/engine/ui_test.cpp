/*
 * Drives an engine world through its pointer input and checks what buttons, rect layout, input
 * state and the on-screen joystick make of it. UiTest holds the world and a canvas stretched over
 * the screen; JoystickTest builds on it and adds a stick with a base and a knob. The interaction
 * tests set the pointer, step the world and then read the result, so press, move and release each
 * get a step of their own. The layout tests read screenRect without stepping. Expected positions
 * rest on a screen of 1280 by 720, which is 720 wide in portrait.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_system.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().stretch();
  }
  // Anchoring at {0, 0} makes `center` a plain screen position: {300, 300} with size 200 by 100
  // covers x 200 to 400 and y 250 to 350. The listener keeps the raw pointer, so the counter must
  // outlive the last step that can click.
  GameObject& button(const std::string& name, Vec2 center, int* clicks) {
    GameObject& b = world.createObject(name, &canvas);
    b.addComponent<RectTransform>().place({0, 0}, center, {200, 100});
    b.addComponent<Image>();
    b.addComponent<Button>().addListener([clicks] { ++*clicks; });
    return b;
  }
  // Press and release are stepped separately; with a single step at the end, the UI would see only
  // the released pointer and no press to pair it with.
  void tap(Vec2 p) {
    world.input().setPointer(true, p);
    world.step(kFrame);
    world.input().setPointer(false, p);
    world.step(kFrame);
  }
  World world;
  // Members are initialised in the order they are declared, so `world` must stay above this line,
  // which already creates an object in it.
  GameObject& canvas = world.createObject("Canvas");
};

TEST_F(UiTest, APressAndReleaseOverAButtonClicksIt) {
  int clicks = 0;
  button("StartButton1", {300, 300}, &clicks);
  tap({300, 300});
  EXPECT_EQ(clicks, 1);
  tap({900, 300});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ReleasingElsewhereDoesNotClick) {
  int clicks = 0;
  button("b", {300, 300}, &clicks);
  world.input().setPointer(true, {300, 300});
  world.step(kFrame);
  EXPECT_TRUE(world.ui().pointerOverUi());
  // The release point lies outside the button's rect, although the press landed inside it.
  world.input().setPointer(false, {800, 600});
  world.step(kFrame);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, TheTopmostElementTakesThePressAndHiddenOrLockedButtonsDoNot) {
  int below = 0, above = 0;
  button("below", {300, 300}, &below);
  // Both buttons share one rect, and the one created later lies on top.
  GameObject& top = button("above", {300, 300}, &above);
  tap({300, 300});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);

  top.getComponent<Button>()->interactable = false;
  tap({300, 300});
  EXPECT_EQ(above, 1) << "a locked button still covers what lies below";
  EXPECT_EQ(below, 0);

  // An inactive element, unlike a locked one, no longer covers anything, so the same tap now
  // reaches the lower button.
  top.setActive(false);
  tap({300, 300});
  EXPECT_EQ(below, 1);
}

TEST_F(UiTest, ScaledToZeroTakesNoPresses) {
  int clicks = 0;
  GameObject& b = button("b", {300, 300}, &clicks);
  b.transform().setLocalScale(Vec3{0});
  tap({300, 300});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, AnchorsPlaceRectsRelativeToTheScreen) {
  GameObject& corner = world.createObject("corner", &canvas);
  // The offset runs from the anchor to the rect's centre: 1280 - 60 gives the centre and another
  // 50, half the width, the left edge at 1170. In portrait the same sum starts from 720 and gives
  // 610.
  corner.addComponent<RectTransform>().place({1, 1}, {-60, -60}, {100, 100});
  const Rect r = corner.getComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(r.x, 1280 - 60 - 50);
  EXPECT_FLOAT_EQ(r.y, 720 - 60 - 50);
  world.setOrientation(Orientation::Portrait);
  EXPECT_FLOAT_EQ(corner.getComponent<RectTransform>()->screenRect().x, 720 - 110);
}

// A scaled element scales what it holds, about its own pivot: the knob of a
// joystick base shrunk to 0.4 is 0.4 its size and still at its centre, and a
// child offset from the middle comes 0.4 as far out.
TEST_F(UiTest, AScaledElementScalesWhatItHolds) {
  GameObject& base = world.createObject("base", &canvas);
  base.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {220, 220});
  GameObject& knob = world.createObject("knob", &base);
  knob.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {110, 110});
  GameObject& aside = world.createObject("aside", &base);
  aside.addComponent<RectTransform>().place({0.5f, 0.5f}, {100, 0}, {20, 20});
  // Only the base is scaled, yet all three rects change: 220 becomes 88, 110 becomes 44, the
  // offset of 100 becomes 40 and the width of 20 becomes 8. The knob's own 0.5 later gives 110 *
  // 0.4 * 0.5 = 22.
  base.transform().setLocalScale(Vec3{0.4f});
  const Rect b = base.getComponent<RectTransform>()->screenRect();
  const Rect k = knob.getComponent<RectTransform>()->screenRect();
  const Rect a = aside.getComponent<RectTransform>()->screenRect();
  EXPECT_FLOAT_EQ(b.width, 88);
  EXPECT_FLOAT_EQ(k.width, 44);
  EXPECT_FLOAT_EQ(k.center().x, b.center().x);
  EXPECT_FLOAT_EQ(k.center().y, b.center().y);
  EXPECT_FLOAT_EQ(a.center().x - b.center().x, 40);
  EXPECT_FLOAT_EQ(a.width, 8);
  knob.transform().setLocalScale(Vec3{0.5f});
  EXPECT_FLOAT_EQ(knob.getComponent<RectTransform>()->screenRect().width, 22) << "scales multiply down the chain";
}

TEST(InputTest, PressHeldReleaseAndTheMovementAxis) {
  World world;
  Input& in = world.input();
  in.setPointer(true, {100, 100});
  world.step(kFrame);
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.axis("Mouse X"), 0.0f) << "landing somewhere new is not movement";
  EXPECT_EQ(in.touchCount(), 1);
  // From {100, 100} the pointer moves by 50 and -10, which the axes report times
  // kPointerAxisScale. The press flag is gone after this second step, as it holds for the step of
  // the landing only.
  in.movePointer({150, 90});
  world.step(kFrame);
  EXPECT_FALSE(in.pointerPressed());
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 50 * kPointerAxisScale);
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -10 * kPointerAxisScale);
  in.setPointer(false, {150, 90});
  world.step(kFrame);
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_EQ(in.axis("Unknown"), 0.0f);
}

}  // namespace

namespace {

class JoystickTest : public UiTest {
 protected:
  JoystickTest() {
    GameObject& area = world.createObject("joystick", &canvas);
    // On the 1280 by 720 screen the area spans x 280 to 1000 and y 0 to 460, with its centre at
    // {640, 230}.
    area.addComponent<RectTransform>().place({0.5f, 0.0f}, {0, 230}, {720, 460});
    GameObject& base = world.createObject("base", &area);
    base.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {220, 220});
    world.createObject("knob", &base).addComponent<RectTransform>();
    stick = &area.addComponent<Joystick>();
  }
  Joystick* stick = nullptr;
};

TEST_F(JoystickTest, FollowsTheFingerWithinItsRadius) {
  world.input().setPointer(true, {640, 200});
  world.step(kFrame);
  // A drag of 45 reads as 0.5, so full deflection is at 90. The press was 30 off the area's centre
  // in y, yet vertical stays 0: deflection counts from where the finger landed.
  world.input().movePointer({640 + 45, 200});
  world.step(kFrame);
  EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-4f);
  EXPECT_NEAR(stick->vertical(), 0.0f, 1e-4f);
  world.input().movePointer({640, 200 - 500});
  world.step(kFrame);
  EXPECT_NEAR(stick->vertical(), -1.0f, 1e-4f) << "clamped to the radius";
  world.input().setPointer(false, {640, -300});
  world.step(kFrame);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->horizontal(), 0.0f);
}

TEST_F(JoystickTest, APressOnAButtonInsideTheAreaIsNotTheStick) {
  int clicks = 0;
  button("upgrade", {640, 110}, &clicks);  // inside the stick's area
  world.input().setPointer(true, {640, 110});
  world.step(kFrame);
  // Still on the button, but 60 away from the press, which would read as about 0.67 if the stick
  // had taken it.
  world.input().movePointer({700, 110});
  world.step(kFrame);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->horizontal(), 0.0f);
}

}  // namespace
