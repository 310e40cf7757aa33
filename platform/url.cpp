#include "platform/url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// `text` as curl reads it with `flags`; nothing when curl refuses it. A NUL
// byte would end the text early for curl, so it is refused here.
UrlHandle readUrl(std::string_view text, unsigned int flags) {
  if (text.find('\0') != std::string_view::npos) return nullptr;
  UrlHandle url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), flags) != CURLUE_OK) return nullptr;
  return url;
}

std::optional<std::string> partOf(const UrlHandle& url, CURLUPart which, unsigned int flags = 0) {
  char* part = nullptr;
  if (curl_url_get(url.get(), which, &part, flags) != CURLUE_OK) return std::nullopt;
  std::string text(part);
  curl_free(part);
  return text;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// RFC 3986 leaves these out of URLs (they must be percent-encoded); a link
// opener that passes them on could be confused by them.
bool isUrlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= 0x20 || byte >= 0x7F) return false;
  constexpr std::string_view excluded = "\"<>\\^`{|}";
  return excluded.find(c) == std::string_view::npos;
}

// Dot segments stay as written: "file:../c.json" names the parent folder's file.
constexpr unsigned int fileUrlFlags = CURLU_ALLOW_SPACE | CURLU_PATH_AS_IS;

}  // namespace

bool isHttpUrl(std::string_view url) {
  if (!std::all_of(url.begin(), url.end(), isUrlCharacter)) return false;
  const UrlHandle parsed = readUrl(url, CURLU_DISALLOW_USER);
  if (!parsed) return false;
  const auto scheme = partOf(parsed, CURLUPART_SCHEME);  // lower case
  const auto host = partOf(parsed, CURLUPART_HOST);
  if (!scheme || (*scheme != "http" && *scheme != "https") || !host || host->empty()) return false;
  // curl, like browsers, also reads "http:/host" and "https:///host"; a
  // program that reads only "//host" would see another host or none, so the
  // host must follow "scheme://" as written.
  const std::string prefix = *scheme + "://";
  return url.size() >= prefix.size() + host->size() && equalsNoCase(url.substr(0, prefix.size()), prefix) &&
         equalsNoCase(url.substr(prefix.size(), host->size()), *host);
}

std::optional<std::string> filePathFromUrl(std::string_view url) {
  const UrlHandle parsed = readUrl(url, fileUrlFlags);
  if (!parsed || partOf(parsed, CURLUPART_SCHEME) != "file") return std::nullopt;
  // curl refuses another host than localhost, and escapes that decode to
  // control characters.
  auto path = partOf(parsed, CURLUPART_PATH, CURLU_URLDECODE);
  if (!path || path->empty()) return std::nullopt;
  return path;
}

std::string fileUrlFromPath(std::string_view path) {
  // curl escapes the path as a URL path: '/' stays, ' ', '#', '?', '%' and
  // bytes beyond ASCII become %XX.
  UrlHandle url(curl_url());
  std::optional<std::string> escaped;
  if (url && path.find('\0') == std::string_view::npos &&
      curl_url_set(url.get(), CURLUPART_SCHEME, "file", 0) == CURLUE_OK &&
      curl_url_set(url.get(), CURLUPART_PATH, std::string(path).c_str(), CURLU_URLENCODE | CURLU_PATH_AS_IS) ==
          CURLUE_OK) {
    escaped = partOf(url, CURLUPART_PATH);
  }
  const std::string written = escaped.value_or(std::string(path));
  return (written.starts_with('/') ? "file://" : "file:") + written;
}

}  // namespace platform
