#include "app/cli.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include <unistd.h>
#include <ostream>

#include "app/one_game.h"
#include "app/play.h"
#include "app/runner.h"
#include "app/script.h"
#include "app/session.h"
#include "app/state_text.h"
#include "app/window_sink.h"
#include "engine/store/journal_store.h"
#include "platform/help_text.h"
#include "platform/read_file.h"
#include "platform/settings.h"
#include "platform/texts.h"

// Both from project() in the top-level CMakeLists.txt (app/CMakeLists.txt).
#ifndef KIVORA_PRODUCT_NAME
#error "KIVORA_PRODUCT_NAME must name the product (the build passes it)"
#endif
#ifndef KIVORA_DESCRIPTION
#error "KIVORA_DESCRIPTION must say what the game is (the build passes the project description)"
#endif
#ifndef KIVORA_VERSION
#error "KIVORA_VERSION must name the version (the build passes the project version)"
#endif

namespace app {

namespace {

using platform::formatText;
using platform::tr;

// What the game is, in the words of project() in the top-level CMakeLists.txt.
constexpr const char* kDescription = platform::trNoop("a game for children aged 3 to 7");

// A script is a few hundred lines; anything far larger is not one.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

int usageError(std::ostream& err, const std::string& message) {
  err << "kivora: " << message << "\n" << tr("Try 'kivora --help'.") << "\n";
  return kExitUsage;
}

Session::Options sessionOptions(const platform::Settings& settings, FrameSink* sink, std::ostream& err) {
  Session::Options options;
  options.settings = settings;
  options.sink = sink;
  options.errors = &err;
  return options;
}

int play(const std::string& scriptPath, const platform::Settings& settings, std::ostream& out, std::ostream& err,
         FrameSink* sink, const std::string& journal) {
  const platform::FileText file = platform::readFileText(scriptPath, kMaxScriptBytes);
  if (!file.ok) {
    err << scriptPath << ": cannot read the script: " << file.error << "\n";
    return kExitFailed;
  }
  std::variant<Script, ScriptError> parsed = parseScript(file.text);
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    err << error->message(scriptPath) << "\n";
    return kExitFailed;
  }
  const std::string savePath = settings.paths.saveFile.empty() ? eng::defaultSaveFilePath() : settings.paths.saveFile;
  const OneGame oneGame(savePath);
  if (oneGame.openElsewhere()) return oneGame.refuse(err, nullptr);
  Session::Options options = sessionOptions(settings, sink, err);
  // Scripted play keeps its photos beside its save, as its analytics, never
  // among the player's own pictures (unless --pictures-dir says so).
  if (options.settings.paths.picturesDir.empty() && !savePath.empty())
    options.settings.paths.picturesDir = (std::filesystem::path(savePath).parent_path() / "pictures").string();
  if (!journal.empty()) {
    // The reliability tests' view of what reached the save file (docs/reliability.md).
    options.openStore = [savePath, journal, &err]() -> std::unique_ptr<eng::Store> {
      eng::SqliteStoreResult opened = eng::openSqliteStore(savePath);
      if (opened.recovered) err << *opened.recovered << "\n";
      auto journaled = eng::makeJournalStore(std::move(opened.store), journal);
      if (!journaled) err << "kivora: cannot write the journal " << journal << "\n";
      return journaled ? std::move(journaled) : eng::makeMemoryStore();
    };
  }
  Session session(std::move(options));
  session.launch();
  ScriptRunner runner(session, out);
  const RunResult result = runner.run(std::get<Script>(parsed));
  out.flush();
  if (!result.ok) {
    err << result.message(scriptPath) << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

// The offscreen tour's own folder, private, in the temporary folder, and
// removed with all in it when the tour ends: what the tour's games would keep
// (a paint photo) goes there, never among the player's pictures.
class TourFolder {
 public:
  TourFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "kivora-tour-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TourFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TourFolder(const TourFolder&) = delete;
  TourFolder& operator=(const TourFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Makes the folder the tour's pictures are kept in; false if it cannot be made.
bool makePictureFolder(const std::string& folder, std::ostream& err) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  err << "kivora: " << formatText(tr("cannot make the folder %s for the tour's pictures"), {folder}) << "\n";
  return false;
}

// The game: a window where there is a display; without one, a short tour
// played offscreen (with a picture per stop in `tourPictures` when given);
// with neither (or --headless), the tour in words. The tour keeps its
// analytics in memory and what its games would save in a folder of its own
// that it removes: nothing of the tour lands among the player's files.
int playTheGame(const platform::Settings& settings, bool headless, const std::string& tourPictures, FrameSink* given,
                std::ostream& out, std::ostream& err) {
  std::unique_ptr<FrameSink> owned;
  FrameSink* sink = given;
  std::string pictures;
  bool tour = false;
  if (!sink && !headless) {
    std::string why;
    if (windowAvailable()) {
      owned = makeWindowSink(false, &why);
      // TRANSLATORS: %s is the system's reason, often in English.
      if (!owned) err << "kivora: " << formatText(tr("the window did not open (%s)"), {why}) << "\n";
    } else {
      out << "kivora: " << tr("no display found: playing a short tour offscreen") << "\n";
    }
    if (owned) {
      sink = owned.get();
    } else {
      tour = true;
      owned = makeWindowSink(true, &why);
      sink = owned.get();
      if (sink && !tourPictures.empty()) {
        if (!makePictureFolder(tourPictures, err)) return kExitUsage;
        pictures = tourPictures;
        out << "kivora: " << formatText(tr("pictures of the tour go to %s"), {pictures}) << "\n";
      } else if (!sink) {
        err << "kivora: " << formatText(tr("offscreen drawing is not available (%s): the tour is told in words"), {why})
            << "\n";
      }
    }
  }
  if (!sink && !given) tour = true;
  const OneGame oneGame(settings.paths.saveFile.empty() ? eng::defaultSaveFilePath() : settings.paths.saveFile);
  // A real window shows that the game is already open; the tour says it in words.
  const bool realWindow = given || (owned && !tour);
  if (oneGame.openElsewhere()) return oneGame.refuse(err, realWindow ? sink : nullptr);
  std::optional<TourFolder> tourFolder;
  Session::Options options = sessionOptions(settings, sink, err);
  if (tour) {
    options.analyticsInMemory = true;
    tourFolder.emplace();
    if (!tourFolder->path().empty()) options.settings.paths.picturesDir = tourFolder->path() + "/photos";
  }
  // Only a real window opens links for real; the tour and scripts record them.
  if (sink && owned && !tour) options.makeLinks = makeWindowLinkOpener;
  Session session(std::move(options));
  session.launch();
  if (tour) return playTour(session, out, err, pictures);
  return playGame(session, out, err);
}

int printState(const platform::Settings& settings, std::ostream& out, std::ostream& err) {
  const std::string path = settings.paths.saveFile.empty() ? eng::defaultSaveFilePath() : settings.paths.saveFile;
  // Looking never changes the save: no save yet is an empty state, and a save
  // that cannot be read is reported and left as it is for the game to deal with.
  eng::SqliteStoreLook looked = eng::lookAtSqliteStore(path);
  if (!looked.store) {
    err << "kivora: " << looked.error << "\n";
    return kExitFailed;
  }
  out << stateJson(*looked.store) << "\n";
  return kExitOk;
}

}  // namespace

// The GNU form, "program (package) version", which help2man reads for the man page.
std::string versionText() { return std::string("kivora (") + KIVORA_PRODUCT_NAME + ") " + KIVORA_VERSION + "\n"; }

std::string usageText() {
  using platform::helpEntry;
  // The first paragraph also names the man page (install.cmake gives help2man
  // the same words): the build stops when the two part.
  static_assert(std::string_view(kDescription) == KIVORA_DESCRIPTION, "the description differs from project()'s");
  std::string text = platform::helpParagraph(std::string(KIVORA_PRODUCT_NAME) + ": " + tr(kDescription)) + "\n";
  // TRANSLATORS: the headings of kivora --help end in a colon, as help2man reads them.
  text += std::string(tr("usage:")) + "\n";
  text += helpEntry("kivora [FLAGS]", tr("play the game in a window; with no display, a tour offscreen "
                                         "(--tour-pictures=DIR keeps a picture of each stop in DIR; --headless: "
                                         "the tour in words only)"));
  text += helpEntry("kivora play SCRIPT [FLAGS]",
                    tr("scripted play at 60 frames per second (see docs/scenarios.md); --render draws every "
                       "frame, so `screenshot FILE` works; --write-journal=FILE records each save commit "
                       "(docs/reliability.md)"));
  text += helpEntry("kivora state [FLAGS]", tr("print the saved state as one JSON object"));
  text += helpEntry("kivora --help", tr("this text"));
  text += helpEntry("kivora --version", tr("the product name and version"));
  text += std::string(tr("flags:")) + "\n";
  text += platform::settingsFlagsHelp();
  // The script language is English, as the scripts are.
  text += std::string(tr("script commands:")) + "\n";
  for (const std::string& usage : commandUsages()) text += "  " + usage + "\n";
  text +=
      platform::helpParagraph(tr("exit codes: 0 done, 1 the script failed, 2 bad command line or settings, "
                                 "3 the save is open in another game"));
  return text;
}

int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err, FrameSink* sink) {
  // Settings first: with a bad file or flag nothing is opened, nothing written.
  platform::CommandLineResult parsed = platform::settingsFromCommandLine(args);
  if (const auto* error = std::get_if<platform::SettingsError>(&parsed)) {
    err << "kivora: " << error->message() << "\n";
    return kExitUsage;
  }
  const auto& [settings, remaining] = std::get<platform::CommandLineSettings>(parsed);
  for (const std::string& arg : remaining) {
    if (arg == "--help" || arg == "-h") {
      out << usageText();
      return kExitOk;
    }
    if (arg == "--version") {
      out << versionText();
      return kExitOk;
    }
  }
  std::vector<std::string> words;
  bool render = false, headless = false;
  std::string journal, tourPictures;
  for (const std::string& arg : remaining) {
    if (arg == "--render")
      render = true;
    else if (arg.starts_with("--write-journal="))
      journal = arg.substr(std::string_view("--write-journal=").size());
    else if (arg == "--headless")
      headless = true;
    else if (arg.starts_with("--tour-pictures="))
      tourPictures = arg.substr(std::string_view("--tour-pictures=").size());
    else if (arg.starts_with("-"))
      return usageError(err, formatText(tr("unknown option %s"), {arg}));
    else
      words.push_back(arg);
  }

  if (words.empty()) {
    if (render) return usageError(err, tr("--render belongs to play"));
    return playTheGame(settings, headless, tourPictures, sink, out, err);
  }
  const std::string& command = words[0];
  if (command == "play") {
    if (words.size() != 2) return usageError(err, tr("play takes one SCRIPT"));
    if (headless) return usageError(err, tr("--headless belongs to the game, not to play"));
    if (!tourPictures.empty()) return usageError(err, tr("--tour-pictures belongs to the game, not to play"));
    std::unique_ptr<FrameSink> owned;
    if (render && !sink) {
      std::string why;
      owned = makeWindowSink(!windowAvailable(), &why);
      if (!owned) {
        err << "kivora: --render: " << formatText(tr("cannot draw (%s)"), {why}) << "\n";
        return kExitUsage;
      }
      sink = owned.get();
    }
    return play(words[1], settings, out, err, sink, journal);
  }
  if (command == "state") {
    if (words.size() != 1 || render || headless || !tourPictures.empty())
      return usageError(err, tr("state takes no argument but flags"));
    return printState(settings, out, err);
  }
  return usageError(err, formatText(tr("unknown command %s"), {command}));
}

}  // namespace app
