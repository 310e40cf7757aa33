#include "platform/pictures_folder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/read_file.h"

namespace platform {

namespace {
namespace fs = std::filesystem;

// The user-dirs file is a few lines; anything much larger is not one.
constexpr std::size_t kMaxUserDirsBytes = 64u << 10;

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  return home && fs::path(home).is_absolute() ? std::string(home) : std::string();
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::string picturesDirFromUserDirs(std::string_view text, const std::string& home) {
  std::string found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
    line = line.substr(1, line.size() - 2);
    // Quotes, backslashes or a second variable would need a shell to read; such a line is not used.
    if (line.find_first_of("\"\\`") != std::string_view::npos) continue;
    std::string value;
    if (line.starts_with("$HOME/") || line == "$HOME") {
      if (home.empty()) continue;
      value = home + std::string(line.substr(5));
    } else if (line.starts_with("/")) {
      value = std::string(line);
    } else {
      continue;
    }
    if (value.find('$') != std::string::npos) continue;
    while (value.size() > 1 && value.back() == '/') value.pop_back();
    found = value;  // the last usable line wins, as a shell reading the file would have it
  }
  return found;
}

std::string picturesFolder() {
  const std::string home = homeFolder();
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
    config = xdg;
  else if (!home.empty())
    config = fs::path(home) / ".config";
  std::string dir;
  if (!config.empty()) {
    const FileText file = readFileText((config / "user-dirs.dirs").string(), kMaxUserDirsBytes);
    if (file.ok) dir = picturesDirFromUserDirs(file.text, home);
  }
  // A pictures folder set to the home folder itself would scatter pictures there.
  if (dir.empty() || fs::path(dir).lexically_normal() == fs::path(home).lexically_normal()) {
    if (home.empty()) return {};
    dir = (fs::path(home) / "Pictures").string();
  }
  return (fs::path(dir) / kPicturesSubfolder).string();
}

}  // namespace platform
