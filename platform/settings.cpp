/*
 * Builds the program's Settings in layers: built-in defaults, then an optional settings file, then
 * command-line flags. A single table, settingFields, links each file key and flag to a kind of
 * value and to the member it fills, so parsing, checking, error wording and the usage text all
 * work from the same rows. File values and flag texts both become a TomlValue and pass through
 * assign(), which holds the range and form checks. Each layer starts from the result of the one
 * before, and the first refusal ends the work with a SettingsError instead of half-applied
 * settings.
 */
#include "platform/settings.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "platform/help_text.h"
#include "platform/read_file.h"
#include "platform/texts.h"
#include "platform/toml_reader.h"
#include "platform/url.h"
#include "portable/charconv.h"

// Both come from the build (platform/CMakeLists.txt): the project's version,
// and where the bundled files lie seen from the executable's folder, the same
// in the build tree and in an install, so the game never reaches back into
// the tree it was built in.
#ifndef KIVORA_VERSION_NAME
#error "KIVORA_VERSION_NAME must name the version (the build passes the project version)"
#endif
#ifndef KIVORA_ASSET_DIR_FROM_EXE
#error "KIVORA_ASSET_DIR_FROM_EXE must name the bundled files' folder relative to the executable's"
#endif

namespace platform {
namespace {

constexpr std::string_view analyticsFileName = "analytics.jsonl";
constexpr std::string_view remoteConfigFileName = "remote_config.json";
// Kept out of settingFields because it fills no member of Settings; the command-line parser and
// the usage text therefore each handle it on their own.
constexpr std::string_view settingsFileFlag = "--settings";
constexpr const char* kNoBreakSpace = "\u00a0";
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t maxSettingsFileBytes = 1 << 20;

std::string builtVersionName() { return KIVORA_VERSION_NAME; }

// SavePath: text that must not be empty (an empty one would mean the
// player's own save, not the one asked for: leaving the key out says that).
enum class Kind { Text, SavePath, HttpUrl, ConfigUrl, Seconds, PositiveSeconds, Flag };

using TextRef = std::string& (*)(Settings&);
using NumberRef = double& (*)(Settings&);
using BoolRef = bool& (*)(Settings&);

// One row per setting. The alternative held in `target` has to agree with `kind`: text, path and
// URL kinds need a TextRef, both seconds kinds a NumberRef and Flag a BoolRef, because assign()
// picks the alternative by kind and std::get throws on a mismatch. A row with a flag also needs a
// help text, since settingsFlagsHelp() reads it for every such row.
struct SettingField {
  std::string_view section;
  std::string_view key;
  std::string_view flag;       // "" when no flag sets it
  std::string_view flagValue;  // the placeholder in the usage text
  Kind kind;
  // A function that returns a reference to the member inside the Settings it is given, so the same
  // row can serve any Settings object. The unary plus in the rows turns each lambda into a plain
  // function pointer.
  std::variant<TextRef, NumberRef, BoolRef> target;
  const char* help = nullptr;  // what the flag does, for --help (English, translated there); nullptr without a flag
};

// Every key of the settings file and every flag, in the order of the usage text.
const SettingField settingFields[] = {
    {"paths", "save_file", "--save-file", "F", Kind::SavePath,
     +[](Settings& s) -> std::string& { return s.paths.saveFile; },
     trNoop("keep the game's progress in the save file F")},
    {"paths", "analytics_file", "--analytics-file", "F", Kind::Text,
     +[](Settings& s) -> std::string& { return s.paths.analyticsFile; },
     trNoop("write the analytics events to the file F")},
    {"remote_config", "url", "--remote-url", "U", Kind::ConfigUrl,
     +[](Settings& s) -> std::string& { return s.remoteConfig.url; }, trNoop("read the remote configuration from U")},
    {"remote_config", "timeout_seconds", "", "", Kind::PositiveSeconds,
     +[](Settings& s) -> double& { return s.remoteConfig.timeoutSeconds; }},
    {"app", "version_name", "--version-name", "V", Kind::Text,
     +[](Settings& s) -> std::string& { return s.app.versionName; }, trNoop("give V as the app's version")},
    {"app", "boot_timeout_seconds", "--boot-timeout", "S", Kind::PositiveSeconds,
     +[](Settings& s) -> double& { return s.app.bootTimeoutSeconds; },
     trNoop("wait at most S seconds for the remote configuration at start")},
    {"ads", "app_key", "", "", Kind::Text, +[](Settings& s) -> std::string& { return s.ads.appKey; }},
    {"ads", "advert_seconds", "--advert-seconds", "S", Kind::Seconds,
     +[](Settings& s) -> double& { return s.ads.advertSeconds; }, trNoop("show a full-screen advert for S seconds")},
    {"ads", "fill", "--ads-fill", "true|false", Kind::Flag, +[](Settings& s) -> bool& { return s.ads.fill; },
     trNoop("whether the advert network has adverts to show")},
    {"ads", "fill_delay_seconds", "", "", Kind::Seconds,
     +[](Settings& s) -> double& { return s.ads.fillDelaySeconds; }},
    {"ads", "rewarded_available", "", "", Kind::Flag, +[](Settings& s) -> bool& { return s.ads.rewardedAvailable; }},
    {"store", "page_url", "--store-url", "U", Kind::HttpUrl,
     +[](Settings& s) -> std::string& { return s.store.pageUrl; },
     trNoop("the app's page in the store, which the update button opens")},
    {"paths", "pictures_dir", "--pictures-dir", "F", Kind::Text,
     +[](Settings& s) -> std::string& { return s.paths.picturesDir; },
     trNoop("keep the paint game's pictures in the folder F")},
    {"parents", "gate_links", "", "", Kind::Flag, +[](Settings& s) -> bool& { return s.parents.gateLinks; }},
    {"parents", "save_photos", "--save-photos", "true|false", Kind::Flag,
     +[](Settings& s) -> bool& { return s.parents.savePhotos; },
     trNoop("whether each photo of the paint game is also kept as a picture")},
};

// The wording of a refusal depends on the kind alone, so a bad value reads the same whether it
// came from the file or from a flag.
std::string expectation(Kind kind) {
  // Going through int gives "3600"; std::to_string on the double itself would give "3600.000000".
  const std::string most = std::to_string(int(maxSeconds));
  switch (kind) {
    case Kind::Text:
      return tr("expected a quoted string");
    case Kind::SavePath:
      return tr("expected the path of a save file, not empty (leave it out for the player's own save)");
    case Kind::HttpUrl:
      return tr("expected an http:// or https:// URL");
    case Kind::ConfigUrl:
      return tr("expected a file:, http:// or https:// URL");
    case Kind::Seconds:
      return formatText(tr("expected a number of seconds from 0 to %s"), {most});
    case Kind::PositiveSeconds:
      return formatText(tr("expected a number of seconds above 0, up to %s"), {most});
    case Kind::Flag:
      // TRANSLATORS: true and false are typed as they are, in English.
      return tr("expected true or false");
  }
  return {};
}

bool isConfigUrl(const std::string& url) { return filePathFromUrl(url).has_value() || isHttpUrl(url); }

// Checks `value` for `field` and stores it; the reason when it is refused.
std::optional<std::string> assign(const SettingField& field, const TomlValue& value, Settings& settings) {
  // Prepared before the checks so that each refusal below can return it; when the value is
  // accepted it is dropped.
  const std::string refused = expectation(field.kind);
  switch (field.kind) {
    case Kind::Text:
    case Kind::SavePath:
    case Kind::HttpUrl:
    case Kind::ConfigUrl: {
      const auto* text = std::get_if<std::string>(&value);
      if (text == nullptr) return refused;
      // SavePath is the one kind that refuses empty text by an explicit test; plain Text accepts
      // it, which is how analytics_file = "" stays valid.
      if (field.kind == Kind::SavePath && text->empty()) return refused;
      if (field.kind == Kind::HttpUrl && !isHttpUrl(*text)) return refused;
      if (field.kind == Kind::ConfigUrl && !isConfigUrl(*text)) return refused;
      // The write comes after every check, so a refused value leaves `settings` as it was.
      std::get<TextRef>(field.target)(settings) = *text;
      return std::nullopt;
    }
    case Kind::Seconds:
    case Kind::PositiveSeconds: {
      double seconds = 0.0;
      // TOML keeps integers and floats apart, so both `5` and `5.0` have to be accepted here;
      // flags arrive as doubles.
      if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        seconds = static_cast<double>(*whole);
      } else if (const auto* real = std::get_if<double>(&value)) {
        seconds = *real;
      } else {
        return refused;
      }
      // Zero is where the two kinds differ: 0 passes for advert_seconds (Seconds) and is refused
      // for boot_timeout_seconds (PositiveSeconds). The upper bound is inclusive for both, so 3600
      // passes and 3600.5 does not.
      const bool aboveMinimum = field.kind == Kind::Seconds ? seconds >= 0.0 : seconds > 0.0;
      if (!std::isfinite(seconds) || !aboveMinimum || seconds > maxSeconds) return refused;
      std::get<NumberRef>(field.target)(settings) = seconds;
      return std::nullopt;
    }
    case Kind::Flag: {
      const auto* flag = std::get_if<bool>(&value);
      if (flag == nullptr) return refused;
      std::get<BoolRef>(field.target)(settings) = *flag;
      return std::nullopt;
    }
  }
  return refused;
}

// A flag's text as the value the settings file would hold for that field;
// nothing when it cannot be one.
std::optional<TomlValue> valueFromFlagText(Kind kind, const std::string& text) {
  // Only the form of the text is judged here. Ranges, URL schemes and empty save paths are left to
  // assign(), which sees the result next.
  switch (kind) {
    case Kind::Text:
    case Kind::SavePath:
    case Kind::HttpUrl:
    case Kind::ConfigUrl:
      return TomlValue(text);
    case Kind::Seconds:
    case Kind::PositiveSeconds: {
      double seconds = 0.0;
      const char* last = text.data() + text.size();
      const auto result = portable::fromChars(text.data(), last, seconds);
      // The number must use up the whole text: "5s" stops at the "s", so result.ptr differs from
      // last and the text is refused rather than read as 5.
      if (text.empty() || result.ec != std::errc() || result.ptr != last) return std::nullopt;
      return TomlValue(seconds);
    }
    case Kind::Flag:
      // The match is exact, so "True", "1" and "yes" are all refused.
      if (text == "true" || text == "false") return TomlValue(text == "true");
      return std::nullopt;
  }
  return std::nullopt;
}

// The pointer leads into the static table, so callers may keep it. No row has an empty section, so
// a key outside a section finds nothing.
const SettingField* findField(std::string_view section, std::string_view key) {
  for (const SettingField& field : settingFields) {
    if (field.section == section && field.key == key) return &field;
  }
  return nullptr;
}

const SettingField* findFlag(std::string_view flag) {
  for (const SettingField& field : settingFields) {
    // Rows without a flag store "", and an empty command-line argument would match the first of
    // them if they were not skipped.
    if (!field.flag.empty() && field.flag == flag) return &field;
  }
  return nullptr;
}

bool isKnownSection(std::string_view section) {
  for (const SettingField& field : settingFields) {
    if (field.section == section) return true;
  }
  return false;
}

// Builds the name shown in errors: "ads" with "fill" gives "[ads] fill", "ads" with no key gives
// "[ads]", and a key with no section stands alone.
std::string keyLabel(std::string_view section, std::string_view key) {
  std::string label;
  if (!section.empty()) label.append("[").append(section).append("]");
  if (!section.empty() && !key.empty()) label.append(" ");
  return label.append(key);
}

}  // namespace

