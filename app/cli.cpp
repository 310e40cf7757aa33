#include "app/cli.h"

#include <filesystem>
#include <memory>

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
#include "platform/read_file.h"
#include "platform/settings.h"

// Both from project() in the top-level CMakeLists.txt (app/CMakeLists.txt).
#ifndef KIVORA_PRODUCT_NAME
#error "KIVORA_PRODUCT_NAME must name the product (the build passes it)"
#endif
#ifndef KIVORA_VERSION
#error "KIVORA_VERSION must name the version (the build passes the project version)"
#endif

namespace app {

namespace {

// A script is a few hundred lines; anything far larger is not one.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

int usageError(std::ostream& err, const std::string& message) {
  err << "kivora: " << message << "\n"
      << "Try 'kivora --help'.\n";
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

// A fresh folder for the pictures of an offscreen tour.
std::string tourPictureFolder() {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto folder = (ec ? std::filesystem::path("/tmp") : base) /
                        ("kivora-tour-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
    if (std::filesystem::create_directories(folder, ec) && !ec) return folder.string();
  }
  return {};
}

// The game: a window where there is a display; without one, a short tour
// played offscreen with a picture per stop; with neither (or --headless), the
// tour in words.
int playTheGame(const platform::Settings& settings, bool headless, FrameSink* given, std::ostream& out,
                std::ostream& err) {
  std::unique_ptr<FrameSink> owned;
  FrameSink* sink = given;
  std::string pictures;
  if (!sink && !headless) {
    std::string why;
    if (windowAvailable()) {
      owned = makeWindowSink(false, &why);
      if (!owned) err << "kivora: the window did not open (" << why << ")\n";
    } else {
      out << "kivora: no display found: playing a short tour offscreen\n";
    }
    if (owned) {
      sink = owned.get();
    } else {
      owned = makeWindowSink(true, &why);
      sink = owned.get();
      if (sink) {
        pictures = tourPictureFolder();
        out << "kivora: pictures of the tour go to " << pictures << "\n";
      } else {
        err << "kivora: offscreen drawing is not available (" << why << "): the tour is told in words\n";
      }
    }
  }
  const OneGame oneGame(settings.paths.saveFile.empty() ? eng::defaultSaveFilePath() : settings.paths.saveFile);
  // A real window shows that the game is already open; the tour says it in words.
  const bool realWindow = given || (owned && pictures.empty());
  if (oneGame.openElsewhere()) return oneGame.refuse(err, realWindow ? sink : nullptr);
  Session::Options options = sessionOptions(settings, sink, err);
  // Only a real window opens links for real; the tour and scripts record them.
  if (sink && owned && pictures.empty()) options.makeLinks = makeWindowLinkOpener;
  Session session(std::move(options));
  session.launch();
  if (sink && !pictures.empty()) return playTour(session, out, err, pictures);
  if (sink && owned) return playGame(session, out, err);
  if (given) return playGame(session, out, err);
  return playTour(session, out, err);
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
  std::string text =
      "usage:\n"
      "  kivora [FLAGS]               play the game in a window; with no display, a tour offscreen\n"
      "                               with a picture per stop (--headless: the tour in words only)\n"
      "  kivora play SCRIPT [FLAGS]   scripted play at 60 frames per second (see docs/scenarios.md);\n"
      "                               --render draws every frame, so `screenshot FILE` works;\n"
      "                               --write-journal=FILE records each save commit (docs/reliability.md)\n"
      "  kivora state [FLAGS]         print the saved state as one JSON object\n"
      "  kivora --help                this text\n"
      "  kivora --version             the product name and version\n"
      "flags:\n";
  text += platform::settingsFlagsHelp();
  text += "script commands:\n";
  for (const std::string& usage : commandUsages()) text += "  " + usage + "\n";
  text +=
      "exit codes: 0 done, 1 the script failed, 2 bad command line or settings,\n"
      "  3 the save is open in another game\n";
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
  std::string journal;
  for (const std::string& arg : remaining) {
    if (arg == "--render")
      render = true;
    else if (arg.starts_with("--write-journal="))
      journal = arg.substr(std::string_view("--write-journal=").size());
    else if (arg == "--headless")
      headless = true;
    else if (arg.starts_with("-"))
      return usageError(err, "unknown option " + arg);
    else
      words.push_back(arg);
  }

  if (words.empty()) {
    if (render) return usageError(err, "--render belongs to play");
    return playTheGame(settings, headless, sink, out, err);
  }
  const std::string& command = words[0];
  if (command == "play") {
    if (words.size() != 2) return usageError(err, "play takes one SCRIPT");
    if (headless) return usageError(err, "--headless belongs to the game, not to play");
    std::unique_ptr<FrameSink> owned;
    if (render && !sink) {
      std::string why;
      owned = makeWindowSink(!windowAvailable(), &why);
      if (!owned) {
        err << "kivora: --render: cannot draw (" << why << ")\n";
        return kExitUsage;
      }
      sink = owned.get();
    }
    return play(words[1], settings, out, err, sink, journal);
  }
  if (command == "state") {
    if (words.size() != 1 || render || headless) return usageError(err, "state takes no argument but flags");
    return printState(settings, out, err);
  }
  return usageError(err, "unknown command " + command);
}

}  // namespace app
