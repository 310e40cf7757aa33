#include "shell/scenes.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "shell/scene_index.h"

namespace shell {

namespace {
struct Extensions {
  std::vector<std::string> names;
  std::vector<HudExtensions::Builder> builders;
};
Extensions& extensions() {
  static Extensions list;
  return list;
}
}  // namespace

void HudExtensions::add(const std::string& name, Builder builder) {
  Extensions& e = extensions();
  for (size_t i = 0; i < e.names.size(); ++i)
    if (e.names[i] == name) {
      e.builders[i] = std::move(builder);
      return;
    }
  e.names.push_back(name);
  e.builders.push_back(std::move(builder));
}

const std::vector<HudExtensions::Builder>& HudExtensions::all() { return extensions().builders; }

void buildPlaceholderScene(eng::World& world) {
  eng::GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0, 8, -12});
  cam.transform().setEulerAngles({30, 0, 0});
  cam.addComponent<eng::Camera>();
  world.createObject("Directional Light").transform().setEulerAngles({50, -30, 0});
  eng::GameObject& ground = world.createObject("ground");
  ground.transform().setLocalScale({30, 0.1f, 30});
  ground.addComponent<eng::MeshRenderer>().setColor(eng::Color::rgb(0xa5d6a7));
}

void registerShellScenes(eng::World& world) {
  world.registerScene(scene::boot, buildBootScene);
  world.registerScene(scene::mainMenu, buildMenuScene);
  for (int index = scene::paint; index <= scene::decoration; ++index)
    if (!world.hasScene(index)) world.registerScene(index, buildPlaceholderScene);
}

}  // namespace shell
