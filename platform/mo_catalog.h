// One language's translated texts read from a GNU message catalog (the .mo
// file msgfmt writes): our own reader, for builds where libintl is missing or
// does not work (the web build: emscripten's gettext cannot read a catalog),
// and for tests, which choose a language without touching the process's
// locale. platform/texts.h is what the game calls; this is behind it.
//
// Only what msgfmt writes from our po/ files is read: UTF-8 catalogs of either
// byte order, with contexts ("context\4text") and plural forms; a file that is
// anything else, or whose tables point outside it, is refused whole.
//
// Lifetime: the texts handed out point into the catalog's own copy of the file
// and live as long as the catalog.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/plural_rule.h"

namespace platform {

class MoCatalog {
 public:
  // A catalog is far smaller; a larger file is not one of ours.
  static constexpr std::size_t kMaxBytes = 8u << 20;

  // nullptr when `bytes` is not a well-formed UTF-8 catalog; `error` (if
  // given) then says why, in one line.
  static std::unique_ptr<MoCatalog> parse(std::string bytes, std::string* error = nullptr);
  // The same for a file.
  static std::unique_ptr<MoCatalog> load(const std::string& path, std::string* error = nullptr);

  MoCatalog(const MoCatalog&) = delete;
  MoCatalog& operator=(const MoCatalog&) = delete;

  // The translation of `id` (its English, or "context\4English"), or nullptr
  // when the catalog has none. For an entry with plural forms: the first.
  const char* find(std::string_view id) const;
  // The form for n of the entry whose English singular is `id`, or nullptr.
  const char* findPlural(std::string_view id, unsigned long n) const;

  // The header's "Language:" ("de", "pt_BR"; "" when it names none).
  const std::string& language() const { return language_; }
  const PluralRule& pluralRule() const { return plural_; }
  std::size_t size() const { return entries_.size(); }

 private:
  MoCatalog() = default;

  struct Entry {
    std::string_view translation;  // every form, each ended by a NUL
  };
  std::string bytes_;
  std::unordered_map<std::string_view, Entry> entries_;  // keyed by the English singular
  PluralRule plural_;
  std::string language_;
};

}  // namespace platform
