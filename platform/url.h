// The few URL checks the services share: which links may be opened, and how a
// file: URL names a local file. Pure functions, safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class UrlScheme { File, Http, Https, Other };

// The scheme of `url`, compared case-insensitively.
UrlScheme urlScheme(std::string_view url);

// True for an http:// or https:// URL with a host, written only with the
// printable ASCII characters a URL may hold unescaped (no spaces, quotes,
// control characters, backslashes or angle brackets). Such a URL is safe to
// hand to a link opener as one argument.
bool isHttpUrl(std::string_view url);

// The local path a file: URL names: "file:/abs/path", "file:///abs/path" and
// "file://localhost/abs/path" give "/abs/path"; "file:rel/path" gives the
// relative path "rel/path" (relative to the working directory). No percent
// decoding is done. Nothing for other schemes, another host or an empty path.
std::optional<std::string> filePathFromUrl(std::string_view url);

// The file: URL for a path: "file:///abs" for an absolute path, "file:rel"
// for a relative one. filePathFromUrl(fileUrlFromPath(p)) == p.
std::string fileUrlFromPath(std::string_view path);

}  // namespace platform
