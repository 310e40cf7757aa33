/*
 * Keeps the values in one ordered map that lasts only as long as the object and never reaches a
 * disk: the setters all go through put, and the typed getters read the same map through the
 * storevalues helpers.
 */
#include <map>
#include <string>
#include <utility>

#include "engine/store/store.h"
#include "engine/store/store_values.h"

namespace eng {
namespace {

class MemoryStore final : public Store {
 public:
  bool hasKey(std::string_view key) const override { return values.find(key) != values.end(); }

  int32_t getInt(std::string_view key) const override { return storevalues::intIn(values, key); }
  float getFloat(std::string_view key) const override { return storevalues::floatIn(values, key); }
  std::string getString(std::string_view key) const override { return storevalues::stringIn(values, key); }

  void setInt(std::string_view key, int32_t value) override { put(key, value); }
  // Passes through the same storable call as the SQLite store's setFloat, so a float is held alike
  // in both.
  void setFloat(std::string_view key, float value) override { put(key, storevalues::storable(value)); }
  void setString(std::string_view key, std::string_view value) override { put(key, std::string(value)); }

  void deleteKey(std::string_view key) override {
    // Erasing by iterator needs no std::string built from the view; a missing key is left as a
    // no-op.
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
  }

  void deleteAll() override { values.clear(); }

  // A copy in key order, so later writes don't change it.
  std::vector<std::pair<std::string, StoreValue>> entries() const override { return {values.begin(), values.end()}; }

 private:
  // Replaces value and type together: setInt("a", 1) then setString("a", "x") leaves one entry, a
  // string. The key is copied only when new.
  void put(std::string_view key, StoreValue value) {
    auto it = values.find(key);
    if (it == values.end())
      values.emplace(std::string(key), std::move(value));
    else
      it->second = std::move(value);
  }

  // std::less<> compares bytes like memcmp, the order the save file's keys sort in.
  storevalues::Values values;
};

}  // namespace

std::unique_ptr<Store> makeMemoryStore() { return std::make_unique<MemoryStore>(); }

}  // namespace eng
