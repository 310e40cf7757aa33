// The texts a parent reads (the adult gate, the parents' panel, notices, the
// command line's help and messages), in the parent's language. The child's
// game has no words and never comes here.
//
// Every such text is written in English in the code and looked up by that
// English, gettext's way: the catalogs are po/<language>.po, built into
// share/locale/<language>/LC_MESSAGES/kivora.mo beside the executable's
// share/ folder (in the build tree and in an install alike). Mark texts with
// these functions only: the template (po/kivora.pot) is made from the calls.
//   label->text = tr("Music");
//   notice = formatText(tr("The old one was copied to %s"), {path});
//   prompt = formatText(trPlural("Hold for %s second", "Hold for %s seconds", n), {std::to_string(n)});
//
// Which language: useSystemLanguage() once at start (main), which follows the
// locale as gettext reads it (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG); or
// useLanguages() with a list of preferences (the browser's languages, a test).
// Until then, and where no catalog matches, texts are the English.
//
// The language is the process's, as the locale is: it is chosen before any
// game exists and the command line's help has no game. Choose it from one
// thread before others read texts. The pointers handed out live as long as the
// process (a catalog that is replaced is kept).
//
// Behind it: libintl's gettext on the desktop; our own catalog reader
// (platform/mo_catalog.h) where libintl is missing (the web build) and
// whenever useLanguages() chose.
#pragma once

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr const char* kTextDomain = "kivora";  // the catalogs' file name, kivora.mo

// The text in the chosen language, or `english` itself.
const char* tr(const char* english);
// The same for a text that reads alike in English but not in every language
// (a digit's word, a separator): `context` tells the translator which it is.
const char* trContext(const char* context, const char* english);
// The form for the number n: English has `one` for 1 and `other` for the rest;
// other languages have as many forms as they need.
const char* trPlural(const char* one, const char* other, unsigned long n);
// Marks a text for the template where it is written (a table of texts); it is
// translated where it is shown, with tr().
constexpr const char* trNoop(const char* english) { return english; }

// `format` with each %s replaced by the next of `args`, or %1$s, %2$s ... by
// the one it names (a translation may reorder them); %d takes an argument as
// %s does, and %% is one percent sign. Missing arguments are empty and any
// other directive stays as written: a damaged translation never reads past
// the arguments.
std::string formatText(std::string_view format, std::initializer_list<std::string_view> args);

// Follows the system's locale as gettext reads it. With libintl, gettext itself
// reads it (and a locale that is not installed means English, as for every
// program); without, the same variables are read here (languagesFromEnvironment).
void useSystemLanguage();
// The first of `preferred` that has a catalog in `folder` ("de_DE.UTF-8",
// "de-DE" and "de" all find de/). English ("en...", "C", "POSIX") stops the
// search. False, and English, when none has one.
bool useLanguages(const std::vector<std::string>& preferred, const std::string& folder);
bool useLanguages(const std::vector<std::string>& preferred);  // in localeDir()
// Back to the English source texts.
void useSourceLanguage();
// The language of the catalog in use ("de"), "" for English.
std::string textLanguage();

// The languages the environment asks for, in order, as gettext reads them:
// LANGUAGE's list (a colon between names) unless the locale is C or POSIX,
// else the first set of LC_ALL, LC_MESSAGES and LANG. Empty for English.
std::vector<std::string> languagesFromEnvironment(const std::function<const char*(const char*)>& getenv =
                                                      [](const char* name) -> const char* {
  return std::getenv(name);
});

// Where the catalogs are: share/locale seen from the executable's folder, as
// bundledAssetDir() finds share/kivora.
std::string localeDir();

}  // namespace platform
