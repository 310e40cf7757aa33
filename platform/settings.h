// The game's settings: what the services and the boot scene need to know
// about this install (version name, advert application key, service URLs,
// file paths). defaultSettings() is the one place their defaults live; a
// settings file and then command-line flags change them.
//
// Settings file (TOML, read by toml++: see platform/toml_reader.h), every key
// optional:
//   [app]            version_name = "1.0.4"    boot_timeout_seconds = 10
//                    (version_name's default is the project's version)
//   [ads]            app_key = "9d0f7ce3a "    advert_seconds = 5
//                    fill = true               fill_delay_seconds = 0.5
//                    rewarded_available = true
//   [store]          page_url = "https://..."  (http or https only)
//   [remote_config]  url = "file:..." | "http://..." | "https://..."
//                    timeout_seconds = 5
//   [paths]          save_file = "..."         analytics_file = ""
//                    (save_file left out: the player's own save; an empty
//                    one is refused, as is --save-file '')
//                    pictures_dir = ""         (where photos go: "" = the
//                                              player's pictures folder)
//   [parents]        gate_links = true         (links out wait for the adult gate)
//                    save_photos = true        (a photo also keeps a PNG)
// Seconds are numbers (integers allowed) from 0 to maxSeconds; the two
// timeouts must be above 0. Relative paths are relative to the working
// directory, not to the settings file.
//
// Command-line flags (each also as --flag=value; the last of a repeated flag
// wins; flags win over the settings file, wherever they stand):
//   --settings F          read the settings file F first
//   --save-file F         [paths] save_file
//   --analytics-file F    [paths] analytics_file
//   --remote-url U        [remote_config] url
//   --version-name V      [app] version_name
//   --boot-timeout S      [app] boot_timeout_seconds
//   --advert-seconds S    [ads] advert_seconds
//   --ads-fill true|false [ads] fill
//   --store-url U         [store] page_url
//   --pictures-dir F      [paths] pictures_dir
//   --save-photos true|false  [parents] save_photos
//
// Errors are values, never exceptions: a message names the file and line, or
// the flag, and the key, e.g. "settings.toml:3: [ads] fill: expected true or false".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

inline constexpr double maxSeconds = 3600.0;

// The member initialisers only keep values defined; the defaults are those of
// defaultSettings().
struct AppSettings {
  std::string versionName;          // the version name the platform reports for this install
  double bootTimeoutSeconds = 0.0;  // how long the boot scene waits for the remote configuration
};

struct AdsSettings {
  std::string appKey;
  double advertSeconds = 0.0;      // how long a full-screen advert stays on screen
  bool fill = false;               // false: every advert load fails
  double fillDelaySeconds = 0.0;   // how long a load takes to fill or fail
  bool rewardedAvailable = false;  // whether the advert network offers rewarded videos
};

struct StoreSettings {
  std::string pageUrl;  // the app's store page, opened by the update button
};

struct RemoteConfigSettings {
  std::string url;
  double timeoutSeconds = 0.0;  // for the connection and for the whole answer, each
};

struct PathSettings {
  std::string saveFile;       // "" = the engine's default data path
  std::string analyticsFile;  // "" = analytics.jsonl beside the save file
  std::string picturesDir;    // "" = picturesFolder() (platform/pictures_folder.h)
};

struct ParentsSettings {
  bool gateLinks = true;   // a link out of the app opens only through the adult gate
  bool savePhotos = true;  // the paint game's photo also keeps a PNG in the pictures folder
};

struct Settings {
  AppSettings app;
  AdsSettings ads;
  StoreSettings store;
  RemoteConfigSettings remoteConfig;
  PathSettings paths;
  ParentsSettings parents;
};

struct SettingsError {
  std::string file;  // the settings file as named by the caller; "" for a flag
  int line = 0;      // 0 when no line applies
  std::string key;   // "[ads] fill" or "--ads-fill"; "" when no key applies
  std::string reason;

  // "file:line: key: reason", leaving out the parts that are empty.
  std::string message() const;
};

using SettingsResult = std::variant<Settings, SettingsError>;

// What a command line gives: the settings, and the arguments that are not
// settings flags, in order, for the caller's own command parsing.
struct CommandLineSettings {
  Settings settings;
  std::vector<std::string> remaining;
};

using CommandLineResult = std::variant<CommandLineSettings, SettingsError>;

Settings defaultSettings();

// The folder of the files bundled with the game (the remote configuration
// default, for one), found from the running executable's own folder: beside
// an installed `bin/kivora` it is `share/kivora`, and the build stages the same
// layout in the build folder.
std::string bundledAssetDir();

// Applies settings-file text over `base`; `fileName` names it in errors.
SettingsResult parseSettings(std::string_view text, std::string_view fileName, const Settings& base);

// Reads and applies the settings file at `path` over `base`.
SettingsResult loadSettingsFile(const std::string& path, const Settings& base);

// Defaults, then the --settings file if given, then the other flags.
// `args` excludes the program name.
CommandLineResult settingsFromCommandLine(std::span<const std::string> args);
CommandLineResult settingsFromCommandLine(int argc, const char* const* argv);  // skips argv[0]

// The usage lines of the flags above, for --help.
std::string settingsFlagsHelp();

// Where analytics are written: [paths] analytics_file when set, else
// "analytics.jsonl" in the folder of `saveFilePath` (the save file the engine
// actually opened).
std::string analyticsFilePath(const PathSettings& paths, std::string_view saveFilePath);

}  // namespace platform