std::string SettingsError::message() const {
  std::string text;
  if (!file.empty()) {
    text.append(file);
    if (line > 0) text.append(":").append(std::to_string(line));
    text.append(": ");
  }
  if (!key.empty()) text.append(key).append(": ");
  return text.append(reason);
}

// These values do not pass through assign(), so a changed default has to respect the ranges and
// forms by itself. The three members of PathSettings are left empty on purpose: empty is what
// selects the fallback places described beside them.
Settings defaultSettings() {
  Settings settings;
  settings.app.versionName = builtVersionName();
  settings.app.bootTimeoutSeconds = 10.0;
  settings.ads.appKey = "9d0f7ce3a ";  // the trailing space belongs to the key
  settings.ads.advertSeconds = 5.0;
  settings.ads.fill = true;
  settings.ads.fillDelaySeconds = 0.5;
  settings.ads.rewardedAvailable = true;
  settings.store.pageUrl = "https://store.example/apps/com.kivora.kids";
  settings.remoteConfig.url =
      fileUrlFromPath((std::filesystem::path(bundledAssetDir()) / remoteConfigFileName).string());
  settings.remoteConfig.timeoutSeconds = 5.0;
  settings.parents.gateLinks = true;
  settings.parents.savePhotos = true;
  return settings;
}

