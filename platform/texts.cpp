#include "platform/texts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "platform/mo_catalog.h"

#if KIVORA_HAVE_LIBINTL
#include <libintl.h>
#include <locale.h>
#endif

// From the build (platform/CMakeLists.txt): where the catalogs lie seen from
// the executable's folder, the same in the build tree and in an install.
#ifndef KIVORA_LOCALE_DIR_FROM_EXE
#error "KIVORA_LOCALE_DIR_FROM_EXE must name the catalogs' folder relative to the executable's"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define KIVORA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVORA_LEAK_CHECKED 1
#endif
#endif

#ifdef KIVORA_LEAK_CHECKED
// glibc's newlocale() keeps a copy of LOCPATH that it never frees, and the
// libraries the game loads call it before main (p11-kit, through libcurl).
// With LOCPATH set, as the tests of a German locale set it, the leak checker
// of a sanitizer build would blame the game for the C library's copy (whose
// stack, unwound fast, ends in the C library's argz_add_sep: the game never
// calls it).
extern "C" const char* __lsan_default_suppressions() { return "leak:__newlocale\nleak:argz_add_sep\n"; }
#endif

namespace platform {

namespace {

constexpr char kContextSeparator = '\4';  // between a context and its text, in a catalog's keys
constexpr std::size_t kMaxLanguageName = 64;

enum class Backend { Source, Libintl, Reader };

struct TextState {
  Backend backend = Backend::Source;
  const MoCatalog* catalog = nullptr;
  // Every catalog ever loaded: texts handed out earlier point into them.
  std::vector<std::unique_ptr<MoCatalog>> loaded;
};

TextState& state() {
  static TextState s;
  return s;
}

std::string contextKey(const char* context, const char* english) {
  std::string key(context);
  key += kContextSeparator;
  key += english;
  return key;
}

// A language name from the environment or a browser becomes part of a path:
// only what language names are made of ("de_DE.UTF-8@euro", "pt-BR") passes.
bool isLanguageName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxLanguageName && name.front() != '.' &&
         std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == '@'; });
}

bool isEnglish(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.") ||
         (name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'e' &&
          std::tolower(static_cast<unsigned char>(name[1])) == 'n' &&
          (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.' || name[2] == '@'));
}

// The folders to look in for one name, most particular first:
// "de_DE.UTF-8@euro" -> de_DE@euro, de@euro, de_DE, de; "pt-BR" -> pt_BR, pt.
std::vector<std::string> candidateFolders(std::string name) {
  std::replace(name.begin(), name.end(), '-', '_');
  std::string modifier;
  if (const std::size_t at = name.find('@'); at != std::string::npos) {
    modifier = name.substr(at);
    name.erase(at);
  }
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  const std::string language = name.substr(0, name.find('_'));
  std::vector<std::string> out;
  const auto add = [&out](std::string folder) {
    if (!folder.empty() && folder.front() != '_' && std::find(out.begin(), out.end(), folder) == out.end())
      out.push_back(std::move(folder));
  };
  if (!modifier.empty()) {
    add(name + modifier);
    add(language + modifier);
  }
  add(name);
  add(language);
  return out;
}

std::string executableFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc (the browser) the folder is the working directory's.
  return ec ? std::string(".") : exe.parent_path().string();
}

#if KIVORA_HAVE_LIBINTL
// "Language: de" from a catalog header.
std::string headerLanguage(std::string_view header) {
  constexpr std::string_view kField = "Language:";
  for (std::size_t at = header.find(kField); at != std::string_view::npos; at = header.find(kField, at + 1)) {
    if (at != 0 && header[at - 1] != '\n') continue;
    std::string_view value = header.substr(at + kField.size());
    value = value.substr(0, value.find('\n'));
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
    return std::string(value);
  }
  return {};
}
#endif

}  // namespace

const char* tr(const char* english) {
  const TextState& s = state();
  if (s.backend == Backend::Reader) {
    const char* found = s.catalog->find(english);
    return found ? found : english;
  }
#if KIVORA_HAVE_LIBINTL
  if (s.backend == Backend::Libintl) return dgettext(kTextDomain, english);
#endif
  return english;
}

const char* trContext(const char* context, const char* english) {
  const TextState& s = state();
  if (s.backend == Backend::Source) return english;
  const std::string key = contextKey(context, english);
  const char* found = nullptr;
  if (s.backend == Backend::Reader) found = s.catalog->find(key);
#if KIVORA_HAVE_LIBINTL
  // gettext hands back the key itself when it has no translation.
  if (s.backend == Backend::Libintl)
    if (const char* t = dgettext(kTextDomain, key.c_str()); t != key.c_str()) found = t;
#endif
  return found ? found : english;
}

