// Settings kept in the saved-state store under scrambled key names, with
// whole numbers in a self-checking text form, so that a casual look at the
// save file neither finds the keys nor can change a number unnoticed.
//
//   kit::PrefManager prefs(world.store());
//   prefs.setPrefInt("soundVolume", 7);
//   int32_t volume = prefs.getPrefInt("soundVolume", 10);  // 7
//
// Key names. A protected setting "what" is stored under
//   keyPrefix + Misc::encodeString(what, getHash())
// where getHash() is a per-install number drawn once at random and kept under
// keyPrefix + hashKey. The prefix starts with a character that no plain game
// key uses (game keys are camel-case words), so a protected key can never be
// a plain game key, whatever the scramble gives; and the hash key holds a
// "Z", which the scramble never writes, so no setting can land on it.
// saveKey() refuses plain keys inside the protected namespace.
//
// Trust. getPrefInt() gives the caller's default for a missing key and also
// for a text that is damaged, fails its check or is not a text at all: a
// tampered number is never read as a number. This is a scramble, not
// encryption: it keeps out a casual look, not someone who reads this code.
//
// Lifetime: holds a reference to the store, which must outlive it. The
// per-install number is cached on first use; use one PrefManager per store
// (a second one would keep its own cache after the first's deleteAll()).
// Every write is its own committed store write, durable when the call returns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/misc.h"

namespace eng {
class Store;
}

namespace kit {

struct PrefSettings {
  // Marks the protected keys. Must not be a letter or digit, so that no
  // camel-case game key starts with it.
  std::string keyPrefix = "~";
  // Where the per-install number lives (after the prefix): four capital
  // letters, one of them a Z (outside the scramble's letters A to Y).
  std::string hashKey = "KVHZ";
  // The range the per-install number is drawn from.
  int32_t hashMin = 11;
  int32_t hashMax = 99;
  CodecSettings codec;
};

class PrefManager {
 public:
  explicit PrefManager(eng::Store& store, PrefSettings settings = {});

  // The per-install number: read from the store, or drawn and stored on the
  // first run (and again when the stored one is damaged, which orphans the
  // settings written under the old one: they read as their defaults).
  int32_t getHash();

  void setPrefInt(std::string_view what, int32_t value);
  // `defaultValue` when the key is missing or its text does not pass its check.
  int32_t getPrefInt(std::string_view what, int32_t defaultValue);
  void setPrefString(std::string_view what, std::string_view value);
  // `defaultValue` when the key is missing.
  std::string getPrefString(std::string_view what, std::string_view defaultValue);

  // Stores a text under a plain key. A key inside the protected namespace is
  // a programmer's mistake.
  void saveKey(std::string_view key, std::string_view value);

  // Forgets the per-install number and removes every protected key; the
  // game's plain keys (its progress) stay. Settings written before can no
  // longer be found.
  void deleteAll();

  // The store key under which `what` is kept (tests, tools).
  std::string storeKey(std::string_view what);
  const PrefSettings& settings() const { return settings_; }

 private:
  std::string hashStoreKey() const { return settings_.keyPrefix + settings_.hashKey; }

  eng::Store& store_;
  PrefSettings settings_;
  int32_t hashValue_ = -1;  // -1: not yet known
};

}  // namespace kit
