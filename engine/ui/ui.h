// User-interface data: screen-space rectangles in pixels (origin bottom-left),
// images, texts, buttons and canvas groups, drawn by the render backend and
// hit-tested by the UiSystem. A UI object is an object with a RectTransform
// below an object with a Canvas.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/events/channel.h"
#include "engine/scene/component.h"

namespace eng {

// The root of a screen-space UI. Canvases draw in order of `sortOrder`, then
// hierarchy order; later ones are on top.
class Canvas : public Component {
 public:
  int sortOrder = 0;
};

// Placement of a UI object relative to its parent's rectangle (or the screen):
// anchors are fractions of the parent rectangle, the pivot a fraction of the
// own one; with anchorMin == anchorMax the size is `size` pixels. The object's
// localScale scales the rectangle about the pivot (a scale tween of 0 hides
// it), and with it everything it holds: a child's size and offset are pixels
// of its parent's unscaled rectangle.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 size{100.0f, 100.0f};  // added to the anchored span when anchors differ

  // Rectangle on screen in pixels, including the scales of the chain.
  Rect screenRect() const;

 private:
  struct Placed {
    Rect rect;
    Vec2 scale;  // the scales of the chain, this one's included
  };
  Placed placed() const;

 public:
  // Convenience for builders.
  RectTransform& place(Vec2 anchor, Vec2 position, Vec2 sizePx) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    size = sizePx;
    return *this;
  }
  RectTransform& stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    size = {0, 0};
    return *this;
  }
};

class Image : public Component {
 public:
  Color color;
  std::string sprite;          // a picture by name; empty: a plain rectangle
  float cornerRadius = 16.0f;  // pixels; rounded, child-friendly shapes
  bool raycastTarget = true;   // takes pointer presses (and blocks what lies below)
};

enum class TextAlign { Left, Center, Right };

// Text on a UI rectangle.
class Text : public Component {
 public:
  std::string text;
  float fontSize = 32.0f;
  Color color = Color::rgb(0x333333);
  TextAlign align = TextAlign::Center;
  // Lines break between words to fit the rectangle's width (a sentence in
  // any language); without, the text stays on its lines. Either way the
  // window shrinks what still does not fit, never cutting it off.
  bool wrap = false;
  // Width the text needs at its font size on one line (an estimate headless).
  float preferredWidth() const;
};

// A label in the world (counters over building sites, price tags in 3D).
class TextLabel : public Component {
 public:
  std::string text;
  float fontSize = 4.0f;  // world units of line height
  Color color = Color::rgb(0x333333);
  bool faceCamera = true;
  float preferredWidth() const;
};

// A clickable UI element. Clicks come from a press and release over it (or
// from click(), which scripted play uses); nothing happens while it is not
// interactable or its object is inactive.
class Button : public Component {
 public:
  // Every accepted click of any button, with the button's object, before
  // its own listeners run (the shell's press sound listens).
  static inline Channel<GameObject*> OnClicked{"Button.OnClicked"};

  bool interactable = true;
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  // True when the click reached the listeners.
  bool click();
  bool canClick() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

// Alpha and interactivity of a UI subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Product of the alphas of the CanvasGroups above (and on) an object.
float effectiveAlpha(const class GameObject& o);

}  // namespace eng
