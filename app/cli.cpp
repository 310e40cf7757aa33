#include "app/cli.h"

#include <filesystem>
#include <ostream>

#include "app/play.h"
#include "app/runner.h"
#include "app/script.h"
#include "app/session.h"
#include "app/state_text.h"
#include "platform/read_file.h"
#include "platform/settings.h"

namespace app {

namespace {

// A script is a few hundred lines; anything far larger is not one.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

int usageError(std::ostream& err, const std::string& message) {
  err << "kivora: " << message << "\n" << "Try 'kivora --help'.\n";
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
         FrameSink* sink) {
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
  Session session(sessionOptions(settings, sink, err));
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

int printState(const platform::Settings& settings, std::ostream& out, std::ostream& err) {
  const std::string path = settings.paths.saveFile.empty() ? eng::defaultSaveFilePath() : settings.paths.saveFile;
  std::error_code ec;
  // No save yet is an empty state; looking must not create a file.
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    out << "{}\n";
    return kExitOk;
  }
  eng::SqliteStoreResult opened = eng::openSqliteStore(path);
  if (opened.recovered) err << *opened.recovered << "\n";
  out << stateJson(*opened.store) << "\n";
  return kExitOk;
}

}  // namespace

std::string usageText() {
  std::string text =
      "usage:\n"
      "  kivora [FLAGS]               play the game (headless: a tour of the menu and every game)\n"
      "  kivora play SCRIPT [FLAGS]   scripted play at 60 frames per second (see docs/scenarios.md)\n"
      "  kivora state [FLAGS]         print the saved state as one JSON object\n"
      "  kivora --help                this text\n"
      "flags:\n";
  text += platform::settingsFlagsHelp();
  text += "script commands:\n";
  for (const std::string& usage : commandUsages()) text += "  " + usage + "\n";
  text += "exit codes: 0 done, 1 the script failed, 2 bad command line or settings\n";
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
  }
  for (const std::string& arg : remaining)
    if (arg.starts_with("-")) return usageError(err, "unknown option " + arg);

  if (remaining.empty()) {
    Session session(sessionOptions(settings, sink, err));
    session.launch();
    return playGame(session, out, err);
  }
  const std::string& command = remaining[0];
  if (command == "play") {
    if (remaining.size() != 2) return usageError(err, "play takes one SCRIPT");
    return play(remaining[1], settings, out, err, sink);
  }
  if (command == "state") {
    if (remaining.size() != 1) return usageError(err, "state takes no argument but flags");
    return printState(settings, out, err);
  }
  return usageError(err, "unknown command " + command);
}

}  // namespace app
