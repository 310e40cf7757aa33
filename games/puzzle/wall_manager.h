// The three temporary walls that hold the falling pieces in one heap: when
// the scene starts they stand for kWallSeconds, then they are destroyed and
// the heap spreads out.
#pragma once

#include "engine/scene/component.h"

namespace puzzle {

class WallManager : public eng::Component {
 public:
  static constexpr float kWallSeconds = 1.0f;

  eng::ObjectRef upWall;
  eng::ObjectRef frontWall;
  eng::ObjectRef backWall;

 protected:
  void onStart() override { startRoutine(DestroyWalls()); }

 private:
  eng::Routine DestroyWalls();
};

}  // namespace puzzle
