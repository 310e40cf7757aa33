/*
 * Checks a link, copies it into a terminated string for SDL, and records it only once SDL has
 * accepted it.
 */
#include "window/link_opener.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/url.h"

namespace window {

bool SdlLinkOpener::open(std::string_view url) {
  if (!platform::isHttpUrl(url)) return false;
  const std::string link(url);
  if (SDL_OpenURL(link.c_str()) != 0) return false;
  opened.push_back(link);
  return true;
}

std::unique_ptr<platform::LinkOpener> makeSdlLinkOpener() { return std::make_unique<SdlLinkOpener>(); }

}  // namespace window
