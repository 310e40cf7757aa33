/*
 * Runs a configuration service in which each outcome, good or bad, is queued as a completion and
 * delivered when the main thread calls pump(). Initialisation and sign-in set their flags inside
 * those completions, so a pump() has to run between them and a fetch. A fetch answers from a
 * scripted version, a file or an HTTP worker thread, and raises fetchCompletedEvent in each case.
 * The completion queue, guarded by a mutex, is how workers hand their answers back.
 */
#include "platform/remote_config.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/http_get.h"
#include "platform/json.h"
#include "platform/read_file.h"
#include "platform/url.h"

namespace platform {

// The tree is held through a shared pointer to const, so the completions that copy an answer need
// not copy the tree.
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

// Valid JSON such as [1] is still refused, because getInt() looks settings up by member name.
ConfigAnswer ConfigAnswer::fromDocument(std::string_view document) {
  json::Document parsed = json::parse(document);
  if (!parsed.value) return failed("malformed answer: " + parsed.error);
  if (!parsed.value->is_object()) return failed("the answer is not a JSON object");
  return remote(std::move(*parsed.value));
}

// Gives defaultValue for a failed answer, a missing key, a string such as "7" or an integer such
// as 3000000000 that does not fit 32 bits.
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
    // The range is tested before the cast, since casting a double that int cannot hold is
    // undefined. 7.0 passes, 7.5 fails the trunc test and 3e9 the range test.
    if (!std::isfinite(v) || v != std::trunc(v) || v < low || v > high) return defaultValue;
    return static_cast<int>(v);
  }
  return defaultValue;
}

namespace {

constexpr std::string_view appVersionKey = "appVersion";

// The thread holds its own shared pointers to the request and the flag, so this record can move
// within the vector while the thread runs.
struct Worker {
  std::thread thread;
  std::shared_ptr<HttpGet> request;
  std::shared_ptr<std::atomic<bool>> finished;
};

}  // namespace

struct UrlRemoteConfig::Impl {
  std::string url;
  double timeoutSeconds = 0.0;

  bool initialized = false;
  bool signedIn = false;
  bool failInitialization = false;
  bool failSignIn = false;
  std::optional<int> scriptedAppVersion;

  std::vector<Worker> workers;  // main thread only

  // The one place where threads meet: workers append, pump() takes.
  mutable std::mutex mutex;
  std::vector<std::function<void()>> completions;

  // Expires when the service is destroyed, so that pump() can tell that a
  // callback destroyed it.
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);

  void post(std::function<void()> completion) {
    std::lock_guard lock(mutex);
    completions.push_back(std::move(completion));
  }

  // The flag is the last thing a worker sets, so join() here returns almost at once and the main
  // thread does not wait for a running transfer.
  void reapFinishedWorkers() {
    std::erase_if(workers, [](Worker& worker) {
      if (!worker.finished->load()) return false;
      worker.thread.join();
      return true;
    });
  }
};

UrlRemoteConfig::UrlRemoteConfig(std::string url, double timeoutSeconds) : impl(std::make_unique<Impl>()) {
  impl->url = std::move(url);
  impl->timeoutSeconds = timeoutSeconds;
  prepareHttp();
}

UrlRemoteConfig::UrlRemoteConfig(const RemoteConfigSettings& settings)
    : UrlRemoteConfig(settings.url, settings.timeoutSeconds) {}

// All requests are cancelled before the first join, so the workers wind down together. The joins
// must end before impl is freed, because a worker still posts into it.
UrlRemoteConfig::~UrlRemoteConfig() {
  for (Worker& worker : impl->workers) worker.request->cancel();
  for (Worker& worker : impl->workers) worker.thread.join();
  // Completions still queued are dropped with impl, never run.
}

// Whether it fails is settled at the call, but the flag changes only in pump(). The callback comes
// last, as it may destroy the service.
void UrlRemoteConfig::initializeAsync(Done done) {
  const bool ok = !impl->failInitialization;
  impl->post([this, ok, done = std::move(done)] {
    if (ok) impl->initialized = true;
    if (done) done(ok);
  });
}

bool UrlRemoteConfig::isSignedIn() const { return impl->signedIn; }