std::string bundledAssetDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc the folder is taken from the working directory: better a
  // missing remote configuration (the boot carries on without it) than a path
  // fixed at build time.
  const std::filesystem::path base = ec ? std::filesystem::path(".") : exe.parent_path();
  // lexically_normal() folds ".." by text alone, without touching the disk: an executable in
  // /opt/bin with a relative folder of ../share/x gives /opt/share/x, whether or not that folder
  // exists.
  return (base / KIVORA_ASSET_DIR_FROM_EXE).lexically_normal().string();
}

SettingsResult parseSettings(std::string_view text, std::string_view fileName, const Settings& base) {
  const std::string file(fileName);
  auto parsed = readToml(text);
  if (auto* error = std::get_if<TomlError>(&parsed)) {
    std::string reason = error->reason;
    // When the reader could not make sense of a value but the key is a known one, the reader's
    // reason gives way to what the key expects, which tells the player more. For an unknown key
    // the reader's own reason stays.
    if (error->unreadableValue) {
      if (const SettingField* field = findField(error->section, error->key)) reason = expectation(field->kind);
    }
    return SettingsError{file, error->line, keyLabel(error->section, error->key), reason};
  }
  const TomlDocument& document = std::get<TomlDocument>(parsed);
  // Headers and keys are checked apart (an unknown section may be empty), and
  // the error reported is the first in the file.
  std::optional<SettingsError> firstError;
  const auto consider = [&](SettingsError error) {
    if (!firstError || error.line < firstError->line) firstError = std::move(error);
  };
  for (const TomlSection& section : document.sections) {
    if (!isKnownSection(section.name)) {
      consider(SettingsError{file, section.line, keyLabel(section.name, ""), tr("unknown section")});
      break;
    }
  }
  // Work happens on a copy, so when a later entry is refused, the values already assigned are
  // thrown away with it and `base` is untouched.
  Settings settings = base;
  for (const TomlEntry& entry : document.entries) {
    const std::string label = keyLabel(entry.section, entry.key);
    const SettingField* field = findField(entry.section, entry.key);
    std::optional<std::string> reason;
    // Tested before the null field, because a key outside a section has no field either and would
    // otherwise be reported as unknown.
    if (entry.section.empty()) {
      reason = tr("key outside a [section]");
    } else if (field == nullptr) {
      reason = tr("unknown key");
    } else {
      reason = assign(*field, entry.value, settings);
    }
    if (reason) {
      consider(SettingsError{file, entry.line, label, *reason});
      break;
    }
  }
  if (firstError) return *firstError;
  return settings;
}

