// Remote configuration: settings the game publishes after release (the newest
// app version, "appVersion"), fetched once at boot after an anonymous sign-in.
//
// The flow the game follows: initializeAsync(), then, if !isSignedIn(),
// signInAnonymouslyAsync(), then join fetchCompleted() and fetchConfigs().
// A fetch always completes: an unreachable service, a timeout, an error
// status or a malformed answer give an answer that holds only defaults
// (status Failed), so every getInt() returns its default.
//
// Threads: every callback and every fetchCompleted() raise happens on the
// main thread, inside pump(), which the main loop calls once per frame. A
// call never completes synchronously; what is queued while pump() runs is
// delivered by the next pump(). Everything else is main-thread only too.
//
// Lifetime: destroying the service cancels what is in flight; no callback
// runs after (or during) its destruction. Do not destroy it from one of its
// own callbacks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/event.h"
#include "platform/settings.h"

namespace platform {

// The records the service takes with a fetch; the game sends both empty.
struct UserAttributes {};
struct AppAttributes {};

enum class ConfigOrigin { Default, Remote };
enum class FetchStatus { Success, Failed };

// The answer to one fetch: the published settings (a JSON object) or nothing.
// A plain value: copy it, keep it.
class ConfigAnswer {
 public:
  ConfigAnswer() = default;  // defaults only, status Failed

  // The answer that publishes `settings`, a JSON object.
  static ConfigAnswer remote(nlohmann::json settings);
  static ConfigAnswer failed(std::string reason);
  // An answer from a JSON document: remote when it is an object that
  // platform::json::parse() accepts, else failed.
  static ConfigAnswer fromDocument(std::string_view document);

  // The integer setting `key`, or `defaultValue` when absent or not an
  // integer in the 32-bit range.
  int getInt(std::string_view key, int defaultValue) const;

  ConfigOrigin origin() const { return settings ? ConfigOrigin::Remote : ConfigOrigin::Default; }
  FetchStatus status() const { return settings ? FetchStatus::Success : FetchStatus::Failed; }
  const std::string& error() const { return failure; }  // why it failed, for logs

 private:
  std::shared_ptr<const nlohmann::json> settings;
  std::string failure;
};

class RemoteConfig {
 public:
  using Done = std::function<void(bool ok)>;

  virtual ~RemoteConfig() = default;

  virtual void initializeAsync(Done done) = 0;
  virtual bool isSignedIn() const = 0;
  virtual void signInAnonymouslyAsync(Done done) = 0;
  virtual void fetchConfigs(const UserAttributes& user, const AppAttributes& app) = 0;

  // Delivers what completed since the last call. Main loop, once per frame.
  virtual void pump() = 0;

  Event<const ConfigAnswer&>& fetchCompleted() { return fetchCompletedEvent; }

 protected:
  Event<const ConfigAnswer&> fetchCompletedEvent;
};

// Reads the settings document from a URL:
// - file:/abs/path, file:///abs/path, file:relative/path: read from disk;
// - http:// or https://: fetched in the background (platform/background_get.h), with `timeoutSeconds`
//   for the connection and for the whole answer.
// initializeAsync() and signInAnonymouslyAsync() succeed unless told to fail;
// a fetch before both have completed fails.
class UrlRemoteConfig final : public RemoteConfig {
 public:
  UrlRemoteConfig(std::string url, double timeoutSeconds);
  explicit UrlRemoteConfig(const RemoteConfigSettings& settings);
  ~UrlRemoteConfig() override;
  UrlRemoteConfig(const UrlRemoteConfig&) = delete;
  UrlRemoteConfig& operator=(const UrlRemoteConfig&) = delete;

  void initializeAsync(Done done) override;
  bool isSignedIn() const override;
  void signInAnonymouslyAsync(Done done) override;
  void fetchConfigs(const UserAttributes& user, const AppAttributes& app) override;
  void pump() override;

  // Scripted play: every later fetch answers {"appVersion": version} without
  // reading the URL (still only after sign-in); std::nullopt returns to
  // reading it.
  void setScriptedAppVersion(std::optional<int> version);

  // Failure modes for tests: the next initializeAsync()/signInAnonymouslyAsync()
  // reports false (and the service stays uninitialised / signed out).
  void setFailInitialization(bool fail);
  void setFailSignIn(bool fail);

  // True while a fetch runs or a completion waits for pump().
  bool busy() const;
  // True while a request is out on the network, its answer not yet in.
  bool requestInFlight() const;
  double timeoutSeconds() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace platform
