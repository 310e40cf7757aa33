// The colours the game's pictures share: warm, saturated, friendly. The
// shell's pictures and each game's draw with them, so every picture belongs
// to one family.
#pragma once

#include "engine/core/math.h"

namespace shell::palette {

inline const eng::Color kInk = eng::Color::rgb(0x3d2b56);  // outline
inline const eng::Color kWhite = eng::Color::rgb(0xffffff);
inline const eng::Color kCream = eng::Color::rgb(0xfff3e0);
inline const eng::Color kGold = eng::Color::rgb(0xffc107);
inline const eng::Color kGoldDark = eng::Color::rgb(0xff9800);
inline const eng::Color kGoldLight = eng::Color::rgb(0xfff176);
inline const eng::Color kRed = eng::Color::rgb(0xef5350);
inline const eng::Color kPink = eng::Color::rgb(0xf06292);
inline const eng::Color kPinkLight = eng::Color::rgb(0xf8bbd0);
inline const eng::Color kBlue = eng::Color::rgb(0x42a5f5);
inline const eng::Color kSky = eng::Color::rgb(0x81d4fa);
inline const eng::Color kGreen = eng::Color::rgb(0x66bb6a);
inline const eng::Color kLeaf = eng::Color::rgb(0x43a047);
inline const eng::Color kPurple = eng::Color::rgb(0xab47bc);
inline const eng::Color kOrange = eng::Color::rgb(0xff7043);
inline const eng::Color kBrown = eng::Color::rgb(0x8d6e63);
inline const eng::Color kWood = eng::Color::rgb(0xd7a86e);
inline const eng::Color kGrey = eng::Color::rgb(0x90a4ae);
inline const eng::Color kDarkGrey = eng::Color::rgb(0x546e7a);
inline const eng::Color kSkin = eng::Color::rgb(0xffcc80);
inline const eng::Color kHair = eng::Color::rgb(0x6d4c41);

// A colour from its 0xRRGGBB code.
inline eng::Color hex(unsigned rgb, float alpha = 1.0f) { return eng::Color::rgb(rgb, alpha); }

}  // namespace shell::palette
