// The kivora command line:
//   kivora [settings flags]                     the game (headless: a tour)
//   kivora play SCRIPT [settings flags]         scripted play, see docs/scenarios.md
//   kivora state [settings flags]               the saved state as one JSON object
//   kivora --help
//   kivora --version                            "kivora (Kivora Kids) 1.0.4"
// Settings flags (--settings F, --save-file F, ...) are those of
// platform::settingsFromCommandLine and may stand anywhere.
//
// Exit codes: 0 done; 1 the script or the tour failed (or could not be read);
// 2 the command line or the settings are unusable: nothing was played and no
// save file was opened; 3 the save is open in another game (play and the game
// take the save's lock, platform/save_lock.h; state needs none).
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "app/frame_sink.h"

namespace app {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// The save is open in another game (one game per save): nothing was played.
inline constexpr int kExitAlreadyOpen = 3;

// `args` excludes the program name. `sink` (nullptr headless) draws frames.
int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err, FrameSink* sink = nullptr);

std::string usageText();
// The product name and version, one line.
std::string versionText();

}  // namespace app
