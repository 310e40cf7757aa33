/*
 * Keeps the last pick as a sprite name and a colour, which the three table channels write through
 * picked(), while onLateTick() alone decides whether the bubble shows. The two are apart because a
 * pick is announced while its visit is still open and isPlayerFull turns true only at the visit's
 * end. The name is not cleared after use, so the next pick overwrites it.
 */
#include "games/paint/carried_pick.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/paint/base_collision.h"
#include "games/paint/item_table.h"
#include "games/paint/paint_table.h"
#include "games/paint/spray_table.h"
#include "games/paint/sticker_table.h"
#include "games/paint/table_selection_data.h"

namespace paint {

namespace {
constexpr size_t kStickerPictureChild = 3;  // a sticker card's picture
}  // namespace

void CarriedPick::onStart() {
  subscriptions.push_back(join(PaintTable::OnPaintBoxSelected, [this](eng::GameObject& pot) {
    picked(kPaintPicture, itemColor(pot.getComponent<eng::MeshRenderer>()));
  }));
  subscriptions.push_back(join(SprayTable::OnSprayBoxSelected, [this](eng::GameObject& can) {
    picked(kSprayPicture, itemColor(can.getComponent<eng::MeshRenderer>()));
  }));
  subscriptions.push_back(join(StickerTable::OnStickerSelected, [this](eng::GameObject& card) {
    const eng::GameObject* art = card.child(kStickerPictureChild);
    const auto* s = art ? art->getComponent<eng::SpriteRenderer>() : nullptr;
    // A card without the picture child or its renderer yields an empty name, which onLateTick()
    // treats as nothing to show.
    picked(s ? s->sprite : std::string{}, eng::Color{});
  }));
  subscriptions.push_back(join(BaseCollision::OnGlobalCollisionEnter, [this](bool on) { visiting = on; }));
  if (eng::GameObject* b = bubble.get()) b->setActive(false);
}

void CarriedPick::picked(const std::string& pictureName, eng::Color color) {
  // Stored before the picture is looked up, so carried() is right even without a picture object.
  sprite = pictureName;
  tint = color;
  if (eng::GameObject* p = picture.get())
    if (auto* s = p->getComponent<eng::SpriteRenderer>()) {
      s->sprite = sprite;
      s->color = tint;
    }
}

void CarriedPick::onLateTick() {
  eng::GameObject* b = bubble.get();
  if (!b) return;
  const bool carrying = TableSelectionData::of(world()).isPlayerFull && !sprite.empty();
  const eng::GameObject* who = carrier.get();
  const bool show = carrying && !visiting && who;
  if (b->activeSelf() != show) b->setActive(show);
  if (show) b->transform().setPosition(who->transform().position() + eng::Vec3{0.0f, height, 0.0f});
}

}  // namespace paint
