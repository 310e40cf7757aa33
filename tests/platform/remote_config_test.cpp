/*
 * Exercises the URL-based remote config through its start-up sequence of initialise, anonymous
 * sign-in and fetch, over file URLs and over HTTP from a loopback server, and the parsing of
 * answers on its own. Results arrive through callbacks and an event that run inside pump(), so a
 * test has to pump after each request; FetchRun does this for most of them. The order of the steps
 * matters, since a fetch before sign-in fails. A failed fetch still delivers an answer, from which
 * getInt() gives back the caller's default.
 */
#include "platform/remote_config.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/url.h"
#include "tests/platform/loopback_server.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::closedPort;
using testing::httpResponse;
using testing::LoopbackServer;

// A generous bound on how long a local answer may take; only reached when
// something is broken.
constexpr auto answerDeadline = 5s;

// Runs the game's start-up flow on `config`: initialise, sign in if needed,
// join the fetch event, fetch; pumps as the main loop would.
class FetchRun {
 public:
  // The handler writes through `this`, so a run must stay where it was built. The config is held
  // by reference and has to outlive the run.
  explicit FetchRun(RemoteConfig& remoteConfig) : config(remoteConfig) {
    subscription = config.fetchCompleted().join([this](const ConfigAnswer& got) {
      answer = got;
      answerThread = std::this_thread::get_id();
    });
  }

  // One pump() per step is enough, because a waiting callback is delivered by the next pump. A
  // callback that never came counts as a failure through value_or(false). After a failure it can
  // be called again, as it starts over from initialisation.
  bool signIn() {
    std::optional<bool> initialized;
    config.initializeAsync([&](bool ok) { initialized = ok; });
    config.pump();
    if (!initialized.value_or(false)) return false;
    if (config.isSignedIn()) return true;
    std::optional<bool> signedIn;
    config.signInAnonymouslyAsync([&](bool ok) { signedIn = ok; });
    config.pump();
    return signedIn.value_or(false) && config.isSignedIn();
  }

  // The answer of one fetch, pumping until it arrives.
  std::optional<ConfigAnswer> fetch() {
    // Forgets the previous answer; otherwise a second fetch would end at once with the old one.
    answer.reset();
    config.fetchConfigs(UserAttributes{}, AppAttributes{});
    const auto deadline = std::chrono::steady_clock::now() + answerDeadline;
    // A file's answer arrives in the first pump, while an HTTP answer may take many rounds of 2
    // ms. When the deadline passes the result is empty, which callers report as a fetch that never
    // completed.
    while (!answer && std::chrono::steady_clock::now() < deadline) {
      config.pump();
      if (!answer) std::this_thread::sleep_for(2ms);
    }
    return answer;
  }

  std::optional<ConfigAnswer> answer;
  // The thread the handler ran on, so that a test can tell delivery by pump() from delivery on a
  // worker thread.
  std::thread::id answerThread;

 private:
  RemoteConfig& config;
  Event<const ConfigAnswer&>::Subscription subscription;
};

// The documents used with this helper never hold 42, so getting it back proves that the default
// was used. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectDefaultsOnly(const std::optional<ConfigAnswer>& answer) {
  ASSERT_TRUE(answer.has_value()) << "the fetch never completed";
  EXPECT_EQ(answer->status(), FetchStatus::Failed);
  EXPECT_EQ(answer->origin(), ConfigOrigin::Default);
  EXPECT_EQ(answer->getInt("appVersion", 42), 42);
  EXPECT_FALSE(answer->error().empty());
}

TEST(UrlRemoteConfig, BundledDefaultAnswersVersionZero) {
  UrlRemoteConfig config(defaultSettings().remoteConfig);
  FetchRun run(config);
  ASSERT_TRUE(run.signIn());
  const auto answer = run.fetch();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->status(), FetchStatus::Success) << answer->error();
  EXPECT_EQ(answer->origin(), ConfigOrigin::Remote);
  // The default is -1, so a 0 can only come from the bundled document.
  EXPECT_EQ(answer->getInt("appVersion", -1), 0);
}

