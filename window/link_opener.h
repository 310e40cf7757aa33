// Links out of the app opened for real in a window: the system's browser
// through SDL's open-URL call. Only http and https links are passed on
// (platform::isHttpUrl); anything else is refused and never reaches SDL.
// Each link opened is also recorded, as the headless opener does.
// Main thread only, after SDL is initialised (the window's).
#pragma once

#include <memory>

#include "platform/link_opener.h"

namespace window {

class SdlLinkOpener final : public platform::LinkOpener {
 public:
  bool open(std::string_view url) override;

  const std::vector<std::string>& openedUrls() const { return opened; }

 private:
  std::vector<std::string> opened;
};

std::unique_ptr<platform::LinkOpener> makeSdlLinkOpener();

}  // namespace window
