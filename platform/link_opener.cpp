/*
 * Records URLs that pass isHttpUrl in call order and counts the rest.
 */
#include "platform/link_opener.h"

#include "platform/url.h"

namespace platform {

bool RecordingLinkOpener::open(std::string_view url) {
  if (!isHttpUrl(url)) {
    ++refused;
    return false;
  }
  opened.emplace_back(url);
  return true;
}

}  // namespace platform