// The path also serves as the file's name in errors, so messages show it just as the caller gave
// it.
SettingsResult loadSettingsFile(const std::string& path, const Settings& base) {
  const FileText file = readFileText(path, maxSettingsFileBytes);
  if (!file.ok) return SettingsError{path, 0, "", formatText(tr("cannot read the file: %s"), {file.error})};
  return parseSettings(file.text, path, base);
}

// Works in two passes: the first only collects flags and their texts, the second applies them once
// the settings file has been loaded. That is what lets a flag win over the file even when it
// stands before --settings.
CommandLineResult settingsFromCommandLine(std::span<const std::string> args) {
  struct FlagValue {
    const SettingField* field;
    std::string flag;
    std::string text;
  };
  std::optional<std::string> settingsFile;
  std::vector<FlagValue> flagValues;
  std::vector<std::string> remaining;

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> inlineText;
    // Only the first "=" splits, so "--save-file=a=b" names the file "a=b". Arguments that don't
    // start with "--" are left whole.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      inlineText = arg.substr(equals + 1);
    }
    const SettingField* field = findFlag(name);
    if (field == nullptr && name != settingsFileFlag) {
      // An argument that isn't a settings flag is passed on in full, including any "=" part, and
      // the one after it is examined afresh.
      remaining.push_back(arg);
      continue;
    }
    std::string text;
    // An inline text counts even when empty: "--save-file=" gives "" and is refused later, instead
    // of taking the next argument as its value.
    if (inlineText) {
      text = *inlineText;
    } else if (i + 1 < args.size()) {
      // The next argument is taken as the value whatever it looks like, even when it starts with
      // "--"; advancing i keeps it from being read again as a flag.
      text = args[++i];
    } else {
      return SettingsError{"", 0, name, tr("missing value")};
    }
    if (field == nullptr) {
      // A null field can only mean --settings at this point. A repeated one overwrites the earlier
      // path, so just the last file is read.
      settingsFile = text;
    } else {
      flagValues.push_back(FlagValue{field, name, text});
    }
  }

  Settings settings = defaultSettings();
  if (settingsFile) {
    SettingsResult loaded = loadSettingsFile(*settingsFile, settings);
    if (auto* error = std::get_if<SettingsError>(&loaded)) return *error;
    settings = std::get<Settings>(std::move(loaded));
  }
  // Applied in the order given, so the last of a repeated flag wins. Earlier repeats are still
  // checked: "--ads-fill maybe --ads-fill true" is an error.
  for (const FlagValue& flagValue : flagValues) {
    const auto value = valueFromFlagText(flagValue.field->kind, flagValue.text);
    std::optional<std::string> reason =
        value ? assign(*flagValue.field, *value, settings) : expectation(flagValue.field->kind);
    if (reason) return SettingsError{"", 0, flagValue.flag, *reason};
  }
  return CommandLineSettings{std::move(settings), std::move(remaining)};
}

