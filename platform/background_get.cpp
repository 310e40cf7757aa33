/*
 * Runs each request as a blocking HttpGet on its own worker thread, which hands the answer to
 * `done` and then sets the flag that finished() reads.
 */
#include "platform/background_get.h"

#include <atomic>
#include <system_error>
#include <thread>

#include "platform/http_get.h"

namespace platform {

namespace {

static_assert(BackgroundGet::maxBodyBytes == HttpGet::maxBodyBytes);

// libcurl's blocking request on a thread of its own.
class ThreadGet final : public BackgroundGet {
 public:
  ThreadGet(const std::string& url, double timeoutSeconds) : request(url, timeoutSeconds) {}
  ~ThreadGet() override {
    // Cancelling first makes run() return soon; otherwise the join could block for the whole
    // timeout. `done` must not destroy this object, as the worker would then join itself.
    request.cancel();
    // Not joinable when begin() could not start the thread.
    if (worker.joinable()) worker.join();
  }

  bool begin(Done done, std::string* error) {
    try {
      // The worker touches only the request, the flag and `done`.
      worker = std::thread([this, done = std::move(done)] {
        done(request.run());
        // Set after `done` returns, so finished() is still false while it runs.
        over.store(true);
      });
    } catch (const std::system_error& e) {
      if (error) *error = e.what();
      return false;
    }
    return true;
  }

  bool finished() const override { return over.load(); }

 private:
  HttpGet request;
  std::atomic<bool> over{false};
  std::thread worker;
};

}  // namespace

std::unique_ptr<BackgroundGet> BackgroundGet::start(const std::string& url, double timeoutSeconds, Done done,
                                                    std::string* error) {
  // Repeated calls do nothing, so each start() may make one.
  prepareHttp();
  auto get = std::make_unique<ThreadGet>(url, timeoutSeconds);
  if (!get->begin(std::move(done), error)) return nullptr;
  return get;
}

}  // namespace platform
