/*
 * Fetches a settings object from a file or web URL and reports each result later, from pump(). The
 * asynchronous calls do not run callbacks themselves: they queue a completion under a lock, and
 * pump() takes the queue and runs it on its caller's thread. Initialisation and sign-in take
 * effect only when their completions run, so a pump() has to come between them and fetchConfigs(),
 * which checks both at once. A web fetch adds a background request, kept until a later pump()
 * finds it finished.
 */
#include "platform/remote_config.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/background_get.h"
#include "platform/json.h"
#include "platform/read_file.h"
#include "platform/url.h"

namespace platform {

// The parsed tree is const and held by a shared pointer, so handing the answer on need not copy
// the JSON.
ConfigAnswer ConfigAnswer::remote(nlohmann::json value) {
  ConfigAnswer answer;
  answer.settings = std::make_shared<const nlohmann::json>(std::move(value));
  return answer;
}

ConfigAnswer ConfigAnswer::failed(std::string reason) {
  ConfigAnswer answer;
  answer.failure = std::move(reason);
  return answer;
}

// Text that parses is still refused unless its top level is an object: "[1]" gives a failed
// answer.
ConfigAnswer ConfigAnswer::fromDocument(std::string_view document) {
  json::Document parsed = json::parse(document);
  if (!parsed.value) return failed("malformed answer: " + parsed.error);
  if (!parsed.value->is_object()) return failed("the answer is not a JSON object");
  return remote(std::move(*parsed.value));
}

// Falls back to the default when there are no settings, the key is missing, or the value is not a
// number, so a caller cannot tell these cases apart.
int ConfigAnswer::getInt(std::string_view key, int defaultValue) const {
  if (!settings) return defaultValue;
  const auto found = settings->find(key);
  if (found == settings->end()) return defaultValue;
  constexpr auto low = std::numeric_limits<std::int32_t>::min();
  constexpr auto high = std::numeric_limits<std::int32_t>::max();
  // nlohmann keeps a number as it was written: an integer that fits 64 bits
  // (unsigned when not negative), else a double. 7 and 7.0 both give 7.
  if (const auto* whole = found->get_ptr<const nlohmann::json::number_integer_t*>()) {
    return *whole >= low && *whole <= high ? static_cast<int>(*whole) : defaultValue;
  }
  if (const auto* natural = found->get_ptr<const nlohmann::json::number_unsigned_t*>()) {
    return *natural <= static_cast<std::uint64_t>(high) ? static_cast<int>(*natural) : defaultValue;
  }
  if (const auto* real = found->get_ptr<const nlohmann::json::number_float_t*>()) {
    const double v = *real;
    // Tested before the cast, because converting a double outside int's range is undefined. 7.5
    // and 1e10 give the default.
    if (!std::isfinite(v) || v != std::trunc(v) || v < low || v > high) return defaultValue;
    return static_cast<int>(v);
  }
  return defaultValue;
}

namespace {

constexpr std::string_view appVersionKey = "appVersion";

}  // namespace

struct UrlRemoteConfig::Impl {
  std::string url;
  double timeoutSeconds = 0.0;

  // This flag and signedIn are set only by completions inside pump(), and nothing sets them back
  // to false.
  bool initialized = false;
  bool signedIn = false;
  bool failInitialization = false;
  bool failSignIn = false;
  std::optional<int> scriptedAppVersion;

  std::vector<std::unique_ptr<BackgroundGet>> requests;  // main thread only

  // The one place where threads meet: requests append, pump() takes.
  mutable std::mutex mutex;
  std::vector<std::function<void()>> completions;

  // Expires when the service is destroyed, so that pump() can tell that a
  // callback destroyed it.
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);

  // Called from the main thread and from requests; completions run in the order they were posted.
  void post(std::function<void()> completion) {
    std::lock_guard lock(mutex);
    completions.push_back(std::move(completion));
  }

  void reapFinishedRequests() {
    std::erase_if(requests, [](const std::unique_ptr<BackgroundGet>& request) { return request->finished(); });
  }
};

UrlRemoteConfig::UrlRemoteConfig(std::string url, double timeoutSeconds) : impl(std::make_unique<Impl>()) {
  impl->url = std::move(url);
  impl->timeoutSeconds = timeoutSeconds;
}

UrlRemoteConfig::UrlRemoteConfig(const RemoteConfigSettings& settings)
    : UrlRemoteConfig(settings.url, settings.timeoutSeconds) {}

// The requests must go while the mutex and the queue still exist, as a worker may be posting until
// it has stopped. Left to Impl's own destruction, members would go in reverse order, the queue and
// mutex before the requests.
UrlRemoteConfig::~UrlRemoteConfig() {
  // Each request cancels and waits for its worker as it goes.
  impl->requests.clear();
  // Completions still queued are dropped with impl, never run.
}

