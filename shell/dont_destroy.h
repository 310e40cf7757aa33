// Keeps the menu's root (HUD, shop, character) alive across scene loads. The
// first copy lives; a copy brought by reloading the menu destroys itself.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world_instance.h"

namespace shell {

class DontDestroy : public eng::Component {
 public:
  static inline eng::WorldInstance<DontDestroy> instance;  // the first copy, per world

 protected:
  void onCreate() override;
};

}  // namespace shell
