// The window the app plays in, offscreen: it draws the session's frames,
// writes them as pictures and ends the session when the window closes.
#include "app/window_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/cli.h"
#include "app/session.h"
#include "engine/store/store.h"
#include "platform/save_lock.h"

#ifdef KIVORA_HAS_WINDOW
#include <SDL2/SDL.h>

#include "window/png.h"
#endif

namespace app {
namespace {

[[maybe_unused]] Session::Options memorySession(FrameSink* sink) {
  Session::Options options;
  options.openStore = [] { return eng::makeMemoryStore(); };
  options.analyticsInMemory = true;
  options.sink = sink;
  return options;
}

// A window the player closes after a given frame.
class ClosingSink final : public FrameSink {
 public:
  void frame(eng::World&) override { closed_ = closed_ || --framesLeft <= 0; }
  bool screenshot(const std::string&) override { return false; }
  bool closed() const override { return closed_; }
  int framesLeft = 1 << 30;

 private:
  bool closed_ = false;
};

// Closing the window at any moment keeps everything a pause would: the game
// goes as an app sent to the background goes (its pause hooks save what they
// save), then ends.
TEST(WindowSinkTest, ClosingTheWindowKeepsEverythingAPauseWould) {
  ClosingSink sink;
  Session session(memorySession(&sink));
  session.launch();
  for (int i = 0; i < 300 && !(session.world().activeSceneIndex() == 1 && session.sceneStarted()); ++i) session.frame();
  ASSERT_EQ(session.world().activeSceneIndex(), 1);
  // A pause hook of the menu: the outfit on the character is saved.
  session.world().store().setString("girlObjects", "junk");
  sink.framesLeft = 1;
  session.frame();
  ASSERT_TRUE(session.closed());
  EXPECT_TRUE(session.world().appPaused());
  EXPECT_EQ(session.world().store().getString("girlObjects"), "00000") << "the pause hooks ran";
}

#ifdef KIVORA_HAS_WINDOW
TEST(WindowSinkTest, DrawsTheSessionsFramesSavesThemAndClosesWithTheWindow) {
  std::string error;
  std::unique_ptr<FrameSink> sink = makeWindowSink(true, &error);
  ASSERT_NE(sink, nullptr) << error;
  Session session(memorySession(sink.get()));
  session.launch();
  for (int i = 0; i < 120 && session.world().activeSceneIndex() != 1; ++i) session.frame();
  ASSERT_EQ(session.world().activeSceneIndex(), 1);
  session.frame();

  const std::filesystem::path path = std::filesystem::temp_directory_path() / "kivora_window_sink_test.png";
  ASSERT_TRUE(sink->screenshot(path.string()));
  window::RgbaImage picture;
  ASSERT_TRUE(window::readPng(path.string(), picture, &error)) << error;
  EXPECT_EQ(picture.width, 1280);
  EXPECT_EQ(picture.height, 720);
  std::filesystem::remove(path);
  EXPECT_FALSE(sink->screenshot("/nonexistent-folder/shot.png"));

  EXPECT_FALSE(session.closed());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  session.frame();
  EXPECT_TRUE(session.closed());
  // What really happened: no window was closed, the game was told to quit.
  EXPECT_NE(sink->closedReason().find("asked to quit"), std::string::npos) << sink->closedReason();
}

// The picture a second game on a save shows in its window: the lit window
// with the game, the greyed one crossed out in red, on the cream background.
TEST(WindowSinkTest, ASecondGameShowsThatTheGameIsAlreadyOpen) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kivora_already_open_test";
  std::filesystem::remove_all(folder);
  const std::string save = (folder / "save.db").string();
  auto first = platform::lockSave(save);
  ASSERT_EQ(first->state(), platform::SaveLock::State::Held);
  std::string error;
  std::unique_ptr<FrameSink> sink = makeWindowSink(true, &error);
  ASSERT_NE(sink, nullptr) << error;
  std::ostringstream out, err;
  EXPECT_EQ(runCommandLine(std::vector<std::string>{"--save-file", save}, out, err, sink.get()), kExitAlreadyOpen);
  const std::string shot = (folder / "already-open.png").string();
  ASSERT_TRUE(sink->screenshot(shot));
  window::RgbaImage picture;
  ASSERT_TRUE(window::readPng(shot, picture, &error)) << error;
  int red = 0, blue = 0;
  for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
    const int r = picture.pixels[i], g = picture.pixels[i + 1], b = picture.pixels[i + 2];
    red += r > 200 && g < 120 && b < 120 ? 1 : 0;
    blue += b > 200 && r < 120 ? 1 : 0;
  }
  EXPECT_GT(red, 500) << "the crossed-out window";
  EXPECT_GT(blue, 5000) << "the game's window";
  first.reset();
  std::filesystem::remove_all(folder);
}

// Every launch keeps the game's photos as PNG files in the pictures folder.
TEST(WindowSinkTest, ASessionsPhotosAreWrittenAsPngPictures) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kivora_session_photos_test";
  // Clears what an interrupted earlier run may have left.
  std::filesystem::remove_all(folder);
  Session::Options options = memorySession(nullptr);
  options.settings.paths.picturesDir = folder.string();
  Session session(std::move(options));
  session.launch();
  shell::PhotoImage image;
  image.width = 3;
  image.height = 2;
  // 3 x 2 pixels of 4 bytes make 24 values. The pixels all differ, so swapped channels or rows
  // would show.
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255};
  const shell::KeptPhoto kept = shell::keepPhoto(session.world(), image);
  ASSERT_TRUE(kept.error.empty()) << kept.error;
  EXPECT_EQ(std::filesystem::path(kept.path).parent_path(), folder);
  window::RgbaImage read;
  std::string error;
  ASSERT_TRUE(window::readPng(kept.path, read, &error)) << error;
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.pixels, image.rgba);
  const shell::KeptPhoto second = shell::keepPhoto(session.world(), image);
  EXPECT_NE(second.path, kept.path) << "a second photo in the same second keeps the first";
  std::filesystem::remove_all(folder);
}
#else
TEST(WindowSinkTest, ABuildWithoutTheWindowSaysSo) {
  std::string error;
  EXPECT_EQ(makeWindowSink(true, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(windowAvailable());
}
#endif

}  // namespace
}  // namespace app