CommandLineResult settingsFromCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program name; a null entry becomes an empty argument, since a
  // std::string can't be built from a null pointer.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
  return settingsFromCommandLine(std::span<const std::string>(args));
}

std::string settingsFlagsHelp() {
  std::string help = helpEntry(std::string(settingsFileFlag) + " F", tr("read the settings from the file F"));
  for (const SettingField& field : settingFields) {
    // Rows without a flag have a null help text, so this skip also keeps tr() and std::string from
    // being handed a null pointer.
    if (field.flag.empty()) continue;
    // The key the flag stands for, as the settings file names it, after what
    // the flag does; a no-break space keeps "[app] version_name" on one line.
    help += helpEntry(std::string(field.flag) + " " + std::string(field.flagValue),
                      std::string(tr(field.help)) + " ([" + std::string(field.section) + "]" + kNoBreakSpace +
                          std::string(field.key) + ")");
  }
  return help;
}

std::string analyticsFilePath(const PathSettings& paths, std::string_view saveFilePath) {
  if (!paths.analyticsFile.empty()) return paths.analyticsFile;
  // A save path with no folder part has an empty parent_path(), and the result is then plain
  // "analytics.jsonl" in the working directory.
  return (std::filesystem::path(saveFilePath).parent_path() / analyticsFileName).string();
}

}  // namespace platform