TEST(UrlRemoteConfig, ReadsEveryFormOfFileUrl) {
  testsupport::TempDir dir;
  const std::string file = dir.write("config.json", R"({"appVersion": 7, "other": [1, {"x": null}]})");
  // Relative to the current working directory, which must therefore stay the same until the fetch
  // has read the file.
  const std::string relative = std::filesystem::relative(file).string();
  for (const std::string& url : {"file:" + file, "file://" + file, "file://localhost" + file, "file:" + relative}) {
    UrlRemoteConfig config(url, 1.0);
    FetchRun run(config);
    ASSERT_TRUE(run.signIn());
    const auto answer = run.fetch();
    ASSERT_TRUE(answer.has_value()) << url;
    EXPECT_EQ(answer->status(), FetchStatus::Success) << url << ": " << answer->error();
    EXPECT_EQ(answer->getInt("appVersion", 0), 7) << url;
    // A key that holds an array is treated like a missing one. The two defaults differ, so each
    // check shows that its own default came back.
    EXPECT_EQ(answer->getInt("other", -3), -3) << url;
    EXPECT_EQ(answer->getInt("missing", -4), -4) << url;
  }
}

struct FileFailure {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // characters GoogleTest allows there.
  const char* name;
  const char* content;  // nullptr: no file at all
  const char* url;      // nullptr: a file: URL of the file
};

class UrlRemoteConfigFileFailures : public ::testing::TestWithParam<FileFailure> {};

TEST_P(UrlRemoteConfigFileFailures, CompleteWithDefaultsOnly) {
  testsupport::TempDir dir;
  const std::string path = dir.path("config.json");
  // Null and empty content differ: null leaves the file missing, while "" creates a file with
  // nothing in it.
  if (GetParam().content != nullptr) dir.write("config.json", GetParam().content);
  UrlRemoteConfig config(GetParam().url != nullptr ? GetParam().url : fileUrlFromPath(path), 1.0);
  FetchRun run(config);
  ASSERT_TRUE(run.signIn());
  expectDefaultsOnly(run.fetch());
}

INSTANTIATE_TEST_SUITE_P(Table, UrlRemoteConfigFileFailures,
                         ::testing::Values(FileFailure{"MissingFile", nullptr, nullptr},
                                           FileFailure{"MalformedJson", "{\"appVersion\": 3", nullptr},
                                           FileFailure{"NotAnObject", "[{\"appVersion\": 3}]", nullptr},
                                           FileFailure{"EmptyFile", "", nullptr},
                                           FileFailure{"OtherHost", nullptr, "file://elsewhere/config.json"},
                                           FileFailure{"UnsupportedScheme", nullptr, "ftp://127.0.0.1/config.json"},
                                           FileFailure{"NotAUrl", nullptr, "config.json"}),
                         [](const ::testing::TestParamInfo<FileFailure>& testCase) { return testCase.param.name; });

// The value decides and not the spelling: 4.0 is whole and reads as 4, but 4.5 does not. Text and
// booleans are not converted, and 3000000000 is above the largest int, 2147483647.
TEST(ConfigAnswer, ReadsOnlyIntegersInRange) {
  const ConfigAnswer answer =
      ConfigAnswer::fromDocument(R"({"a": 4.5, "b": "4", "c": 3000000000, "d": 4.0, "e": true})");
  EXPECT_EQ(answer.getInt("a", -1), -1);
  EXPECT_EQ(answer.getInt("b", -1), -1);
  EXPECT_EQ(answer.getInt("c", -1), -1);
  EXPECT_EQ(answer.getInt("d", -1), 4);
  EXPECT_EQ(answer.getInt("e", -1), -1);
  // An answer built without a document has no keys, so it gives the default too.
  EXPECT_EQ(ConfigAnswer().getInt("a", 9), 9);
}

