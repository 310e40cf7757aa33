/*
 * Reads and writes strings of '0' and '1' in the store, one character per item, tolerating damaged
 * ones.
 */
#include "shell/saved_state.h"

namespace shell {

std::string readFlags(const eng::Store& store, std::string_view key, size_t length) {
  std::string flags = store.getString(key);
  flags.resize(length, '0');
  return flags;
}

bool flagIsSet(const eng::Store& store, std::string_view key, size_t index) {
  const std::string flags = store.getString(key);
  return index < flags.size() && flags[index] == '1';
}

void writeFlag(eng::Store& store, std::string_view key, size_t length, size_t index, bool value) {
  if (index >= length) return;
  std::string flags = readFlags(store, key, length);
  // Characters other than 0 and 1 are never written.
  for (char& c : flags)
    if (c != '0' && c != '1') c = '0';
  // With length 5 and index 2, a stored "1x" was padded to "1x000", cleaned to "10000" and now
  // becomes "10100".
  flags[index] = value ? '1' : '0';
  store.setString(key, flags);
}

}  // namespace shell
