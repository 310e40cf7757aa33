/*
 * Flattens the canvases into a back-to-front list, walks it backwards to find what a press hits,
 * and turns press and release into button clicks. drawOrder() feeds hitTest(), and
 * processPointer() keeps the pressed button and the UI flag between frames.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/ui.h"

namespace eng {

namespace {
void collect(GameObject& o, std::vector<GameObject*>& out) {
  // An inactive object hides its whole subtree, whereas one without a RectTransform is merely left
  // out and its children are still visited.
  if (!o.activeInHierarchy()) return;
  if (o.getComponent<RectTransform>()) out.push_back(&o);
  for (GameObject* c : o.children()) collect(*c, out);
}

bool takesPresses(const GameObject& o) {
  if (auto* g = o.getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (auto* g = p->getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
  if (auto* img = o.getComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (auto* b = o.getComponent<Button>(); b && b->enabled()) return true;
  return false;
}
}  // namespace

std::vector<GameObject*> UiSystem::drawOrder(World& world) const {
  std::vector<std::pair<int, GameObject*>> canvases;
  for (Canvas* c : world.findComponents<Canvas>())
    if (c->enabled()) canvases.emplace_back(c->sortOrder, &c->gameObject());
  // A stable sort keeps canvases with equal sortOrder in the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<GameObject*> out;
  for (auto& [order, root] : canvases) {
    (void)order;
    for (GameObject* c : root->children()) collect(*c, out);
  }
  return out;
}

GameObject* UiSystem::hitTest(World& world, Vec2 pixel) const {
  const auto order = drawOrder(world);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = *it;
    if (!takesPresses(*o)) continue;
    if (o->getComponent<RectTransform>()->screenRect().contains(pixel)) return o;
  }
  return nullptr;
}

void UiSystem::processPointer(World& world) {
  const Input& in = world.input();
  if (in.pointerPressed()) {
    GameObject* hit = hitTest(world, in.pointerPosition());
    // Set for a hit on a plain image as well, so such a press is kept from the game even though no
    // button will be clicked.
    pressOnUi_ = hit != nullptr;
    pressed_ = ObjectRef();
    // Lets a press on a button's label or icon count for the button above it.
    for (GameObject* o = hit; o; o = o->parent())
      if (o->getComponent<Button>()) {
        pressed_ = o;
        break;
      }
  }
  if (in.pointerReleased()) {
    if (GameObject* o = pressed_.get()) {
      auto* button = o->getComponent<Button>();
      auto* rect = o->getComponent<RectTransform>();
      if (button && rect && rect->screenRect().contains(in.pointerPosition())) button->click();
    }
    pressed_ = ObjectRef();
  }
  // The flag outlives the release frame, so code that reacts to the release can still tell that
  // the press began on the UI.
  if (!in.pointerHeld() && !in.pointerReleased()) pressOnUi_ = false;
}

}  // namespace eng
