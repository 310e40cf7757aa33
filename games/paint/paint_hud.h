// The paint game's piece of the persistent HUD: the photo button
// ("takePhotoButton", made by the menu) gets its two little pictures
// (child 0 a flash, child 1 a coin: a photo pays) and the TakePhoto
// component that answers it.
#pragma once

#include "shell/scenes.h"

namespace paint {

void buildPaintHud(const shell::Hud& hud);

}  // namespace paint
