// The few URL checks the services share: which links may be opened, and how a
// file: URL names a local file. URLs are read by curl's URL API, the reader
// the remote configuration fetches with. Pure functions, safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True for an http:// or https:// URL with a host, written only with the
// printable ASCII characters a URL may hold unescaped (no spaces, quotes,
// control characters, backslashes or angle brackets), with the host right
// after the "//" and no user name or password before it. Such a URL is safe
// to hand to a link opener as one argument, and every reader of it finds the
// same host.
bool isHttpUrl(std::string_view url);

// The local path a file: URL names, percent-escapes decoded:
// "file:/abs/path", "file:///abs/path" and "file://localhost/abs/path" give
// "/abs/path"; "file:rel/path" gives the relative path "rel/path" (relative to
// the working directory). Nothing for other schemes, another host, an empty
// path, or escapes that decode to control characters.
std::optional<std::string> filePathFromUrl(std::string_view url);

// The file: URL for a path, with the characters a URL cannot hold escaped:
// "file:///abs" for an absolute path, "file:rel" for a relative one.
// filePathFromUrl(fileUrlFromPath(p)) == p for any path without control
// characters.
std::string fileUrlFromPath(std::string_view path);

}  // namespace platform
