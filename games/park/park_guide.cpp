/*
 * A saved flag read at scene start decides whether the guide runs; after that the ride channel
 * only flips state, and each tick turns that state and the current positions into what is shown,
 * until the first false ends it.
 */
#include "games/park/park_guide.h"

#include <cmath>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "games/park/machine_base.h"

namespace park {

void ParkGuide::onStart() {
  guidingNow = world().store().getInt(kDoneKey) != 1;
  show(guidingNow);
  if (!guidingNow) {
    setEnabled(false);
    return;
  }
  rides = join(MachineBase::OnMachineCollisionEnter, [this](bool on) {
    riding = on;
    if (!on) finish();  // a ride has ended
  });
}

void ParkGuide::finish() {
  world().store().setInt(kDoneKey, 1);
  guidingNow = false;
  rides.reset();
  show(false);
  setEnabled(false);  // nothing more to tick
}

void ParkGuide::show(bool on) {
  for (eng::ObjectRef* o : {&arrow, &marker})
    if (eng::GameObject* g = o->get()) g->setActive(on);
}

void ParkGuide::onTick() {
  if (!guidingNow) return;
  eng::GameObject* t = target.get();
  eng::GameObject* w = walker.get();
  eng::GameObject* a = arrow.get();
  eng::GameObject* m = marker.get();
  if (!t || !w) return;
  eng::Vec3 goal = t->transform().position();
  // The collider's center is machine-local, so it is converted to world space; without a collider
  // the object's own position serves.
  if (const auto* trigger = t->getComponent<eng::BoxCollider>()) goal = t->transform().transformPoint(trigger->center);
  clock += world().time().deltaTime;
  // Swings from 0 up to bobHeight and back, never below: with the defaults 0 at clock 0, 0.5 at
  // 0.6 s, 0 again at 1.2 s.
  const float bob = bobHeight * 0.5f * (1.0f - std::cos(2.0f * eng::kPi * clock / bobSeconds));
  if (m) {
    m->setActive(!riding);
    m->transform().setPosition({goal.x, markerHeight + bob, goal.z});
  }
  if (!a) return;
  const eng::Vec3 from = w->transform().position();
  eng::Vec3 way{goal.x - from.x, 0.0f, goal.z - from.z};
  const float far = glm::length(way);
  a->setActive(!riding && far > nearEnough);
  // Leaving here also keeps a zero length out of the division below.
  if (far <= nearEnough) return;
  way /= far;
  // The arrow creeps forward and back along the way, as if to say "this way".
  a->transform().setPosition(eng::Vec3{from.x, arrowHeight, from.z} + way * (arrowAhead + bob));
  // Yaw that turns local +z onto the way: an offset of (12, 14) in x and z gives about 40.6
  // degrees.
  a->transform().setEulerAngles({0.0f, glm::degrees(std::atan2(way.x, way.z)), 0.0f});
}

}  // namespace park
