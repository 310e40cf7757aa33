// The browser's side of the platform's services in the web build: links
// opened in a new tab, and files offered to the player as downloads. Main
// thread only; needs the page's glue (web/kivora.js).
#pragma once

#include <memory>
#include <string>

#include "platform/link_opener.h"

namespace platform::web {

// Opens http and https links in a new tab, cut off from the game's page
// (noopener); refuses anything else. Each link opened is also recorded.
class BrowserLinkOpener final : public LinkOpener {
 public:
  bool open(std::string_view url) override;
  const std::vector<std::string>& openedUrls() const { return opened; }

 private:
  std::vector<std::string> opened;
};

std::unique_ptr<LinkOpener> makeBrowserLinkOpener();

// Offers the file at `path` (in the game's file system) as a download named
// `name`, of type `mimeType`; false when it cannot be read.
bool offerDownload(const std::string& path, const std::string& name, const std::string& mimeType);

// `relative` resolved against the page's own address ("remote_config.json"
// beside the page).
std::string pageUrl(const std::string& relative);

}  // namespace platform::web
