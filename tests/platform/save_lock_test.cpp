// One game per save: the second game on a save sees the first at once, a
// killed game never blocks the next launch, and a program the game starts
// never keeps the lock.
#include "platform/save_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace platform {
namespace {

using State = SaveLock::State;

TEST(SaveLockTest, ASecondGameOnTheSameSaveSeesTheFirstAtOnce) {
  testsupport::TempDir dir;
  const std::string save = dir.path("kivora/save.db");
  auto first = lockSave(save);
  EXPECT_EQ(first->state(), State::Held);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path("kivora"))) << "the save's folder is made for the lock";
  EXPECT_EQ(lockSave(save)->state(), State::OpenElsewhere);
  EXPECT_EQ(lockSave(dir.path("other/save.db"))->state(), State::Held) << "another save is another lock";
  first.reset();
  EXPECT_EQ(lockSave(save)->state(), State::Held) << "a game that ended lets the next one play";
}

TEST(SaveLockTest, AKilledGameNeverBlocksTheNextLaunch) {
  testsupport::TempDir dir;
  const std::string save = dir.path("save.db");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t game = fork();
  if (game == 0) {
    auto lock = lockSave(save);
    const char held = lock->state() == State::Held ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(lockSave(save)->state(), State::OpenElsewhere);
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(lockSave(save)->state(), State::Held);
}

TEST(SaveLockTest, AProgramTheGameStartsNeverKeepsTheLock) {
  testsupport::TempDir dir;
  const std::string save = dir.path("save.db");
  auto lock = lockSave(save);
  ASSERT_EQ(lock->state(), State::Held);
  pid_t helper = 0;
  char sleep[] = "sleep", seconds[] = "30";
  char* argv[] = {sleep, seconds, nullptr};
  ASSERT_EQ(posix_spawnp(&helper, "sleep", nullptr, nullptr, argv, environ), 0);
  lock.reset();  // the game ends; the program it opened (a browser for a link) runs on
  EXPECT_EQ(lockSave(save)->state(), State::Held);
  kill(helper, SIGKILL);
  waitpid(helper, nullptr, 0);
}

}  // namespace
}  // namespace platform
