/*
 * Builds a dated file name and hands the picture to the world's writer. keepPhoto() checks the
 * setting, the writer, the picture and the folder in that order, then tries numbered names until
 * one is free. The first write ends the search, whether it succeeds or fails.
 */
#include "shell/parents_photos.h"

#include <ctime>
#include <filesystem>

#include "engine/scene/world.h"
#include "platform/pictures_folder.h"
#include "shell/services.h"

namespace shell {

namespace {
namespace fs = std::filesystem;

constexpr int kMaxNameAttempts = 100;

struct PhotoWriterSlot {
  PhotoWriter writer;
};
}  // namespace

void setPhotoWriter(eng::World& world, PhotoWriter writer) {
  world.context().get<PhotoWriterSlot>().writer = std::move(writer);
}

std::string photoFileName(std::chrono::system_clock::time_point when, int attempt) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  // gmtime_r fills the local struct rather than a shared static one.
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return std::string("drawing-") + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : "") + ".png";
}

KeptPhoto keepPhoto(eng::World& world, const PhotoImage& image) {
  KeptPhoto kept;
  const platform::Settings& settings = Services::of(world).settings;
  // Both path and error stay empty here and for a missing writer: keeping nothing is then no
  // failure.
  if (!settings.parents.savePhotos) return kept;
  const PhotoWriterSlot* slot = world.context().find<PhotoWriterSlot>();
  if (!slot || !slot->writer) return kept;
  if (!image.valid()) {
    kept.error = "the picture is empty";
    return kept;
  }
  const std::string folder =
      settings.paths.picturesDir.empty() ? platform::picturesFolder() : settings.paths.picturesDir;
  if (folder.empty()) {
    kept.error = "there is no pictures folder";
    return kept;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    kept.error = "cannot make " + folder + ": " + ec.message();
    return kept;
  }
  // Read once, so all attempts share one stamp and differ only in the suffix.
  const auto now = std::chrono::system_clock::now();
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const fs::path candidate = fs::path(folder) / photoFileName(now, attempt);
    // symlink_status does not follow links, so a link with a missing target still counts as a
    // taken name.
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    std::string error;
    if (!slot->writer(candidate.string(), image, &error)) {
      kept.error = "cannot write " + candidate.string() + (error.empty() ? "" : ": " + error);
      return kept;
    }
    kept.path = candidate.string();
    return kept;
  }
  kept.error = "no free name for a picture in " + folder;
  return kept;
}

}  // namespace shell
