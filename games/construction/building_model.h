// The numbers of one building (a data asset per building site, plain data).
#pragma once

#include <cstdint>

namespace construction {

struct BuildingModel {
  int32_t woodNeed = 0;  // units of each material the building needs; 0: not needed
  int32_t stoneNeed = 0;
  int32_t ironNeed = 0;
  int32_t buildingIndex = 0;    // written in decimal behind the building's saved-state keys
  int32_t coinReward = 0;       // coins paid once, when the building is finished
  float shaderMaxValue = 1.0f;  // the fill value reached when every need is delivered
};

}  // namespace construction
