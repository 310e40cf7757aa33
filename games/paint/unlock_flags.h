// The saved flag strings of the tables' unlockable items ("paintboxes",
// "sprayboxes", "stickers"): one character per item by item number, '0' free
// and any other character locked ('1' as written).
//
// Saved strings may be damaged (too short, too long, junk, a number under the
// key). They are read safely and mended as the clothes shop mends its strings:
// never read past their end; a position the string does not have takes the
// value of the first start (so a short string neither gives away nor takes
// away more than a new game has); a junk character still reads as locked, as
// it always did; characters beyond the item count are ignored. Whatever is
// written is the full length, of '0' and '1' only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace paint {

struct UnlockFlags {
  const char* key;       // "paintboxes"
  const char* defaults;  // the first start, one character per item: "00001111"

  size_t count() const { return std::string_view(defaults).size(); }
  // Writes the first start's string when the key is missing.
  void createIfMissing(eng::Store& store) const;
  // Whether item `index` is locked; an index beyond the items counts as locked.
  bool isLocked(const eng::Store& store, size_t index) const;
  // The mended string: full length, '0' free, '1' locked.
  std::string read(const eng::Store& store) const;
  // Frees item `index` and writes the mended string; nothing for an index
  // beyond the items.
  void unlock(eng::Store& store, size_t index) const;
};

// An item's number from its object name ("0" to "11"): decimal digits only.
std::optional<size_t> itemNumber(std::string_view name);

}  // namespace paint
