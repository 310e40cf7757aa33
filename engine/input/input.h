// Pointer and touch input of one world.
//
// Devices and scripts feed raw state (setPointer / setTouches) at any time;
// the world latches it once at the start of each frame, so game code sees a
// stable picture for the whole frame. Scripted play drives exactly the path a
// device drives.
//
// The primary pointer is the left mouse button or the first touch. Positions
// are pixels with the origin at the bottom-left. The axes "Mouse X" and
// "Mouse Y" are the pointer's movement this frame in pixels times
// kPointerAxisScale (0 on the frame a press begins, so a touch landing
// somewhere new does not count as movement).
//
// The back key (Escape on a desktop, the back button on a phone) is one edge
// per press: backPressed() is true for the one frame after it came.
//
// Blocking (a full-screen advert covers the game): while blocked the game
// side reads nothing at all, from the moment setBlocked(true) is called (so
// code later in the same frame sees nothing either): no press, hold, release,
// touch, movement or back key. A press in progress when the block begins is
// cancelled: no release is reported for it, also once the block has ended,
// until the pointer has come up. The device side keeps feeding as usual.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

inline constexpr float kPointerAxisScale = 0.1f;

struct Touch {
  int id = 0;
  Vec2 position{0.0f};
};

class Input {
 public:
  // --- device / script side ---
  void setPointer(bool down, Vec2 position);
  void movePointer(Vec2 position) { setPointer(raw_.down, position); }
  // Touches other than the primary pointer (multi-touch); the first entry, if
  // any, should match the primary pointer.
  void setTouches(std::vector<Touch> touches) { rawTouches_ = std::move(touches); }
  // The back key went down once.
  void pressBack() { ++raw_.backs; }
  void setBlocked(bool blocked);
  bool blocked() const { return blocked_; }

  // --- game side (stable for the frame) ---
  bool pointerPressed() const { return pressed_; }  // began this frame
  bool pointerHeld() const { return held_; }
  bool pointerReleased() const { return released_; }  // ended this frame
  Vec2 pointerPosition() const { return position_; }
  Vec2 pointerDelta() const { return delta_; }
  float axis(std::string_view name) const;  // "Mouse X", "Mouse Y"; 0 for any other
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Touch touch(int index) const;
  bool backPressed() const { return back_; }

  // Called by the world at the start of a frame.
  void latch();

 private:
  struct Raw {
    bool down = false;
    Vec2 position{0.0f};
    int presses = 0;   // press edges since the last latch
    int releases = 0;  // release edges since the last latch
    int backs = 0;     // back key presses since the last latch
  } raw_;
  std::vector<Touch> rawTouches_;

  void clearGameSide();

  bool pressed_ = false, held_ = false, released_ = false, back_ = false;
  bool blocked_ = false;
  bool cancelled_ = false;  // a press the block swallowed is still down
  Vec2 position_{0.0f}, delta_{0.0f}, lastPosition_{0.0f};
  std::vector<Touch> touches_;
};

}  // namespace eng
