// The window the app plays in, offscreen: it draws the session's frames,
// writes them as pictures and ends the session when the window closes.
#include "app/window_sink.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/session.h"
#include "engine/store/store.h"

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