TEST(ConfigAnswer, ReadsIntegersAtTheEdgesOfTheRange) {
  const ConfigAnswer answer = ConfigAnswer::fromDocument(
      R"({"max": 2147483647, "min": -2147483648, "over": 2147483648, "under": -2147483649, "exp": 1e3,)"
      R"( "huge": 99999999999999999999, "unsigned": 18446744073709551615, "zero": -0})");
  EXPECT_EQ(answer.getInt("max", -1), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the plain literal with a
  // minus would have a wider type.
  EXPECT_EQ(answer.getInt("min", -1), -2147483647 - 1);
  EXPECT_EQ(answer.getInt("exp", -1), 1000);
  EXPECT_EQ(answer.getInt("zero", -1), 0);
  // A value out of range must give the default and not a wrapped number: 2147483648 cut to 32 bits
  // would come out as -2147483648.
  for (const char* outOfRange : {"over", "under", "huge", "unsigned"}) {
    EXPECT_EQ(answer.getInt(outOfRange, -1), -1) << outOfRange;
  }
}

// `depth` containers inside one another around `inner`.
std::string nested(int depth, const std::string& open, const std::string& close, const std::string& inner = "") {
  // For example, depth 2 with "[" and "]" around "0" gives "[[0]]".
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

struct BadAnswer {
  const char* name;
  std::string document;
};

class ConfigAnswerRefuses : public ::testing::TestWithParam<BadAnswer> {};

// A malformed or hostile answer gives the defaults, never a crash.
TEST_P(ConfigAnswerRefuses, AndGivesTheDefaults) {
  const ConfigAnswer answer = ConfigAnswer::fromDocument(GetParam().document);
  EXPECT_EQ(answer.status(), FetchStatus::Failed);
  // Several rows hold a readable appVersion of 4 ahead of the fault, so 42 shows that nothing is
  // kept from a refused document.
  EXPECT_EQ(answer.getInt("appVersion", 42), 42);
  EXPECT_FALSE(answer.error().empty());
}

// The 128 arrays sit inside the outer object, which makes 129 levels, one more than the bound
// accepts. The two rows of a hundred thousand levels would exhaust the stack of a parser that
// recursed without a limit.
INSTANTIATE_TEST_SUITE_P(Table, ConfigAnswerRefuses,
                         ::testing::Values(BadAnswer{"Truncated", R"({"appVersion": 4)"},
                                           BadAnswer{"TrailingComma", R"({"appVersion": 4,})"},
                                           BadAnswer{"TextAfterTheDocument", R"({"appVersion": 4} {})"},
                                           BadAnswer{"NameGivenTwice", R"({"appVersion": 4, "appVersion": 9})"},
                                           BadAnswer{"InvalidUtf8", "{\"appVersion\": 4, \"note\": \"\xff\"}"},
                                           BadAnswer{"NumberBeyondADouble", R"({"appVersion": 4, "x": 1e400})"},
                                           BadAnswer{"NestedTooDeeply",
                                                     R"({"appVersion": 4, "x": )" + nested(128, "[", "]") + "}"},
                                           BadAnswer{"HundredThousandBrackets", std::string(100000, '[')},
                                           BadAnswer{"HundredThousandObjects", nested(100000, "{\"a\":", "}", "0")}),
                         [](const ::testing::TestParamInfo<BadAnswer>& testCase) { return testCase.param.name; });

// 127 arrays inside the outer object make exactly 128 levels, the deepest that is accepted.
// Together with the NestedTooDeeply row this fixes the bound from both sides, so a change to it
// has to change both.
TEST(ConfigAnswer, AcceptsNestingUpToTheBound) {
  const ConfigAnswer answer = ConfigAnswer::fromDocument(R"({"appVersion": 4, "x": )" + nested(127, "[", "]") + "}");
  EXPECT_EQ(answer.status(), FetchStatus::Success) << answer.error();
  EXPECT_EQ(answer.getInt("appVersion", 0), 4);
}

class UrlRemoteConfigFlow : public ::testing::Test {
 protected:
  UrlRemoteConfigFlow() : config(fileUrlFromPath(dir.write("config.json", R"({"appVersion": 3})")), 1.0) {}

  // Must stay declared before the config: members are built in this order, and the config's
  // initialiser already writes a file into the folder.
  testsupport::TempDir dir;
  UrlRemoteConfig config;
};

// Follows each request through the pumps. The first pump reports the initialisation, whose
// callback asks for sign-in; the second reports the sign-in, and isSignedIn() turns true only
// then. The fetch stays busy until the pump that delivers its answer, even though the document is
// a local file.
TEST_F(UrlRemoteConfigFlow, DeliversNothingOutsidePump) {
  std::optional<bool> initialized;
  std::optional<bool> signedIn;
  int answers = 0;
  auto subscription = config.fetchCompleted().join([&](const ConfigAnswer&) { ++answers; });
  config.initializeAsync([&](bool ok) {
    initialized = ok;
    // Asked for inside pump(): delivered by the next pump(), not this one.
    config.signInAnonymouslyAsync([&](bool signOk) { signedIn = signOk; });
  });
  EXPECT_FALSE(initialized.has_value());
  config.pump();
  EXPECT_EQ(initialized, true);
  EXPECT_FALSE(signedIn.has_value());
  EXPECT_FALSE(config.isSignedIn());
  config.pump();
  EXPECT_EQ(signedIn, true);
  EXPECT_TRUE(config.isSignedIn());

  config.fetchConfigs({}, {});
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(config.busy());
  config.pump();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(config.busy());
}

// Takes one service through three rounds: initialisation fails, then sign-in fails, then both
// succeed. Fetches in the first two complete with defaults although the file is readable, and the
// last reads its 3, so an earlier failure must not stick.
TEST_F(UrlRemoteConfigFlow, FailedStartLeavesTheServiceUnusable) {
  config.setFailInitialization(true);
  FetchRun run(config);
  EXPECT_FALSE(run.signIn());
  expectDefaultsOnly(run.fetch());

  config.setFailInitialization(false);
  config.setFailSignIn(true);
  EXPECT_FALSE(run.signIn());
  EXPECT_FALSE(config.isSignedIn());
  expectDefaultsOnly(run.fetch());

  config.setFailSignIn(false);
  ASSERT_TRUE(run.signIn());
  const auto answer = run.fetch();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->getInt("appVersion", 0), 3);
}

// The file holds version 3, so the 42 expected by the helper shows that it was not used.
TEST_F(UrlRemoteConfigFlow, FetchBeforeSignInFails) {
  FetchRun run(config);
  expectDefaultsOnly(run.fetch());
}

TEST_F(UrlRemoteConfigFlow, ScriptedAppVersionReplacesTheDocument) {
  FetchRun run(config);
  ASSERT_TRUE(run.signIn());
  config.setScriptedAppVersion(12);
  // Fetches twice because the scripted version must stay in force until it is cleared and not be
  // used up by the first fetch. Clearing it brings back the 3 from the file.
  for (int i = 0; i < 2; ++i) {
    const auto answer = run.fetch();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->status(), FetchStatus::Success);
    EXPECT_EQ(answer->getInt("appVersion", 0), 12);
  }
  config.setScriptedAppVersion(std::nullopt);
  EXPECT_EQ(run.fetch()->getInt("appVersion", 0), 3);
}

