/*
 * Connects the web build's link, download and address calls to the page's JavaScript. Each EM_JS
 * body receives pointers into the game's memory and turns them into JavaScript strings with
 * UTF8ToString. Only page addresses travel back as text, in a heap buffer.
 */
#include "platform/web/browser.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/url.h"

EM_JS(int, kivoraOpenTab, (const char* url), {
  // noopener: the new page cannot reach back into the game's.
  const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  // With noopener the browser answers null even when it opened the tab.
  return 1;
});

EM_JS(int, kivoraDownload, (const char* path, const char* name, const char* type),
      { return Module.kivora.download(UTF8ToString(path), UTF8ToString(name), UTF8ToString(type)) ? 1 : 0; });

// lengthBytesUTF8 leaves out the terminating zero, hence the + 1. The caller owns the buffer and
// must free it, as pageUrl does.
EM_JS(char*, kivoraPageUrl, (const char* relative), {
  const text = new URL(UTF8ToString(relative), document.baseURI).href;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

namespace platform::web {

bool BrowserLinkOpener::open(std::string_view url) {
  if (!isHttpUrl(url)) return false;
  // A string_view need not end in a zero, which UTF8ToString relies on.
  const std::string text(url);
  kivoraOpenTab(text.c_str());
  opened.push_back(text);
  return true;
}

std::unique_ptr<LinkOpener> makeBrowserLinkOpener() { return std::make_unique<BrowserLinkOpener>(); }

bool offerDownload(const std::string& path, const std::string& name, const std::string& mimeType) {
  return kivoraDownload(path.c_str(), name.c_str(), mimeType.c_str()) != 0;
}

std::string pageUrl(const std::string& relative) {
  char* text = kivoraPageUrl(relative.c_str());
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace platform::web
