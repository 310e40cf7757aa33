// Small helpers that scene builders use to lay out UI objects in pixels.
// Every helper creates one object named `name` under `parent` with a
// RectTransform placed at `pos` (pixels from the anchor point) with `size`.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/ui.h"

namespace eng::ui {

// Anchor points of the parent rectangle.
inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};

GameObject& canvas(World& world, const std::string& name, int sortOrder = 0, GameObject* parent = nullptr);
// A rectangle that fills its parent.
GameObject& fill(GameObject& parent, const std::string& name);
GameObject& node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
GameObject& image(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                  const std::string& sprite = "");
GameObject& text(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
                 float fontSize = 32.0f, Color color = Color::rgb(0x333333));
GameObject& button(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                   const std::string& sprite = "");

}  // namespace eng::ui
