// The sandbox: a game for the tests only, never built into kivora. It plugs
// in as a new game would, through its row of the game table and its entry in
// the CMake list of games (KIVORA_TEST_GAMES), so its tests show that the
// menu, the HUD, the offer popup and the scene registry read the table.
#pragma once

#include <string>

#include "engine/events/channel.h"
#include "engine/scene/world.h"
#include "shell/game_table.h"

namespace sandbox {

inline constexpr int kScene = 8;                           // the next build index after the game's own
inline constexpr const char* kBoardName = "sandboxBoard";  // its HUD piece

// Its offer channel and the reward channel of its one offer, "sandboxGold".
inline eng::Channel<std::string> OnPopUpOpened{"Sandbox.OnPopUpOpened"};
inline eng::Channel<> OnGoldVideoWatched{"Sandbox.OnGoldVideoWatched"};

// The sandbox's row, as its tests expect it.
const shell::GameRow& row();

// Adds the row to the world's game table, registers the scene, the offer
// channel and the HUD piece. Call before the world boots; twice is harmless.
void install(eng::World& world);

}  // namespace sandbox
