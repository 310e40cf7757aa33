// The park's pieces of the persistent HUD, added at the end of every menu
// build (shell::HudExtensions):
//   "Panel"/tapTiming   the tap-timing panel, hidden: child 0 "arrow" (moved
//                       by TapTiming), child 1 "tapBar" with its green
//                       "goodZone" (arrow local x -0.8 to 0.9 of its sweep
//                       from -2.5 to 2.5), child 2 "tapHand" (a finger: tap
//                       now); carries TapTiming
//   "Canvas_kv_game"/keyParticle   the key burst over the HUD (ParkParticleManager)
// Pictures, not words: the bar is read by its colours.
#pragma once

#include "shell/scenes.h"

namespace park {

void buildParkHud(const shell::Hud& hud);

}  // namespace park
