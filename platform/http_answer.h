// What one HTTP GET brought back (platform/http_get.h, platform/background_get.h).
#pragma once

#include <string>

namespace platform {

struct HttpAnswer {
  bool ok = false;  // a 2xx answer that arrived in full
  long status = 0;  // the HTTP status, 0 when none arrived
  std::string body;
  std::string error;  // why it is not ok
};

}  // namespace platform