// The first callback destroys the service while its pump() is still running, so pump() must not
// touch its own members after that call. The second request was already waiting and has to be
// dropped, which leaves the count at 1.
TEST(UrlRemoteConfig, CallbackMayDestroyTheService) {
  testsupport::TempDir dir;
  auto config = std::make_unique<UrlRemoteConfig>(fileUrlFromPath(dir.write("c.json", "{}")), 1.0);
  int calls = 0;
  config->initializeAsync([&](bool) {
    ++calls;
    config.reset();
  });
  config->initializeAsync([&](bool) { ++calls; });
  config->pump();
  EXPECT_EQ(config, nullptr);
  EXPECT_EQ(calls, 1);
}

struct HttpCase {
  const char* name;
  std::string status;
  std::string body;
  bool ok;
  int appVersion;  // with default -1
};

class UrlRemoteConfigHttp : public ::testing::TestWithParam<HttpCase> {};

TEST_P(UrlRemoteConfigHttp, AnswersOnTheMainThread) {
  // Built before the config and so destroyed after it, which keeps the server up for as long as
  // the config may use it.
  LoopbackServer server(httpResponse(GetParam().status, GetParam().body));
  UrlRemoteConfig config(server.url("/config.json"), 2.0);
  FetchRun run(config);
  ASSERT_TRUE(run.signIn());
  const auto answer = run.fetch();
  ASSERT_TRUE(answer.has_value()) << "the fetch never completed";
  // The run pumps on the test's own thread, so the answer has to arrive there, wherever the
  // request itself was made.
  EXPECT_EQ(run.answerThread, std::this_thread::get_id());
  EXPECT_EQ(answer->status(), GetParam().ok ? FetchStatus::Success : FetchStatus::Failed) << answer->error();
  EXPECT_EQ(answer->getInt("appVersion", -1), GetParam().appVersion);
  // Exactly one request for each fetch, failed ones included: a retry would add a second line
  // here.
  EXPECT_EQ(server.requestLines(), std::vector<std::string>{"GET /config.json HTTP/1.1"});
}

