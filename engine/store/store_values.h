// Private to engine/store: the wrong-type read rules of store.h, shared by
// every Store so that the memory store and the save file read alike.
#pragma once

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

// A NaN cannot be kept in the save file (SQLite turns it into NULL), so every
// store keeps 0.0f instead; otherwise a value would change on the next start.
inline float storable(float value) { return std::isnan(value) ? 0.0f : value; }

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
