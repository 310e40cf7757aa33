// A test aid: a folder that a child process cannot write, whoever runs the
// test (root writes read-only files anyway, and CI runs as root).
//
// The child gets a mount namespace of its own (and a user namespace first
// when it lacks the privilege, as `unshare -rm` does) in which the folder is
// a bind mount of itself, remounted read-only: nothing can be written there,
// not even by root, exactly as on a read-only medium. Where no namespace can
// be made, the child drops to an unprivileged user and the folder and its
// files lose their write permissions instead.
//
//   int code = withReadOnlyFolder(dir, [&](ReadOnlyFolder& folder) {
//     ... the folder is read-only here ...
//     folder.setWritable(true);
//     ... and writable again ...
//     return 0;
//   });
//   EXPECT_EQ(code, 0);
//
// The body runs in a forked child and gives its exit code; the folder is
// writable again for the parent when the child ends (its mounts go with it).
#pragma once

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

namespace eng::storetest {

class ReadOnlyFolder {
 public:
  enum class Way { Mount, Permissions };

  ReadOnlyFolder(std::filesystem::path folder, Way way) : folder_(std::move(folder)), way_(way) {}

  Way way() const { return way_; }
  // Read-only (false) or writable (true) from now on; false when it failed.
  bool setWritable(bool writable) {
    if (way_ == Way::Mount) {
      unsigned long flags = MS_BIND | MS_REMOUNT | keptFlags();
      if (!writable) flags |= MS_RDONLY;
      return ::mount(nullptr, folder_.c_str(), nullptr, flags, nullptr) == 0;
    }
    std::error_code ec;
    const auto mode = [&](const std::filesystem::path& p) {
      using std::filesystem::perms;
      const perms write = perms::owner_write | perms::group_write | perms::others_write;
      std::filesystem::permissions(
          p, write, writable ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove, ec);
    };
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) mode(entry.path());
    mode(folder_);
    return !ec;
  }

  // Makes `folder` a read-only mount for this process (a child's own
  // namespaces); false when this machine allows no such namespace.
  static bool makeReadOnlyMount(const std::filesystem::path& folder) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
      // Inside the new user namespace this process is root over its own mounts.
      if (!writeFile("/proc/self/setgroups", "deny") ||
          !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
          !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return false;
    }
    // The new mounts stay in this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    ReadOnlyFolder view(folder, Way::Mount);
    return view.setWritable(false);
  }

 private:
  // A remount must keep the flags the folder's mount was made with (they are
  // locked in a user namespace).
  unsigned long keptFlags() const {
    struct statvfs info {};
    if (::statvfs(folder_.c_str(), &info) != 0) return 0;
    unsigned long flags = 0;
    if (info.f_flag & ST_NOSUID) flags |= MS_NOSUID;
    if (info.f_flag & ST_NODEV) flags |= MS_NODEV;
    if (info.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
    if (info.f_flag & ST_NOATIME) flags |= MS_NOATIME;
    if (info.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
    if (info.f_flag & ST_RELATIME) flags |= MS_RELATIME;
    return flags;
  }

  static bool writeFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
  }

  std::filesystem::path folder_;
  Way way_;
};

// The exit code a child gives when the folder could be made read-only by neither way.
inline constexpr int kNoReadOnlyFolder = 77;

// Runs `body` in a child process in which `folder` is read-only; its exit
// code (-1 if it did not exit).
inline int withReadOnlyFolder(const std::filesystem::path& folder, const std::function<int(ReadOnlyFolder&)>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (ReadOnlyFolder::makeReadOnlyMount(folder)) {
      ReadOnlyFolder view(folder, ReadOnlyFolder::Way::Mount);
      ::_exit(body(view));
    }
    // No namespace here: an unprivileged user who owns the files, without
    // their write permissions.
    if (::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      const uid_t uid = nobody ? nobody->pw_uid : 65534;
      const gid_t gid = nobody ? nobody->pw_gid : 65534;
      std::error_code ec;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (::lchown(entry.path().c_str(), uid, gid) != 0) ::_exit(kNoReadOnlyFolder);
      if (::chown(folder.c_str(), uid, gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        ::_exit(kNoReadOnlyFolder);
    }
    ReadOnlyFolder view(folder, ReadOnlyFolder::Way::Permissions);
    if (!view.setWritable(false)) ::_exit(kNoReadOnlyFolder);
    ::_exit(body(view));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Permissions taken away outlive the child; a mount does not.
  std::error_code ec;
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                 ec);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace eng::storetest
