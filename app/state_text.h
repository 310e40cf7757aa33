// The saved state as text: for `kivora state`, `print state` and the
// comparisons of `expect`.
#pragma once

#include <string>

#include "engine/store/store.h"

namespace app {

// A stored value as `expect` compares it: an int in decimal, a float in the
// shortest form that reads back as the same float ("0.1", "20", "1e+20",
// "inf"), a string as it is.
std::string valueText(const eng::StoreValue& value);

// Every key with its value as one JSON object on one line, keys in the
// store's order: numbers for ints and floats (a float that is not finite as
// null, which JSON has instead), strings quoted and escaped so that any
// stored bytes give valid JSON.
std::string stateJson(const eng::Store& store);

}  // namespace app
