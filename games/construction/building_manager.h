// A building site. The character walks onto it carrying wood, stone and iron;
// a delivery visit takes the camera to a fixed view of the site, moves the
// carried materials into the building one unit every 0.07 s, raises the
// building's fill ("_Manualfill" of its material) and the roof marker with
// each unit and, once every need is met, clears the site, pops in the
// surroundings, pays the coin reward and marks the building finished for good.
// A contact while a visit runs starts nothing (whatever the take-overs did).
//
// Progress lives only in the saved-state store, under the building's own keys
// (prefix + buildingIndex in decimal): "isCompleted" (int), "woodCollected",
// "stoneCollected", "ironCollected" and "shader" (floats). Nothing is kept in
// memory, so a visit cut off at any moment (the home button, the app killed)
// keeps every unit delivered so far. Saved amounts are read as the nearest
// sound ones (counts 0 to their need, the fill 0 to shaderMaxValue), and a
// site finishes once every count reaches or passes its need.
//
// Children of the site, by index: 0 building (the body with the fill
// material), 1 constructFieldObjects (sunk away when finished), 2 roofObject
// (shown during visits, at the fill height), 3 environment (hidden props that
// pop in when finished), 4 texts (counter labels: wood at child 1 of child 1,
// iron at child 1 of child 2, stone at child 1 of child 3).
#pragma once

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "games/construction/building_model.h"
#include "games/construction/collidable_construct.h"

namespace construction {

class BuildingManager : public eng::Component, public ICollidableConstruct {
 public:
  // (character, material kind 0 wood / 1 stone / 2 iron), once per unit delivered.
  static inline eng::Channel<eng::GameObject&, int> OnCollectibleHitBuilding{
      "BuildingManager.OnCollectibleHitBuilding"};
  // True when a delivery visit starts, false when it ends (takes the character over).
  static inline eng::Channel<bool> OnBuildingHit{"BuildingManager.OnBuildingHit"};
  // True when a visit starts; false when the finishing sequence starts and again when the visit ends.
  static inline eng::Channel<bool> OnBuildingHitSound{"BuildingManager.OnBuildingHitSound"};
  // The site's building object, once, when the building is finished.
  static inline eng::Channel<eng::GameObject&> OnBuildingCompleted{"BuildingManager.OnBuildingCompleted"};

  static constexpr const char* kManualFill = eng::Material::kManualFill;
  static constexpr const char* kCameraName = "CM vcam1";
  // The fixed view of a site during a visit, relative to the site's position.
  static constexpr float kSiteViewHeight = 35.0f;
  static constexpr float kSiteViewBack = 43.0f;
  static constexpr float kSiteViewPitch = 20.0f;
  static constexpr float kDeliverySeconds = 0.07f;
  static constexpr float kFieldSinkDepth = 10.0f;
  static constexpr float kFieldSinkSeconds = 0.5f;
  static constexpr float kPopInGapSeconds = 0.1f;
  static constexpr float kPopInSeconds = 0.5f;
  static constexpr float kFinishedHoldSeconds = 1.5f;

  eng::ObjectRef roofObject;
  BuildingModel buildingModel;
  eng::ObjectRef building;
  eng::ObjectRef environment;
  eng::ObjectRef constructFieldObjects;
  eng::ObjectRef texts;
  eng::ObjectRef cameraObject;

  void Collide(eng::GameObject& playerObject) override;

  float GetWoodCollected() const;
  float GetStoneCollected() const;
  float GetIronCollected() const;
  float GetShaderValue() const;
  bool GetIsCompleted() const;
  // Each adds `value` to the stored amount and redraws; 0 creates the key and redraws.
  void SetWoodCollected(float value);
  void SetStoneCollected(float value);
  void SetIronCollected(float value);
  // Adds to the fill value and copies the new value into "_Manualfill".
  void SetShaderValue(float value);
  void SetIsCompleted(bool flag);

  // Whether a visit runs now (tests and scripts).
  bool visitRunning() const { return visiting; }

  // The counter text: the delivered amount in its shortest decimal form, "/", the need.
  static std::string counterText(float collected, int need);

 protected:
  void onStart() override;

 private:
  std::string key(const char* prefix) const;
  bool allDelivered() const;
  void deliver(eng::GameObject& playerObject, int kind);
  void ScaleObjects(size_t index);
  void refreshLabel(size_t textsChild, float collected, int need);
  void loadFinishedState();
  void detachCamera();
  void attachCamera(eng::GameObject* playerObject);
  eng::Routine TransferItems(eng::ObjectRef playerObject);
  bool visiting = false;
};

}  // namespace construction