void UrlRemoteConfig::initializeAsync(Done done) {
  // The outcome is fixed at the call, so changing the switch later does not affect a completion
  // already queued.
  const bool ok = !impl->failInitialization;
  impl->post([this, ok, done = std::move(done)] {
    if (ok) impl->initialized = true;
    if (done) done(ok);
  });
}

bool UrlRemoteConfig::isSignedIn() const { return impl->signedIn; }

void UrlRemoteConfig::signInAnonymouslyAsync(Done done) {
  const bool fail = impl->failSignIn;
  impl->post([this, fail, done = std::move(done)] {
    // initialized is read when the completion runs, not at the call. Initialisation and sign-in
    // may therefore be queued together and both succeed in one pump().
    const bool ok = !fail && impl->initialized;
    if (ok) impl->signedIn = true;
    if (done) done(ok);
  });
}

void UrlRemoteConfig::fetchConfigs(const UserAttributes&, const AppAttributes&) {
  // Every outcome goes through the queue, even one known at once, so listeners are not called from
  // inside fetchConfigs().
  const auto answerWith = [this](ConfigAnswer answer) {
    impl->post([this, answer = std::move(answer)] { fetchCompletedEvent.raise(answer); });
  };
  if (!impl->initialized || !impl->signedIn) {
    answerWith(ConfigAnswer::failed("fetch before initialisation and sign-in"));
    return;
  }
  // Comes before the URL is looked at, so a scripted version answers without file or network,
  // though still only after initialisation and sign-in.
  if (impl->scriptedAppVersion) {
    nlohmann::json settings = nlohmann::json::object();
    settings[std::string(appVersionKey)] = *impl->scriptedAppVersion;
    answerWith(ConfigAnswer::remote(std::move(settings)));
    return;
  }
  // Read on the calling thread, with the same size limit as a web answer; only the report waits
  // for pump().
  if (const auto path = filePathFromUrl(impl->url)) {
    const FileText file = readFileText(*path, BackgroundGet::maxBodyBytes);
    answerWith(file.ok ? ConfigAnswer::fromDocument(file.text)
                       : ConfigAnswer::failed("cannot read " + *path + ": " + file.error));
    return;
  }
  if (!isHttpUrl(impl->url)) {
    answerWith(ConfigAnswer::failed("unsupported URL: " + impl->url));
    return;
  }

  // The answer touches only the completion queue; the completion it posts
  // runs on the main thread, inside pump().
  std::string why;
  std::unique_ptr<BackgroundGet> request = BackgroundGet::start(
      impl->url, impl->timeoutSeconds,
      [this](const HttpAnswer& got) {
        // Parsed before post() takes the lock, so the lock is held just for the append.
        ConfigAnswer answer = got.ok ? ConfigAnswer::fromDocument(got.body) : ConfigAnswer::failed(got.error);
        impl->post([this, answer = std::move(answer)] { fetchCompletedEvent.raise(answer); });
      },
      &why);
  if (!request) {
    answerWith(ConfigAnswer::failed("cannot start the fetch: " + why));
    return;
  }
  impl->requests.push_back(std::move(request));
}

void UrlRemoteConfig::pump() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(impl->mutex);
    // Takes the whole queue and lets go of the lock before anything runs. A callback can then post
    // again without deadlock, and what it posts waits for the next pump().
    due.swap(impl->completions);
  }
  impl->reapFinishedRequests();
  const std::weak_ptr<int> alive = impl->lifeToken;
  for (auto& completion : due) {
    // A callback may have destroyed the service, so the loop touches only the local list and token
    // from here on, not impl.
    if (alive.expired()) return;
    completion();
  }
}

void UrlRemoteConfig::setScriptedAppVersion(std::optional<int> version) { impl->scriptedAppVersion = version; }

void UrlRemoteConfig::setFailInitialization(bool fail) { impl->failInitialization = fail; }

void UrlRemoteConfig::setFailSignIn(bool fail) { impl->failSignIn = fail; }

// Differs from busy(): a finished request that pump() has not yet removed, or a queued completion,
// counts there but not here.
bool UrlRemoteConfig::requestInFlight() const {
  for (const auto& request : impl->requests)
    if (!request->finished()) return true;
  return false;
}

double UrlRemoteConfig::timeoutSeconds() const { return impl->timeoutSeconds; }

bool UrlRemoteConfig::busy() const {
  std::lock_guard lock(impl->mutex);
  return !impl->requests.empty() || !impl->completions.empty();
}

}  // namespace platform
