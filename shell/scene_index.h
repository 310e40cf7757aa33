// Build indices of the game's scenes: the only place scenes are numbered.
#pragma once

namespace shell::scene {
inline constexpr int boot = 0;
inline constexpr int mainMenu = 1;
inline constexpr int paint = 2;
inline constexpr int park = 3;
inline constexpr int runner = 4;
inline constexpr int puzzle = 5;
inline constexpr int construction = 6;
inline constexpr int decoration = 7;
}  // namespace shell::scene
