/*
 * Runs one construction site: it takes carried wood, stone and iron from the player, shows the
 * progress and finishes the building once every need is met. Progress lives in the world's store
 * under keys ending in the building index, and the getters clamp whatever they read, so display,
 * delivery and completion work from the same bounded amounts. A contact enters through Collide,
 * which starts the TransferItems routine; that takes over the camera, calls deliver once per item,
 * plays the finishing sequence when nothing is left to bring, and hands the camera back. onStart
 * must have resolved the child references before the counters and the fill can be shown.
 */
#include "games/construction/building_manager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "portable/charconv.h"
#include "shell/coin_manager.h"
#include "shell/ui_manager.h"

namespace construction {

namespace {
// Children of the site and of its `texts` group, by index.
constexpr size_t kBuildingChild = 0;
constexpr size_t kFieldObjectsChild = 1;
constexpr size_t kRoofChild = 2;
constexpr size_t kEnvironmentChild = 3;
constexpr size_t kTextsChild = 4;
// The counters are ordered wood, iron, stone here, while Kind runs wood, stone, iron, so a Kind
// value cannot serve as a counter index.
constexpr size_t kWoodCounter = 1;
constexpr size_t kIronCounter = 2;
constexpr size_t kStoneCounter = 3;
constexpr size_t kCounterLabel = 1;

constexpr eng::Vec3 kPopInPunch{0.12f};
constexpr float kPopInPunchSeconds = 0.1f;
constexpr int kPopInPunchVibrato = 8;
constexpr float kPopInPunchElasticity = 0.6f;

// The values index the `needs` array in TransferItems and are passed to the listeners of
// OnCollectibleHitBuilding, so the order matters in both places.
enum Kind { kWood = 0, kStone = 1, kIron = 2 };

// A saved amount as the nearest one a delivery could have made, from 0 to
// `most`: a damaged value (negative, past the need, not a number) neither
// keeps a site from finishing nor swallows the units delivered to it.
float soundAmount(float saved, float most) {
  // std::clamp requires its lower bound not to exceed the upper one, so a negative need becomes 0
  // first. NaN needs its own test because it compares false with both bounds and would pass
  // through the clamp unchanged.
  const float top = std::max(most, 0.0f);
  if (std::isnan(saved)) return 0.0f;
  return std::clamp(saved, 0.0f, top);
}
}  // namespace

// Takes the converted characters only up to `end`; if the conversion fails, the amount shows as 0
// and the need still follows the slash.
std::string BuildingManager::counterText(float collected, int need) {
  std::array<char, 32> buffer{};
  auto [end, ec] = portable::toChars(buffer.data(), buffer.data() + buffer.size(), collected);
  std::string text = ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
  return text + "/" + std::to_string(need);
}

// Appends the index to the prefix, so building 3 keeps its wood under "woodCollected3". Two sites
// with the same index would share all their progress.
std::string BuildingManager::key(const char* prefix) const {
  return prefix + std::to_string(buildingModel.buildingIndex);
}

float BuildingManager::GetWoodCollected() const {
  return soundAmount(world().store().getFloat(key("woodCollected")), static_cast<float>(buildingModel.woodNeed));
}
float BuildingManager::GetStoneCollected() const {
  return soundAmount(world().store().getFloat(key("stoneCollected")), static_cast<float>(buildingModel.stoneNeed));
}
float BuildingManager::GetIronCollected() const {
  return soundAmount(world().store().getFloat(key("ironCollected")), static_cast<float>(buildingModel.ironNeed));
}
float BuildingManager::GetShaderValue() const {
  return soundAmount(world().store().getFloat(key("shader")), buildingModel.shaderMaxValue);
}
// Only a stored 1 counts as finished; any other number reads as unfinished.
bool BuildingManager::GetIsCompleted() const { return world().store().getInt(key("isCompleted")) == 1; }

void BuildingManager::refreshLabel(size_t textsChild, float collected, int need) {
  eng::GameObject* group = texts ? texts->child(textsChild) : nullptr;
  if (group) shell::setText(group->child(kCounterLabel), counterText(collected, need));
}

// Adds `value` to the stored amount rather than replacing it. The label reads the amount back
// through the getter, so with a need of 10, adding 1 to 10 stores 11 but still shows 10. Passing 0
// writes the clamped amount back and refreshes the label.
void BuildingManager::SetWoodCollected(float value) {
  eng::Store& store = world().store();
  store.setFloat(key("woodCollected"), GetWoodCollected() + value);
  refreshLabel(kWoodCounter, GetWoodCollected(), buildingModel.woodNeed);
}

void BuildingManager::SetStoneCollected(float value) {
  eng::Store& store = world().store();
  store.setFloat(key("stoneCollected"), GetStoneCollected() + value);
  refreshLabel(kStoneCounter, GetStoneCollected(), buildingModel.stoneNeed);
}

void BuildingManager::SetIronCollected(float value) {
  eng::Store& store = world().store();
  store.setFloat(key("ironCollected"), GetIronCollected() + value);
  refreshLabel(kIronCounter, GetIronCollected(), buildingModel.ironNeed);
}

// Adds to the fill like the material setters do, then gives the material the clamped total, not
// the increment.
void BuildingManager::SetShaderValue(float value) {
  eng::Store& store = world().store();
  store.setFloat(key("shader"), GetShaderValue() + value);
  if (eng::GameObject* body = building.get())
    if (auto* renderer = body->getComponent<eng::MeshRenderer>())
      if (eng::Material* material = renderer->material()) material->setFloat(kManualFill, GetShaderValue());
}

void BuildingManager::SetIsCompleted(bool flag) { world().store().setInt(key("isCompleted"), flag ? 1 : 0); }

void BuildingManager::onStart() {
  if (eng::GameObject* cam = world().findAnywhere(kCameraName)) cameraObject = cam;
  eng::GameObject& site = gameObject();
  building = site.child(kBuildingChild);
  constructFieldObjects = site.child(kFieldObjectsChild);
  environment = site.child(kEnvironmentChild);
  roofObject = site.child(kRoofChild);
  texts = site.child(kTextsChild);

  // From here on the references above are in use: adding 0 changes no sound amount, but it brings
  // the labels and the building's fill in line with the store.
  if (!world().store().hasKey(key("isCompleted"))) SetIsCompleted(false);
  SetWoodCollected(0);
  SetStoneCollected(0);
  SetIronCollected(0);
  SetShaderValue(0);
  loadFinishedState();
}

void BuildingManager::loadFinishedState() {
  if (!GetIsCompleted()) return;
  shell::setShown(roofObject, false);
  shell::setShown(texts, false);
  shell::setShown(constructFieldObjects, false);
  if (eng::GameObject* env = environment.get())
    for (eng::GameObject* prop : env->children()) prop->setActive(true);
}

// A material with a need of 0 counts as delivered, since its clamped amount is 0 as well.
bool BuildingManager::allDelivered() const {
  return GetWoodCollected() >= static_cast<float>(buildingModel.woodNeed) &&
         GetStoneCollected() >= static_cast<float>(buildingModel.stoneNeed) &&
         GetIronCollected() >= static_cast<float>(buildingModel.ironNeed);
}

void BuildingManager::Collide(eng::GameObject& playerObject) {
  // The take-over does not keep the character off the site for the whole
  // visit (a popup closed during it hands the joystick back), so a contact
  // during a visit must not start a second one beside it.
  if (visiting) return;
  shell::CoinManager* coins = shell::CoinManager::Instance;
  if (!coins) return;
  const BuildingModel& m = buildingModel;
  // A material is worth a visit only if the player carries some and the site still lacks some:
  // with 5 of 5 wood delivered, carrying more wood starts nothing.
  const bool wood = coins->GetWood() > 0 && m.woodNeed > 0 && GetWoodCollected() < static_cast<float>(m.woodNeed);
  const bool stone = coins->GetStone() > 0 && m.stoneNeed > 0 && GetStoneCollected() < static_cast<float>(m.stoneNeed);
  const bool iron = coins->GetIron() > 0 && m.ironNeed > 0 && GetIronCollected() < static_cast<float>(m.ironNeed);
  // A visit cut off during its finishing sequence (the home button) leaves
  // every need delivered but the building unfinished; no material test can
  // hold again, so such a site finishes on the next contact instead of
  // staying stuck for good.
  const bool unfinished = !GetIsCompleted() && m.woodNeed + m.stoneNeed + m.ironNeed > 0 && allDelivered();
  if (wood || stone || iron || unfinished) startRoutine(TransferItems(playerObject.ref()));
}

void BuildingManager::deliver(eng::GameObject& playerObject, int kind) {
  const BuildingModel& m = buildingModel;
  const int totalNeed = m.woodNeed + m.stoneNeed + m.ironNeed;
  // The fill, the site's count and the carried material move together: a kill
  // in between never loses an item or counts it twice.
  eng::StoreTransaction delivery(world().store());
  // Each item adds an equal share of the fill whatever its kind: with a maximum of 1 and needs of
  // 5, 3 and 2, about 0.1 per item.
  SetShaderValue(m.shaderMaxValue / static_cast<float>(totalNeed));
  if (eng::GameObject* roof = roofObject.get()) {
    const float height = building ? building->transform().localScale().y : 1.0f;
    eng::Vec3 p = roof->transform().localPosition();
    // The roof rises with the fill, scaled by the building's height: a fill of 0.5 on a building
    // with a local y scale of 4 puts it at local y 2.
    p.y = GetShaderValue() * height;
    roof->transform().setLocalPosition(p);
  }
  // Listeners run inside the transaction, when the fill has already advanced but the site's count
  // and the carried material have not.
  OnCollectibleHitBuilding.raise(playerObject, kind);
  shell::CoinManager* coins = shell::CoinManager::Instance;
  switch (kind) {
    case kWood:
      SetWoodCollected(1);
      if (coins) coins->SetWood(-1);
      break;
    case kStone:
      SetStoneCollected(1);
      if (coins) coins->SetStone(-1);
      break;
    default:
      SetIronCollected(1);
      if (coins) coins->SetIron(-1);
      break;
  }
}

void BuildingManager::detachCamera() {
  eng::GameObject* cam = cameraObject.get();
  if (!cam) return;
  if (auto* rig = cam->getComponent<eng::VirtualCamera>()) {
    rig->follow = eng::ObjectRef();
    rig->lookAt = eng::ObjectRef();
  }
  const eng::Vec3 site = transform().position();
  // The height is a world height and is not added to the site's own y; only x and z follow the
  // site.
  cam->transform().setPosition({site.x, kSiteViewHeight, site.z - kSiteViewBack});
  cam->transform().setEulerAngles({kSiteViewPitch, 0.0f, 0.0f});
}

// Restores only the rig's targets; the position and angles set by detachCamera are left as they
// are.
void BuildingManager::attachCamera(eng::GameObject* playerObject) {
  eng::GameObject* cam = cameraObject.get();
  if (!cam) return;
  if (auto* rig = cam->getComponent<eng::VirtualCamera>()) {
    rig->follow = playerObject;
    rig->lookAt = playerObject;
  }
}

void BuildingManager::ScaleObjects(size_t index) {
  eng::GameObject* env = environment.get();
  eng::GameObject* prop = env ? env->child(index) : nullptr;
  if (!prop) return;
  // The authored scale has to be read before it is zeroed, as it is the tween's end value. Zeroing
  // before activation keeps the prop from appearing at full size first.
  const eng::Vec3 authored = prop->transform().localScale();
  prop->transform().setLocalScale(eng::Vec3{0.0f});
  prop->setActive(true);
  eng::ObjectRef ref = prop;
  // The punch starts only after the scale tween has ended, so it takes the authored scale as its
  // start. The reference is looked up again because the prop may be gone by then.
  eng::tween::scaleTo(*prop, authored, kPopInSeconds).ease(eng::Ease::Linear).onComplete([ref] {
    if (eng::GameObject* p = ref.get())
      eng::tween::punchScale(*p, kPopInPunch, kPopInPunchSeconds, kPopInPunchVibrato, kPopInPunchElasticity);
  });
}

eng::Routine BuildingManager::TransferItems(eng::ObjectRef playerObject) {
  visiting = true;
  detachCamera();
  OnBuildingHit.raise(true);
  OnBuildingHitSound.raise(true);
  shell::setShown(roofObject, true);

  const BuildingModel& m = buildingModel;
  auto carrying = [](int kind) {
    shell::CoinManager* coins = shell::CoinManager::Instance;
    if (!coins) return false;
    return (kind == kWood ? coins->GetWood() : kind == kStone ? coins->GetStone() : coins->GetIron()) > 0;
  };
  auto delivered = [this](int kind) {
    return kind == kWood ? GetWoodCollected() : kind == kStone ? GetStoneCollected() : GetIronCollected();
  };
  const int needs[] = {m.woodNeed, m.stoneNeed, m.ironNeed};
  for (int kind : {kWood, kStone, kIron}) {
    // Every condition is tested again after each wait, since the carried amounts and the store can
    // change while the routine is suspended.
    while (delivered(kind) < static_cast<float>(needs[kind]) && carrying(kind) && !GetIsCompleted()) {
      eng::GameObject* player = playerObject.get();
      // Leaves only the inner loop; the remaining kinds stop at the same test, and the routine
      // still goes on to its closing steps.
      if (!player) break;
      deliver(*player, kind);
      co_await eng::seconds(kDeliverySeconds);
    }
  }

  if (allDelivered() && !GetIsCompleted()) {
    OnBuildingHitSound.raise(false);
    shell::setShown(roofObject, false);
    shell::setShown(texts, false);
    if (eng::GameObject* field = constructFieldObjects.get())
      eng::tween::moveAxisTo(*field, 1, field->transform().position().y - kFieldSinkDepth, kFieldSinkSeconds);
    // Lasts as long as the sinking tween, so the props start to pop in when the field objects are
    // down.
    co_await eng::seconds(kFieldSinkSeconds);
    const size_t props = environment ? environment->childCount() : 0;
    for (size_t i = 0; i < props; ++i) {
      ScaleObjects(i);
      co_await eng::seconds(kPopInGapSeconds);
    }
    {
      eng::StoreTransaction finished(world().store());  // finished and paid together, never one without the other
      SetIsCompleted(true);
      if (shell::CoinManager* coins = shell::CoinManager::Instance) coins->SetCoin(m.coinReward);
    }
    // Raised after the transaction's scope has closed, so listeners already find the site marked
    // as completed.
    if (eng::GameObject* body = building.get()) OnBuildingCompleted.raise(*body);
    co_await eng::seconds(kFinishedHoldSeconds);
  }

  // The closing steps run for partial and finished visits alike; `visiting` is cleared last, so
  // listeners of these events cannot start another visit through Collide.
  shell::setShown(roofObject, false);
  OnBuildingHit.raise(false);
  OnBuildingHitSound.raise(false);
  attachCamera(playerObject.get());
  visiting = false;
}

}  // namespace construction
