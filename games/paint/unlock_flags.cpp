/*
 * Treats the saved string as a patch over the defaults: read builds the mended flags, isLocked and
 * unlock both work from that result, and itemNumber turns object names into the indexes they take.
 */
#include "games/paint/unlock_flags.h"

#include <charconv>

namespace paint {

void UnlockFlags::createIfMissing(eng::Store& store) const {
  if (!store.hasKey(key)) store.setString(key, defaults);
}

std::string UnlockFlags::read(const eng::Store& store) const {
  const std::string saved = store.getString(key);
  std::string flags(defaults);
  // With defaults "00001111" and a saved "0x0", the result is "01001111": x reads as locked and
  // positions 3 to 7 keep their defaults.
  for (size_t i = 0; i < flags.size(); ++i)
    if (i < saved.size()) flags[i] = saved[i] == '0' ? '0' : '1';
  return flags;
}

bool UnlockFlags::isLocked(const eng::Store& store, size_t index) const {
  const std::string flags = read(store);
  return index >= flags.size() || flags[index] != '0';
}

void UnlockFlags::unlock(eng::Store& store, size_t index) const {
  std::string flags = read(store);
  if (index >= flags.size()) return;
  flags[index] = '0';
  store.setString(key, flags);
}

std::optional<size_t> itemNumber(std::string_view name) {
  size_t number = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, error] = std::from_chars(name.data(), end, number);
  if (name.empty() || error != std::errc{} || ptr != end) return std::nullopt;
  return number;
}

}  // namespace paint
