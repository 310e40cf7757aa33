#include "platform/url.h"

#include <algorithm>

namespace platform {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                    [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

bool equalsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && startsWithNoCase(a, b); }

// RFC 3986 leaves these out of URLs (they must be percent-encoded); a link
// opener that passes them on could be confused by them.
bool isUrlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= 0x20 || byte >= 0x7F) return false;
  constexpr std::string_view excluded = "\"<>\\^`{|}";
  return excluded.find(c) == std::string_view::npos;
}

}  // namespace

UrlScheme urlScheme(std::string_view url) {
  if (startsWithNoCase(url, "file:")) return UrlScheme::File;
  if (startsWithNoCase(url, "http:")) return UrlScheme::Http;
  if (startsWithNoCase(url, "https:")) return UrlScheme::Https;
  return UrlScheme::Other;
}

bool isHttpUrl(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, hostEnd);
  if (authority.empty() || authority.front() == ':' || authority.front() == '@') return false;
  return std::all_of(url.begin(), url.end(), isUrlCharacter);
}

std::optional<std::string> filePathFromUrl(std::string_view url) {
  if (urlScheme(url) != UrlScheme::File) return std::nullopt;
  std::string_view rest = url.substr(5);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !equalsNoCase(host, "localhost")) return std::nullopt;
    rest = rest.substr(slash);
  }
  if (rest.empty()) return std::nullopt;
  return std::string(rest);
}

std::string fileUrlFromPath(std::string_view path) {
  if (!path.empty() && path.front() == '/') return "file://" + std::string(path);
  return "file:" + std::string(path);
}

}  // namespace platform
