// The writes of the store's benchmarks: a game keeps a few dozen progress keys
// and rewrites them in turn as it goes.
#pragma once

#include <string>
#include <vector>

namespace bench {

inline constexpr int kProgressKeyCount = 64;

inline std::vector<std::string> progressKeys() {
  std::vector<std::string> keys;
  keys.reserve(kProgressKeyCount);
  for (int i = 0; i < kProgressKeyCount; ++i) keys.push_back("progress.level" + std::to_string(i) + ".stars");
  return keys;
}

}  // namespace bench