// initialized is tested when the completion runs, not at the call. Calling initializeAsync() and
// then this one without a pump() between them therefore works: the queue keeps their order.
void UrlRemoteConfig::signInAnonymouslyAsync(Done done) {
  const bool fail = impl->failSignIn;
  impl->post([this, fail, done = std::move(done)] {
    const bool ok = !fail && impl->initialized;
    if (ok) impl->signedIn = true;
    if (done) done(ok);
  });
}

// Both flags are tested at the call, unlike in sign-in, so a fetch made before the pump() that
// sets them fails. A file is read here on the calling thread, yet its answer is queued like the
// others, so no handler runs inside this call.
void UrlRemoteConfig::fetchConfigs(const UserAttributes&, const AppAttributes&) {
  const auto answerWith = [this](ConfigAnswer answer) {
    impl->post([this, answer = std::move(answer)] { fetchCompletedEvent.raise(answer); });
  };
  if (!impl->initialized || !impl->signedIn) {
    answerWith(ConfigAnswer::failed("fetch before initialisation and sign-in"));
    return;
  }
  if (impl->scriptedAppVersion) {
    nlohmann::json settings = nlohmann::json::object();
    settings[std::string(appVersionKey)] = *impl->scriptedAppVersion;
    answerWith(ConfigAnswer::remote(std::move(settings)));
    return;
  }
  if (const auto path = filePathFromUrl(impl->url)) {
    const FileText file = readFileText(*path, HttpGet::maxBodyBytes);
    answerWith(file.ok ? ConfigAnswer::fromDocument(file.text)
                       : ConfigAnswer::failed("cannot read " + *path + ": " + file.error));
    return;
  }
  if (!isHttpUrl(impl->url)) {
    answerWith(ConfigAnswer::failed("unsupported URL: " + impl->url));
    return;
  }

  // Each HTTP fetch gets its own thread, so overlapping fetches are answered in the order they
  // finish, not the order they were made.
  Worker worker;
  worker.request = std::make_shared<HttpGet>(impl->url, impl->timeoutSeconds);
  worker.finished = std::make_shared<std::atomic<bool>>(false);
  try {
    // The worker touches only its request, its flag and the completion queue;
    // the completion it posts runs on the main thread, inside pump().
    worker.thread = std::thread([this, request = worker.request, finished = worker.finished] {
      const HttpAnswer got = request->run();
      ConfigAnswer answer = got.ok ? ConfigAnswer::fromDocument(got.body) : ConfigAnswer::failed(got.error);
      impl->post([this, answer = std::move(answer)] { fetchCompletedEvent.raise(answer); });
      // Set after the post, so once the flag is seen the answer is already in the queue or taken
      // from it.
      finished->store(true);
    });
  } catch (const std::system_error& error) {
    answerWith(ConfigAnswer::failed(std::string("cannot start the fetch: ") + error.what()));
    return;
  }
  impl->workers.push_back(std::move(worker));
}

// The queue is swapped out so that callbacks run without the lock; post() from a callback would
// otherwise deadlock. What they post waits for the next pump().
void UrlRemoteConfig::pump() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(impl->mutex);
    due.swap(impl->completions);
  }
  impl->reapFinishedWorkers();
  const std::weak_ptr<int> alive = impl->lifeToken;
  for (auto& completion : due) {
    // The remaining completions point to the service, so they must not run once a callback has
    // destroyed it. The list and the weak pointer are locals and outlive it.
    if (alive.expired()) return;
    completion();
  }
}

// Read when fetchConfigs() is called, so answers already queued keep their value; nullopt goes
// back to the URL.
void UrlRemoteConfig::setScriptedAppVersion(std::optional<int> version) { impl->scriptedAppVersion = version; }

void UrlRemoteConfig::setFailInitialization(bool fail) { impl->failInitialization = fail; }

void UrlRemoteConfig::setFailSignIn(bool fail) { impl->failSignIn = fail; }

// Turns false once the workers have posted, even if no pump() has delivered the answers yet.
bool UrlRemoteConfig::requestInFlight() const {
  for (const Worker& worker : impl->workers)
    if (!worker.finished->load()) return true;
  return false;
}

double UrlRemoteConfig::timeoutSeconds() const { return impl->timeoutSeconds; }

// Stays true until a pump() has both taken the completions and joined the workers. Inside a
// callback it does not count the completions that pump() has taken but not yet run.
bool UrlRemoteConfig::busy() const {
  std::lock_guard lock(impl->mutex);
  return !impl->workers.empty() || !impl->completions.empty();
}

}  // namespace platform
