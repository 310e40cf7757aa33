#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace eng {
namespace {

constexpr const char* kAppFolder = "kivora";
constexpr const char* kSaveFileName = "save.db";
constexpr size_t kPasswdBufferSize = 16 * 1024;

std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // HOME can be missing when started from a service manager.
  std::vector<char> buffer(kPasswdBufferSize);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return found->pw_dir;
  return {};
}

}  // namespace

std::string defaultSaveFilePath() {
  std::filesystem::path dataHome;
  // The XDG rules say an empty or relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    dataHome = xdg;
  else if (auto home = homeFolder(); !home.empty())
    dataHome = home / ".local" / "share";
  else
    return {};
  return (dataHome / kAppFolder / kSaveFileName).string();
}

}  // namespace eng
