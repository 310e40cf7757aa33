// The kill harness: plays `kivora play` on a script that earns and spends,
// kills it with SIGKILL at a random moment, and checks the save file it left
// against the journal of commits the game wrote (--write-journal, see
// engine/store/journal_store.h):
//   - the file opens and passes its check (no corrupt file);
//   - it holds exactly the state after the last commit the game called done,
//     or after the one it had begun (a kill during a commit keeps all of a
//     game action or none of it): anything else is a loss.
//   - a purchase (a bought-items flag string and the coins) is one commit:
//     a kill between two commits of one purchase would otherwise leave it
//     half done with a file that matches the journal.
// Prints the trials, the losses, the corrupt files, the split purchases and
// how many kills landed during a commit; exits 1 on any of the first three.
//
//   kivora_kill_harness --kivora PATH --script PATH [--trials N] [--seed S]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/store.h"

namespace fs = std::filesystem;

namespace {

using State = std::map<std::string, eng::StoreValue>;

std::string unhex(const std::string& word) {
  if (word == "-") return "";
  std::string out;
  for (size_t i = 0; i + 1 < word.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(word.substr(i, 2), nullptr, 16)));
  return out;
}

struct Commit {
  uint64_t n = 0;
  std::vector<std::pair<std::string, std::optional<eng::StoreValue>>> changes;  // key "*": delete all
  bool done = false;
};

// The journal's whole records; a record cut off by the kill is left out.
std::vector<Commit> readJournal(const fs::path& path) {
  std::ifstream in(path);
  std::vector<Commit> commits;
  std::string line;
  while (std::getline(in, line)) {
    if (in.eof() && !line.empty()) break;  // the last line was cut off
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "begin") {
      Commit c;
      size_t count = 0;
      words >> c.n >> count;
      bool whole = true;
      for (size_t i = 0; i < count; ++i) {
        if (!std::getline(in, line) || in.eof()) {
          whole = false;
          break;
        }
        std::istringstream change(line);
        std::string key, type, value;
        change >> key >> type >> value;
        if (type == "i")
          c.changes.emplace_back(unhex(key), eng::StoreValue(static_cast<int32_t>(std::stol(value))));
        else if (type == "f")
          c.changes.emplace_back(unhex(key), eng::StoreValue(std::stof(value)));
        else if (type == "s")
          c.changes.emplace_back(unhex(key), eng::StoreValue(unhex(value)));
        else
          c.changes.emplace_back(key == "*" ? "*" : unhex(key), std::nullopt);
      }
      if (!whole) break;
      commits.push_back(std::move(c));
    } else if (what == "done" || what == "waits") {
      uint64_t n = 0;
      words >> n;
      if (!commits.empty() && commits.back().n == n && what == "done") commits.back().done = true;
    }
  }
  return commits;
}

// A commit that marks an item bought (one more '1' in a bought-items flag
// string than `before` held) without paying for it splits a purchase.
bool splitsAPurchase(const State& before, const Commit& c) {
  const auto ones = [](const State& s, const std::string& key) {
    auto it = s.find(key);
    const auto* text = it == s.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? std::count(text->begin(), text->end(), '1') : 0;
  };
  bool bought = false, paid = false;
  for (const auto& [key, value] : c.changes) {
    paid |= key == "coin";
    if (key != "ItemButtonSave" && key != "OtherButtonSave" && key != "activatedObjects") continue;
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    bought |= text && std::count(text->begin(), text->end(), '1') > ones(before, key);
  }
  return bought && !paid;
}

void apply(State& state, const Commit& c) {
  for (const auto& [key, value] : c.changes) {
    if (key == "*" && !value)
      state.clear();
    else if (value)
      state[key] = *value;
    else
      state.erase(key);
  }
}