// The 404 and 500 rows carry a valid document with version 5, so the expected -1 shows that the
// body of an error status is ignored. The 203 row shows that success is not limited to 200, and a
// document without the key still counts as a success.
INSTANTIATE_TEST_SUITE_P(Table, UrlRemoteConfigHttp,
                         ::testing::Values(HttpCase{"Ok", "200 OK", R"({"appVersion": 5})", true, 5},
                                           HttpCase{"OtherSuccessStatus", "203 Non-Authoritative Information",
                                                    R"({"appVersion": 6})", true, 6},
                                           HttpCase{"WithoutTheKey", "200 OK", R"({"other": 5})", true, -1},
                                           HttpCase{"NotFound", "404 Not Found", R"({"appVersion": 5})", false, -1},
                                           HttpCase{"ServerError", "500 Internal Server Error", R"({"appVersion": 5})",
                                                    false, -1},
                                           HttpCase{"MalformedJson", "200 OK", R"({"appVersion": 5,)", false, -1},
                                           HttpCase{"HtmlPage", "200 OK", "<html>captive portal</html>", false, -1}),
                         [](const ::testing::TestParamInfo<HttpCase>& testCase) { return testCase.param.name; });

// A refused connection has to come back as a failed answer through pump(), like any other result.
TEST(UrlRemoteConfigHttpFailures, UnreachableServiceCompletesWithDefaults) {
  UrlRemoteConfig config("http://127.0.0.1:" + std::to_string(closedPort()) + "/config.json", 2.0);
  FetchRun run(config);
  ASSERT_TRUE(run.signIn());
  expectDefaultsOnly(run.fetch());
}

TEST(UrlRemoteConfigHttpFailures, SilentServiceTimesOutWithDefaults) {
  LoopbackServer silent("", LoopbackServer::Mode::Silent);
  // The connection itself succeeds, so only this timeout of 0.2 s ends the fetch. It lies well
  // below the 5 s that the run waits, so the service gives up before the test does.
  UrlRemoteConfig config(silent.url("/config.json"), 0.2);
  FetchRun run(config);
  ASSERT_TRUE(run.signIn());
  expectDefaultsOnly(run.fetch());
}

TEST(UrlRemoteConfigHttpFailures, DestroyingItCancelsAFetchInFlight) {
  // The timeout is far longer than the test may take: only cancellation can
  // end the fetch in time.
  constexpr double longTimeout = 20.0;
  // Lives outside the inner block so that it outlasts the config. If it went first, the closing
  // socket could end the fetch and hide a missing cancellation.
  LoopbackServer silent("", LoopbackServer::Mode::Silent);
  int answers = 0;
  const auto started = std::chrono::steady_clock::now();
  {
    UrlRemoteConfig config(silent.url("/config.json"), longTimeout);
    FetchRun run(config);
    ASSERT_TRUE(run.signIn());
    // Counts answers apart from the run, whose own record is gone once the block ends.
    auto counting = config.fetchCompleted().join([&](const ConfigAnswer&) { ++answers; });
    config.fetchConfigs({}, {});
    std::this_thread::sleep_for(50ms);  // let the worker connect and wait
    config.pump();
  }
  EXPECT_EQ(answers, 0);
  // A quarter of 20 s is 5 s: ample for the 50 ms sleep and the teardown, but far too short for a
  // destructor that waits for the timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::duration<double>(longTimeout / 4));
}

}  // namespace
}  // namespace platform
