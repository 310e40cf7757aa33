// The web build's background GET: the browser's fetch (emscripten's fetch
// API), answered from the browser's event loop between frames. No thread,
// no waiting.
#include "platform/background_get.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <string>

#include "platform/url.h"

namespace platform {

namespace {

// One GET from request to answer. begin() hands the browser two static callbacks, and whichever
// comes builds an HttpAnswer and passes it to end(). A non-null fetch_ means the browser's record
// is still held here.
class FetchGet final : public BackgroundGet {
 public:
  FetchGet(Done done) : done_(std::move(done)) {}
  ~FetchGet() override {
    // Closing a fetch still under way cancels it; its callbacks no longer come.
    if (fetch_) emscripten_fetch_close(fetch_);
  }

  bool begin(const std::string& url, double timeoutSeconds, std::string* error) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Without this flag the body would not be in fetch->data when succeeded() reads it.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Seconds become whole milliseconds, the rest cut off: 2.5 gives 2500.
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds * 1000.0);
    // The callbacks find this object through its raw address, so it must not move while the fetch
    // runs.
    attr.userData = this;
    attr.onsuccess = &FetchGet::succeeded;
    attr.onerror = &FetchGet::failed;
    fetch_ = emscripten_fetch(&attr, url.c_str());
    if (!fetch_) {
      if (error) *error = "the browser refused the request";
      return false;
    }
    return true;
  }

  bool finished() const override { return over_; }

 private:
  static void succeeded(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchGet*>(fetch->userData);
    HttpAnswer answer;
    answer.status = fetch->status;
    // Tested before the copy, so an oversized body never reaches the string; exactly maxBodyBytes
    // still passes.
    if (fetch->numBytes > maxBodyBytes) {
      answer.error = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
    } else {
      answer.ok = fetch->status >= 200 && fetch->status < 300;
      answer.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
      if (!answer.ok) answer.error = "HTTP status " + std::to_string(fetch->status);
    }
    self->end(std::move(answer));
  }

  static void failed(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchGet*>(fetch->userData);
    HttpAnswer answer;
    answer.status = fetch->status;
    // Status 0 means no HTTP answer came at all, while a 404 reads "HTTP status 404".
    answer.error = fetch->status ? "HTTP status " + std::to_string(fetch->status)
                                 : std::string("no answer (offline, refused by the browser, or timed out)");
    self->end(std::move(answer));
  }

  // Closing frees the fetch, so callers must copy status and body out first. Clearing fetch_ keeps
  // the destructor from closing it again, and over_ is set before done_ runs so that finished() is
  // already true inside it.
  void end(HttpAnswer answer) {
    emscripten_fetch_close(fetch_);
    fetch_ = nullptr;
    over_ = true;
    done_(std::move(answer));
  }

  Done done_;
  emscripten_fetch_t* fetch_ = nullptr;
  bool over_ = false;
};

}  // namespace

std::unique_ptr<BackgroundGet> BackgroundGet::start(const std::string& url, double timeoutSeconds, Done done,
                                                    std::string* error) {
  if (!isHttpUrl(url)) {
    if (error) *error = "not an http or https URL";
    return nullptr;
  }
  auto get = std::make_unique<FetchGet>(std::move(done));
  // On a refusal the object is dropped here, and the caller learns of it from the null result and
  // `error`.
  if (!get->begin(url, timeoutSeconds, error)) return nullptr;
  return get;
}

}  // namespace platform
