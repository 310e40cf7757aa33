#include "shell/mute_button.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace shell {

namespace {
const char* pictureFor(bool muted) { return muted ? "icon/mute" : "icon/sound"; }

// Keeps the button's picture in step with the switch.
class MuteButtonPicture : public eng::Component {
 protected:
  void onCreate() override { show(); }
  void onLateTick() override { show(); }

 private:
  void show() {
    if (auto* img = gameObject().getComponent<eng::Image>())
      img->sprite = pictureFor(eng::AudioClips::of(world()).muted());
  }
};
}  // namespace

// Only a stored whole 1 mutes: a damaged value must never leave a child
// wondering why the game is silent.
bool savedMuted(const eng::Store& store) { return store.getFloat(keys::muted) == 1.0f; }

eng::GameObject& addMuteButton(eng::GameObject& parent, const MuteButtonOptions& options) {
  eng::World& world = parent.world();
  eng::AudioClips::of(world).setMuted(savedMuted(world.store()));
  eng::GameObject& b = eng::ui::button(parent, options.name, options.anchor, options.position, options.size,
                                       options.color, pictureFor(eng::AudioClips::of(world).muted()));
  b.getComponent<eng::Image>()->cornerRadius = std::min(options.size.x, options.size.y) * 0.5f;
  b.addComponent<MuteButtonPicture>();
  b.getComponent<eng::Button>()->addListener([&world] {
    eng::AudioClips& clips = eng::AudioClips::of(world);
    clips.setMuted(!clips.muted());
    world.store().setInt(keys::muted, clips.muted() ? 1 : 0);
  });
  return b;
}

}  // namespace shell
