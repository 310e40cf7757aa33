/*
 * Fetches one document by driving a libcurl easy handle through a multi handle, whose wait another
 * thread can interrupt. The constructor makes the multi handle, run() adds an easy handle of its
 * own and loops over perform, messages and poll, and cancel() sets a flag and wakes that poll. The
 * body gathers in a sink local to run() and reaches the caller only after a full 2xx transfer.
 */
#include "platform/http_get.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {
namespace {

constexpr long maxRedirects = 5;
// How long one wait for network activity may last when nothing wakes it; a
// wake-up from cancel() or curl's own timers ends it sooner.
constexpr int pollMilliseconds = 1000;

struct BodySink {
  std::string body;
  bool tooLarge = false;
};

// The sum is checked before the append, so the body stays within the limit: exactly 1048576 bytes
// are taken, and one more sets tooLarge, which lets run() give a clearer reason than curl's write
// error.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t bytes = size * count;
  if (sink->body.size() + bytes > HttpGet::maxBodyBytes) {
    sink->tooLarge = true;
    return 0;  // makes curl end the transfer with a write error
  }
  sink->body.append(data, bytes);
  return bytes;
}

// The negated test catches NaN along with zero and negatives and gives 1 ms. Long times are capped
// at 86400 s, which fits a 32-bit long: 2.5 gives 2500, 100000.0 gives 86400000.
long toMilliseconds(double seconds) {
  if (!(seconds > 0.0)) return 1;
  return std::lround(std::fmin(seconds, 86400.0) * 1000.0);
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

void prepareHttp() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpGet::HttpGet(std::string requestUrl, double timeout)
    : url(std::move(requestUrl)), timeoutSeconds(timeout), multi(curl_multi_init()) {}

HttpGet::~HttpGet() {
  if (multi != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

// The flag is set before the wake-up, so the woken loop sees it. A wake-up sent while run() is not
// polling ends its next poll, so none is lost between the loop's test and the wait.
void HttpGet::cancel() {
  cancelled.store(true);
  if (multi != nullptr) curl_multi_wakeup(static_cast<CURLM*>(multi));
}

HttpAnswer HttpGet::run() {
  HttpAnswer answer;
  auto* multiHandle = static_cast<CURLM*>(multi);
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (multiHandle == nullptr || !easy) {
    answer.error = "cannot start an HTTP request";
    return answer;
  }
  BodySink sink;
  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, maxRedirects);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(timeoutSeconds));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, toMilliseconds(timeoutSeconds));
  // Signals cannot be used for timeouts off the main thread.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &writeBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");

  if (curl_multi_add_handle(multiHandle, handle) != CURLM_OK) {
    answer.error = "cannot start an HTTP request";
    return answer;
  }
  CURLcode result = CURLE_OK;
  bool finished = false;
  while (!finished && !cancelled.load()) {
    int running = 0;
    if (curl_multi_perform(multiHandle, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multiHandle, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
        finished = true;
      }
    }
    if (!finished && curl_multi_poll(multiHandle, nullptr, 0, pollMilliseconds, nullptr) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
  }
  // The easy handle must leave the multi handle before EasyDeleter frees it on return.
  curl_multi_remove_handle(multiHandle, handle);

  // A transfer that finished before the loop noticed cancel() keeps its own result.
  if (!finished) {
    answer.error = cancelled.load() ? "cancelled" : "the HTTP request failed";
    return answer;
  }
  // Read before the result is judged, so an answer cut off midway still reports its status, such
  // as 200 with ok false.
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &answer.status);
  if (result != CURLE_OK) {
    answer.error = sink.tooLarge ? "the answer is too large" : curl_easy_strerror(result);
    return answer;
  }
  if (answer.status < 200 || answer.status > 299) {
    answer.error = "HTTP status " + std::to_string(answer.status);
    return answer;
  }
  answer.ok = true;
  answer.body = std::move(sink.body);
  return answer;
}

}  // namespace platform
