/*
 * Answers scene events with clips on two audio sources. Building and upgrade sounds share the main
 * source, so each sets its clip before playing; the collectible source plays whatever clip it
 * already holds.
 */
#include "games/construction/construct_sound_manager.h"

#include "games/construction/building_manager.h"
#include "games/construction/collectible.h"
#include "games/construction/food_stock.h"

namespace construction {

void ConstructSoundManager::playOn(eng::AudioSource* source, const std::string& clip) {
  if (!source) return;
  source->clip = clip;
  source->play();
}

void ConstructSoundManager::onEnable() {
  // Without this test a second enable would join the channels again and each event would be
  // handled twice, since nothing here clears the list on disable.
  if (joined) return;  // joined for the component's life
  joined = true;
  subscriptions.push_back(join(BuildingManager::OnBuildingHitSound, [this](bool on) {
    eng::AudioSource* source = audioSource.get();
    if (!source) return;
    source->clip = buildingHitClip;
    if (on)
      source->play();
    else
      source->stop();
  }));
  subscriptions.push_back(join(BuildingManager::OnBuildingCompleted,
                               [this](eng::GameObject&) { playOn(audioSource.get(), buildingCompletedClip); }));
  subscriptions.push_back(join(CollectibleBase::OnCollectibleHitPlayer, [this](eng::GameObject&) {
    if (eng::AudioSource* source = audioSourceCollectible.get()) source->play();
  }));
  subscriptions.push_back(join(FoodPopUp::OnFoodUpgraded, [this](int) { playOn(audioSource.get(), upgradeClip); }));
}

}  // namespace construction