const char* trPlural(const char* one, const char* other, unsigned long n) {
  const TextState& s = state();
  if (s.backend == Backend::Reader)
    if (const char* found = s.catalog->findPlural(one, n)) return found;
#if KIVORA_HAVE_LIBINTL
  if (s.backend == Backend::Libintl) return dngettext(kTextDomain, one, other, n);
#endif
  return n == 1 ? one : other;
}

std::string formatText(std::string_view format, std::initializer_list<std::string_view> args) {
  const auto arg = [&args](std::size_t index) {
    return index < args.size() ? *(args.begin() + index) : std::string_view();
  };
  std::string out;
  out.reserve(format.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    std::size_t at = i + 1;
    if (at < format.size() && format[at] == '%') {
      out += '%';
      i = at;
      continue;
    }
    // "%2$s": the argument by its number.
    std::size_t position = 0;
    std::size_t digits = at;
    while (digits < format.size() && std::isdigit(static_cast<unsigned char>(format[digits])) && position < 100)
      position = position * 10 + static_cast<std::size_t>(format[digits++] - '0');
    const bool numbered = digits > at && digits < format.size() && format[digits] == '$' && position > 0;
    if (numbered) at = digits + 1;
    if (at < format.size() && (format[at] == 's' || format[at] == 'd' || format[at] == 'u')) {
      out += arg(numbered ? position - 1 : next++);
      i = at;
      continue;
    }
    out += '%';  // not one of ours: kept as written
  }
  return out;
}

void useSourceLanguage() {
  TextState& s = state();
  s.backend = Backend::Source;
  s.catalog = nullptr;
}

bool useLanguages(const std::vector<std::string>& preferred, const std::string& folder) {
  useSourceLanguage();
  for (const std::string& name : preferred) {
    if (!isLanguageName(name)) continue;
    if (isEnglish(name)) return false;
    for (const std::string& candidate : candidateFolders(name)) {
      const std::filesystem::path file =
          std::filesystem::path(folder) / candidate / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo");
      std::unique_ptr<MoCatalog> catalog = MoCatalog::load(file.string());
      if (!catalog) continue;  // none, or damaged: the next preference
      TextState& s = state();
      s.catalog = catalog.get();
      s.loaded.push_back(std::move(catalog));
      s.backend = Backend::Reader;
      return true;
    }
  }
  return false;
}

bool useLanguages(const std::vector<std::string>& preferred) { return useLanguages(preferred, localeDir()); }

void useSystemLanguage() {
#if KIVORA_HAVE_LIBINTL
  useSourceLanguage();
  // Only the messages' category: numbers, the character classes and the
  // collation stay C's, so no parser of ours reads "0,5" for 0.5.
  setlocale(LC_MESSAGES, "");
  const std::string folder = localeDir();
  bindtextdomain(kTextDomain, folder.c_str());
  // Our catalogs are UTF-8 and so is everything we print and draw, whatever
  // the locale's character set (C's would turn every umlaut into '?').
  bind_textdomain_codeset(kTextDomain, "UTF-8");
  state().backend = Backend::Libintl;
#else
  useLanguages(languagesFromEnvironment());
#endif
}

std::string textLanguage() {
  const TextState& s = state();
  if (s.backend == Backend::Reader) return s.catalog->language();
#if KIVORA_HAVE_LIBINTL
  // The catalog's header is the translation of the empty text.
  if (s.backend == Backend::Libintl) return headerLanguage(dgettext(kTextDomain, ""));
#endif
  return {};
}

std::vector<std::string> languagesFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  const auto value = [&getenv](const char* name) {
    const char* v = getenv(name);
    return std::string(v ? v : "");
  };
  std::string locale = value("LC_ALL");
  if (locale.empty()) locale = value("LC_MESSAGES");
  if (locale.empty()) locale = value("LANG");
  // gettext ignores LANGUAGE under the C locale (POSIX fixes its messages).
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::vector<std::string> out;
  const std::string list = value("LANGUAGE");
  for (std::size_t at = 0; at < list.size();) {
    std::size_t end = list.find(':', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) out.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  if (out.empty()) out.push_back(locale);
  return out;
}

std::string localeDir() {
  return (std::filesystem::path(executableFolder()) / KIVORA_LOCALE_DIR_FROM_EXE).lexically_normal().string();
}

}  // namespace platform
