// The HUD's mute switch: a small round button showing a speaker ("icon/sound")
// or a crossed speaker ("icon/mute"); a press flips the world's mute switch
// (eng::AudioClips), and its picture follows the switch whoever flips it.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/builder.h"

namespace shell {

struct MuteButtonOptions {
  std::string name = "muteButton";
  eng::Vec2 anchor = eng::ui::kTopRight;
  eng::Vec2 position{-55.0f, -55.0f};
  eng::Vec2 size{80.0f, 80.0f};
  eng::Color color = eng::Color::rgb(0x7e57c2);
};

eng::GameObject& addMuteButton(eng::GameObject& parent, const MuteButtonOptions& options = {});

}  // namespace shell