std::string describe(const State& s) {
  std::string out;
  for (const auto& [k, v] : s) {
    out += k + "=";
    if (const auto* i = std::get_if<int32_t>(&v))
      out += std::to_string(*i);
    else if (const auto* f = std::get_if<float>(&v))
      out += std::to_string(*f);
    else
      out += std::get<std::string>(v);
    out += " ";
  }
  return out;
}

struct Options {
  std::string kivora, script;
  int trials = 30;
  unsigned seed = std::random_device{}();
};

pid_t start(const Options& o, const fs::path& dir) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = ::open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  const std::string save = "--save-file=" + (dir / "save.db").string();
  const std::string journal = "--write-journal=" + (dir / "journal").string();
  const std::string analytics = "--analytics-file=" + (dir / "analytics.jsonl").string();
  execl(o.kivora.c_str(), "kivora", "play", o.script.c_str(), save.c_str(), journal.c_str(), analytics.c_str(),
        "--ads-fill=false", static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--kivora")
      o.kivora = value;
    else if (flag == "--script")
      o.script = value;
    else if (flag == "--trials")
      o.trials = std::max(1, std::atoi(value.c_str()));
    else if (flag == "--seed")
      o.seed = static_cast<unsigned>(std::stoul(value));
  }
  if (o.kivora.empty() || o.script.empty()) {
    std::fprintf(stderr, "usage: %s --kivora PATH --script PATH [--trials N] [--seed S]\n", argv[0]);
    return 2;
  }
  const fs::path base = fs::temp_directory_path() / ("kivora-kill-" + std::to_string(::getpid()));
  fs::create_directories(base / "whole");

  // One whole run first: how long a kill may wait, and that the script works.
  const auto t0 = std::chrono::steady_clock::now();
  int status = 0;
  waitpid(start(o, base / "whole"), &status, 0);
  const auto whole = std::chrono::steady_clock::now() - t0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "kill harness: the script does not play to its end (status %d)\n", status);
    return 1;
  }

  std::mt19937 random(o.seed);
  std::uniform_int_distribution<long long> when(0,
                                                std::chrono::duration_cast<std::chrono::microseconds>(whole).count());
  int losses = 0, corrupt = 0, duringCommit = 0, split = 0;
  {
    State state;
    for (const Commit& c : readJournal(base / "whole" / "journal")) {
      split += splitsAPurchase(state, c) ? 1 : 0;
      apply(state, c);
    }
  }
  for (int trial = 0; trial < o.trials; ++trial) {
    const fs::path dir = base / std::to_string(trial);
    fs::create_directories(dir);
    const pid_t pid = start(o, dir);
    std::this_thread::sleep_for(std::chrono::microseconds(when(random)));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);

    const std::vector<Commit> commits = readJournal(dir / "journal");
    State done, begun;
    bool inFlight = false;
    for (const Commit& c : commits) {
      if (c.done) {
        apply(done, c);
        begun = done;
      } else {
        begun = done;
        apply(begun, c);
        inFlight = true;
      }
    }
    duringCommit += inFlight ? 1 : 0;
    eng::SqliteStoreLook looked = eng::lookAtSqliteStore((dir / "save.db").string());
    if (!looked.store) {
      ++corrupt;
      std::fprintf(stderr, "trial %d: %s\n", trial, looked.error.c_str());
      continue;
    }
    State found;
    for (auto& [k, v] : looked.store->entries()) found[k] = v;
    if (found != done && !(inFlight && found == begun)) {
      ++losses;
      std::fprintf(stderr, "trial %d: the save holds %s\n  last done: %s\n", trial, describe(found).c_str(),
                   describe(done).c_str());
    }
  }
  std::printf(
      "kill harness: %d trials (seed %u), %d losses, %d corrupt files, %d purchases split across commits, "
      "%d kills during a commit\n",
      o.trials, o.seed, losses, corrupt, split, duringCommit);
  std::error_code ec;
  fs::remove_all(base, ec);
  return losses == 0 && corrupt == 0 && split == 0 ? 0 : 1;
}
