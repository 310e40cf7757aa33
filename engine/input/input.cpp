/*
 * Counts raw press and release edges between frames, then turns them into one picture per frame:
 * latch() reads and zeroes the counters, and the game-side getters return what it stored.
 * setBlocked() wipes that picture at once.
 */
#include "engine/input/input.h"

namespace eng {

void Input::setPointer(bool down, Vec2 position) {
  if (down && !raw_.down) ++raw_.presses;
  if (!down && raw_.down) ++raw_.releases;
  raw_.down = down;
  raw_.position = position;
}

float Input::axis(std::string_view name) const {
  if (name == "Mouse X") return delta_.x * kPointerAxisScale;
  if (name == "Mouse Y") return delta_.y * kPointerAxisScale;
  return 0.0f;
}

Touch Input::touch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

void Input::latch() {
  pressed_ = raw_.presses > 0;
  released_ = raw_.releases > 0;
  // A press and release between two frames still counts as held for this one.
  held_ = raw_.down || (pressed_ && released_);
  position_ = raw_.position;
  delta_ = pressed_ ? Vec2{0.0f} : position_ - lastPosition_;
  lastPosition_ = position_;
  raw_.presses = raw_.releases = 0;
  touches_ = rawTouches_;
  if (touches_.empty() && held_) touches_.push_back(Touch{0, position_});
  back_ = raw_.backs > 0;
  raw_.backs = 0;
  if (blocked_ || cancelled_) {
    // With the block over but the pointer still down, the wipe goes on. On the frame it comes up
    // this turns false, yet the wipe below still hides that release.
    cancelled_ = blocked_ || raw_.down;
    clearGameSide();
  }
}

void Input::setBlocked(bool blocked) {
  if (blocked && !blocked_) {
    cancelled_ = true;
    clearGameSide();
  }
  blocked_ = blocked;
}

void Input::clearGameSide() {
  pressed_ = held_ = released_ = back_ = false;
  delta_ = Vec2{0.0f};
  touches_.clear();
}

}  // namespace eng
