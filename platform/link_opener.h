// Opens a web page outside the game: the store page of the update button.
// Only http and https URLs are ever opened (see isHttpUrl in platform/url.h);
// anything else is refused and open() returns false. An implementation never
// hands the URL to a shell. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;

  // True when the URL was accepted for opening.
  virtual bool open(std::string_view url) = 0;
};

// Headless: records the URLs it would have opened, in order.
class RecordingLinkOpener final : public LinkOpener {
 public:
  bool open(std::string_view url) override;

  const std::vector<std::string>& openedUrls() const { return opened; }
  int refusedCount() const { return refused; }

 private:
  std::vector<std::string> opened;
  int refused = 0;
};

}  // namespace platform
