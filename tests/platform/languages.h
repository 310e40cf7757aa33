// The parents' languages in tests: those the game ships (po/LINGUAS), and a
// language chosen for one test only (the language is the process's).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/texts.h"

namespace platform::testing {

// The languages of po/LINGUAS, as the build compiles them.
inline std::vector<std::string> shippedLanguages() {
  std::ifstream file(std::filesystem::path(KIVORA_SOURCE_DIR) / "po" / "LINGUAS");
  std::vector<std::string> out;
  for (std::string word; file >> word;)
    if (!word.starts_with("#")) out.push_back(word);
  return out;
}

// The parents' texts in `language`, read by our own reader from the build's
// catalogs, while this object lives; English afterwards. "en" is English.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(const std::string& language) {
    chosen = language == "en" ? (useSourceLanguage(), true) : useLanguages({language});
  }
  ~ScopedLanguage() { useSourceLanguage(); }
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  bool chosen = false;  // false: no catalog for it in the build (texts are English)
};

}  // namespace platform::testing
