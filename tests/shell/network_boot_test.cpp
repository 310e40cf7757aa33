// The boot against a real network, served from 127.0.0.1: whatever the
// remote configuration server does (refuse, hang, answer junk, an error, a
// huge body, redirect for ever), the child reaches the menu within the boot
// timeout; and a version really published by a slow server still holds an
// outdated install at the update button, because headless play never lets
// game time run ahead of the wall clock while a request is out.
#include <chrono>
#include <string>

#include "shell/game.h"
#include "tests/platform/loopback_server.h"
#include "tests/shell/harness.h"

namespace shell::testing {
namespace {

using platform::testing::closedPort;
using platform::testing::httpResponse;
using platform::testing::LoopbackServer;
using namespace std::chrono_literals;

constexpr double kRemoteTimeout = 0.6;  // seconds, for the connection and the whole answer
constexpr double kBootTimeout = 2.0;

platform::Settings networkSettings(const std::string& url) {
  platform::Settings s = quietSettings();
  s.remoteConfig.url = url;
  s.remoteConfig.timeoutSeconds = kRemoteTimeout;
  s.app.bootTimeoutSeconds = kBootTimeout;
  s.app.versionName = "1.0.4";
  return s;
}

std::unique_ptr<Game> gameOn(const std::string& url) {
  Game::Options options;
  options.settings = networkSettings(url);
  options.store = eng::makeMemoryStore();
  options.analyticsInMemory = true;
  return std::make_unique<Game>(std::move(options));
}

// Game seconds from the boot to the menu, or -1 if it never came.
double secondsToMenu(Game& game) {
  game.boot();
  int frames = 0;
  while (game.world().activeSceneIndex() != 1) {
    if (frames > static_cast<int>((kBootTimeout + 1.0) / Game::kFrameSeconds)) return -1;
    game.frame();
    ++frames;
  }
  return frames * Game::kFrameSeconds;
}

struct Misbehaviour {
  const char* name;
  std::function<std::unique_ptr<LoopbackServer>()> server;  // nullptr: nothing listens
  double atMost;                                            // game seconds to the menu
};

class MisbehavingServer : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(MisbehavingServer, TheChildReachesTheMenuWithinTheTimeout) {
  const Misbehaviour& m = GetParam();
  std::unique_ptr<LoopbackServer> server = m.server ? m.server() : nullptr;
  const std::string url =
      server ? server->url("/config.json") : "http://127.0.0.1:" + std::to_string(closedPort()) + "/config.json";
  auto game = gameOn(url);
  const double seconds = secondsToMenu(*game);
  ASSERT_GE(seconds, 0.0) << "stuck at boot";
  EXPECT_LE(seconds, m.atMost);
  EXPECT_EQ(game->world().findAnywhere("updateButton"), nullptr) << "no update asked for by a broken answer";
}

// An answer that is at once wrong and quick reaches the menu at once; only a
// server that never answers makes the child wait, and no longer than the
// request's timeout.
constexpr double kAtOnce = 0.25;
INSTANTIATE_TEST_SUITE_P(
    Table, MisbehavingServer,
    ::testing::Values(
        Misbehaviour{"Refused", nullptr, kAtOnce},
        Misbehaviour{"Hanging", [] { return std::make_unique<LoopbackServer>("", LoopbackServer::Mode::Silent); },
                     kRemoteTimeout + 0.3},
        Misbehaviour{"Malformed",
                     [] { return std::make_unique<LoopbackServer>(httpResponse("200 OK", R"({"appVersion": 9,)")); },
                     kAtOnce},
        Misbehaviour{"NotHttpAtAll", [] { return std::make_unique<LoopbackServer>("\x01\x02 junk junk\r\n\r\n"); },
                     kAtOnce},
        Misbehaviour{"ServerError",
                     [] {
                       return std::make_unique<LoopbackServer>(
                           httpResponse("500 Internal Server Error", R"({"appVersion": 9})"));
                     },
                     kAtOnce},
        Misbehaviour{"HugeBody",
                     [] {
                       return std::make_unique<LoopbackServer>(httpResponse(
                           "200 OK", "{\"appVersion\": 9, \"pad\": \"" + std::string(8 << 20, 'x') + "\"}"));
                     },
                     kRemoteTimeout + 0.3},
        Misbehaviour{"RedirectLoop",
                     [] {
                       return std::make_unique<LoopbackServer>(
                           [](const std::string& line) {
                             const std::string path = line.substr(4, line.find(' ', 4) - 4);
                             return httpResponse("302 Found", "", "Location: " + path + "\r\n");
                           },
                           LoopbackServer::Mode::Answer);
                     },
                     kAtOnce}),
    [](const ::testing::TestParamInfo<Misbehaviour>& testCase) { return testCase.param.name; });

// The answer takes a real 0.4 s. Headless frames would count the 2 s boot
// timeout in a few milliseconds and skip the gate; with the clock held to
// the wall while the request is out, the published version gates on every
// machine.
TEST(NetworkBoot, AVersionPublishedByASlowServerStillGates) {
  LoopbackServer slow(httpResponse("200 OK", R"({"appVersion": 9})"), LoopbackServer::Mode::Answer, 400ms);
  auto game = gameOn(slow.url("/config.json"));
  game->boot();
  const auto start = std::chrono::steady_clock::now();
  game->seconds(static_cast<float>(kBootTimeout + 1.0));
  EXPECT_EQ(game->world().activeSceneIndex(), 0) << "held at the version gate";
  eng::GameObject* update = game->world().findAnywhere("updateButton");
  ASSERT_NE(update, nullptr);
  EXPECT_TRUE(update->activeInHierarchy());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "only the request's time was waited for";
  EXPECT_EQ(slow.requestLines().size(), 1u);
}

}  // namespace
}  // namespace shell::testing
