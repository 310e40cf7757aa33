// Private to engine/store: the wrong-type read rules of store.h, shared by
// every Store so that the memory store and the save file read alike.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/store/store.h"

namespace eng::storevalues {

// No non-finite float is kept. A NaN cannot be kept in the save file
// (SQLite turns it into NULL), so every store keeps 0.0f instead; an
// infinity (an overflowed sum) is kept as the largest finite float of its
// sign: tools that read the save know no infinity (JSON has none), and a
// value read back must be one the game can add to.
inline float storable(float value) {
  constexpr float kMax = std::numeric_limits<float>::max();
  if (std::isnan(value)) return 0.0f;
  return std::clamp(value, -kMax, kMax);
}

inline int32_t truncateToInt(double value) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) return 0;
  // Compare before casting: an out-of-range cast is undefined behaviour.
  if (value >= static_cast<double>(kMax)) return kMax;
  if (value <= static_cast<double>(kMin)) return kMin;
  return static_cast<int32_t>(value);
}

inline int32_t readAsInt(const StoreValue& value) {
  return std::visit(
      [](const auto& v) -> int32_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t>)
          return v;
        else if constexpr (std::is_same_v<T, float>)
          return truncateToInt(v);
        else
          return 0;
      },
      value);
}

inline float readAsFloat(const StoreValue& value) {
  return std::visit(
      [](const auto& v) -> float {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
          return 0.0f;
        else
          return static_cast<float>(v);
      },
      value);
}

inline std::string readAsString(StoreValue&& value) {
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return {};
}

// The values a store keeps in memory, and reading one by the rules above (a
// missing key reads as 0, 0.0f or "").
using Values = std::map<std::string, StoreValue, std::less<>>;

inline int32_t intIn(const Values& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? 0 : readAsInt(it->second);
}

inline float floatIn(const Values& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? 0.0f : readAsFloat(it->second);
}

inline std::string stringIn(const Values& values, std::string_view key) {
  auto it = values.find(key);
  if (it == values.end()) return {};
  auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string();
}

}  // namespace eng::storevalues
