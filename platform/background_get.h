// One HTTP(S) GET of a small document that runs while the game plays: on a
// worker thread with libcurl on the desktop (platform/http_get.h), through
// the browser's fetch in the web build (platform/web/). The game's main loop
// never waits for it.
//
// Lifetime rules
// - start() begins the request at once; `done` is called exactly once with
//   the answer (or why there is none), unless the request is destroyed
//   first. On the desktop it is called on the worker thread, in the browser
//   from its event loop between frames: either way `done` only hands the
//   answer on (UrlRemoteConfig posts it for its pump()).
// - Destroying a request cancels it and returns once `done` can no longer be
//   called (the desktop joins its worker).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/http_answer.h"

namespace platform {

class BackgroundGet {
 public:
  using Done = std::function<void(HttpAnswer)>;
  virtual ~BackgroundGet() = default;

  // True once `done` has been called.
  virtual bool finished() const = 0;

  // nullptr, with the reason in *error, when the request cannot be started.
  static std::unique_ptr<BackgroundGet> start(const std::string& url, double timeoutSeconds, Done done,
                                              std::string* error);

  // Answers larger than this are refused: a configuration document is small.
  static constexpr std::size_t maxBodyBytes = 1 << 20;
};

}  // namespace platform
