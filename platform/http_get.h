// One HTTP(S) GET of a small document, meant to run on a worker thread.
//
// Lifetime rules
// - Construct on any thread, call run() once on the worker; it blocks until
//   the answer, an error, the timeout or cancel().
// - cancel() may be called from any thread at any time, also before run() or
//   after it returned; run() then returns within a moment with an error.
// - Destroy only after run() has returned (or was never called).
// Only http and https are ever used, also across redirects; no shell, no
// other process. Never throws.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/http_answer.h"

namespace platform {

class HttpGet {
 public:
  // `timeoutSeconds` bounds the connection and, separately, the whole request.
  HttpGet(std::string url, double timeoutSeconds);
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  HttpAnswer run();
  void cancel();

  // Answers larger than this are refused: a configuration document is small.
  static constexpr std::size_t maxBodyBytes = 1 << 20;

 private:
  std::string url;
  double timeoutSeconds;
  std::atomic<bool> cancelled{false};
  void* multi = nullptr;  // the transfer's multi handle, woken by cancel()
};

// Prepares the HTTP library for use from several threads. Call once on the
// main thread before the first HttpGet (UrlRemoteConfig does); further calls
// do nothing.
void prepareHttp();

}  // namespace platform
