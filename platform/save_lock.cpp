#include "platform/save_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLockSuffix = ".lock";
constexpr mode_t kLockFileMode = 0600;
// The XDG rules ask for new data folders to be private to the user.
constexpr fs::perms kNewFolderPermissions = fs::perms::owner_all;

class FileSaveLock final : public SaveLock {
 public:
  FileSaveLock(int fd, State state, std::string where) : fd_(fd), state_(state), where_(std::move(where)) {}
  ~FileSaveLock() override {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets go of the lock
  }
  FileSaveLock(const FileSaveLock&) = delete;
  FileSaveLock& operator=(const FileSaveLock&) = delete;

  State state() const override { return state_; }
  const std::string& where() const override { return where_; }

 private:
  int fd_;
  State state_;
  std::string where_;
};

void makeFolders(const fs::path& folder) {
  fs::path built;
  for (const auto& part : folder) {
    built /= part;
    std::error_code ec;
    if (fs::is_directory(built, ec)) continue;
    if (!fs::create_directory(built, ec)) return;  // the store says what is wrong with the path
    fs::permissions(built, kNewFolderPermissions, ec);
  }
}

// A descriptor to lock: the lock file (made when missing), or where it cannot
// be made (a read-only folder) the lock file or the save as they are.
int openLockable(const std::string& lockFile, const std::string& save) {
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kLockFileMode);
  if (fd < 0) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) fd = ::open(save.c_str(), O_RDONLY | O_CLOEXEC);
  return fd;
}

}  // namespace

std::unique_ptr<SaveLock> lockSave(const std::string& savePath) {
  std::error_code ec;
  const fs::path save = fs::absolute(savePath, ec);
  const std::string lockFile = (ec ? fs::path(savePath) : save).string() + kLockSuffix;
  if (!ec) makeFolders(save.parent_path());
  const int fd = openLockable(lockFile, save.string());
  if (fd < 0) return std::make_unique<FileSaveLock>(-1, SaveLock::State::Held, lockFile);
  int rc = 0;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return std::make_unique<FileSaveLock>(-1, SaveLock::State::OpenElsewhere, lockFile);
  }
  // A file system without locks (ENOLCK) cannot tell: the game plays.
  return std::make_unique<FileSaveLock>(fd, SaveLock::State::Held, lockFile);
}

}  // namespace platform
