/*
 * Keeps settings in the store under a prefix followed by a scrambled name, where the scramble
 * depends on a random number held in the same store. Every protected read or write goes through
 * storeKey(), which calls getHash(), so the first use of any setting may itself write to the
 * store. Integers are encoded and checked on reading, while strings are stored as given.
 */
#include "kit/pref_manager.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/assert.h"
#include "engine/store/store.h"

namespace kit {

PrefManager::PrefManager(eng::Store& store, PrefSettings settings) : store_(store), settings_(std::move(settings)) {
  // The empty test comes first because it guards the [0]. The cast is needed because std::isalnum
  // is undefined for negative char values.
  KV_ASSERT(!settings_.keyPrefix.empty() && !std::isalnum(static_cast<unsigned char>(settings_.keyPrefix[0])),
            "the protected key prefix must start with a character that game keys never start with, such as '~'");
  KV_ASSERT(settings_.hashKey.size() == 4 && settings_.hashKey.find('Z') != std::string::npos,
            "the hash key must be four capital letters with a Z, so no scrambled name equals it");
  // A minimum of 0 or more also keeps -1 out of the range, leaving it free to mean "not yet known"
  // in hashValue_.
  KV_ASSERT(settings_.hashMin >= 0 && settings_.hashMin <= settings_.hashMax, "the hash range must not be empty");
}

int32_t PrefManager::getHash() {
  if (hashValue_ != -1) return hashValue_;
  const std::string key = hashStoreKey();
  if (store_.hasKey(key)) {
    const std::optional<int32_t> stored = Misc::DecodeID(store_.getString(key), settings_.codec);
    // A number that decodes but lies outside the range is treated like a damaged one: with the
    // default 11 to 99, a stored 5 leads to a new draw.
    if (stored && *stored >= settings_.hashMin && *stored <= settings_.hashMax) {
      hashValue_ = *stored;
      return hashValue_;
    }
  }
  hashValue_ = Misc::getRandomBetween(settings_.hashMin, settings_.hashMax);
  store_.setString(key, Misc::EncodeID(hashValue_, settings_.codec));
  return hashValue_;
}

std::string PrefManager::storeKey(std::string_view what) {
  // The prefix is added after scrambling and stays readable, which lets deleteAll() and saveKey()
  // recognise protected keys without decoding them.
  return settings_.keyPrefix + Misc::encodeString(what, getHash(), settings_.codec);
}

void PrefManager::setPrefInt(std::string_view what, int32_t value) {
  store_.setString(storeKey(what), Misc::EncodeID(value, settings_.codec));
}

int32_t PrefManager::getPrefInt(std::string_view what, int32_t defaultValue) {
  const std::string key = storeKey(what);
  if (!store_.hasKey(key)) return defaultValue;
  return Misc::DecodeID(store_.getString(key), settings_.codec).value_or(defaultValue);
}

// Shares its key space with setPrefInt(): the same name used for both kinds is one entry, and the
// later write replaces the earlier.
void PrefManager::setPrefString(std::string_view what, std::string_view value) {
  store_.setString(storeKey(what), value);
}

std::string PrefManager::getPrefString(std::string_view what, std::string_view defaultValue) {
  const std::string key = storeKey(what);
  if (!store_.hasKey(key)) return std::string(defaultValue);
  return store_.getString(key);
}

void PrefManager::saveKey(std::string_view key, std::string_view value) {
  KV_ASSERT(key.substr(0, settings_.keyPrefix.size()) != settings_.keyPrefix,
            "saveKey writes plain keys; this one lies in the protected namespace, use setPrefString");
  store_.setString(key, value);
}

void PrefManager::deleteAll() {
  // Without this reset the cached number would stay in use, and getHash() would not draw and store
  // a new one.
  hashValue_ = -1;
  // The store has no transaction across keys. The per-install number goes
  // first: from that write on, every old setting is out of reach, so a kill
  // part-way leaves only unreachable leftovers (the next deleteAll takes
  // them), never a half-reset set of readable settings.
  store_.deleteKey(hashStoreKey());
  // The keys are copied out first, so nothing is deleted while the entries are being walked.
  std::vector<std::string> doomed;
  for (const auto& [key, value] : store_.entries())
    if (key.compare(0, settings_.keyPrefix.size(), settings_.keyPrefix) == 0) doomed.push_back(key);
  for (const std::string& key : doomed) store_.deleteKey(key);
}

}  // namespace kit
