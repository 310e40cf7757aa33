// The HUD's mute switch: a small round button showing a speaker ("icon/sound")
// or a crossed speaker ("icon/mute"); a press flips the world's mute switch
// (eng::AudioClips), and its picture follows the switch whoever flips it.
//
// The switch is remembered under its own key ("Muted": 1 muted, 0 sound on),
// written by each press and read when the button is made (the menu's first
// build). Anything else stored there (a word, a float, another number) means
// sound on, and the next press writes a clean value.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/store/store.h"
#include "engine/ui/builder.h"

namespace shell {

namespace keys {
inline constexpr const char* muted = "Muted";
}  // namespace keys

struct MuteButtonOptions {
  std::string name = "muteButton";
  eng::Vec2 anchor = eng::ui::kTopRight;
  // Big enough for a small finger also where a portrait scene is shown
  // letterboxed in a 1280 x 720 window (48 px there).
  eng::Vec2 position{-62.0f, -62.0f};
  eng::Vec2 size{96.0f, 96.0f};
  eng::Color color = eng::Color::rgb(0x7e57c2);
};

eng::GameObject& addMuteButton(eng::GameObject& parent, const MuteButtonOptions& options = {});

// The saved switch: only a stored whole 1 mutes.
bool savedMuted(const eng::Store& store);

}  // namespace shell
