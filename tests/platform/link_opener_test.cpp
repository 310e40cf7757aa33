/*
 * Checks which links an opener accepts and how file URLs and local paths convert into each other.
 * The opener used here records instead of opening, so the tests can look at what was let through
 * and count what was refused. Both sets of rules are tables of a text and its expected result, and
 * a last test converts paths to URLs and back.
 */
#include "platform/link_opener.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/url.h"

namespace platform {
namespace {

struct LinkCase {
  std::string url;
  bool opens;
};

class LinkOpening : public ::testing::TestWithParam<LinkCase> {};

// Each case uses a new opener, so the counts start from zero. An accepted URL must be recorded
// exactly as given, without changing its case or escapes.
TEST_P(LinkOpening, OpensOnlyPlainHttpUrls) {
  RecordingLinkOpener opener;
  EXPECT_EQ(opener.open(GetParam().url), GetParam().opens) << GetParam().url;
  if (GetParam().opens) {
    EXPECT_EQ(opener.openedUrls(), std::vector<std::string>{GetParam().url});
    EXPECT_EQ(opener.refusedCount(), 0);
  } else {
    EXPECT_TRUE(opener.openedUrls().empty());
    EXPECT_EQ(opener.refusedCount(), 1);
  }
}

// The scheme may be in either case, but a host is required and spaces, quotes, shell characters
// and raw non-ASCII bytes are refused; %20 is fine. Port 99999 is above the limit of 65535. The
// length 19 makes the zero byte the last character: without it the text would end at the slash and
// be a valid link.
INSTANTIATE_TEST_SUITE_P(
    Table, LinkOpening,
    ::testing::Values(LinkCase{"https://store.example/apps/com.kivora.kids?ref=update#top", true},
                      LinkCase{"HTTP://A.EXAMPLE", true}, LinkCase{"http://127.0.0.1:8080/x%20y", true},
                      LinkCase{"", false}, LinkCase{"store.example/apps", false}, LinkCase{"ftp://a.example/x", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"http:a.example", false}, LinkCase{"http://", false}, LinkCase{"https:///path", false},
                      LinkCase{" https://a.example", false}, LinkCase{"https://a.example/x y", false},
                      LinkCase{"https://a.example/\n", false}, LinkCase{"https://a.example/\";rm -rf ~", false},
                      LinkCase{"https://a.example/`id`", false}, LinkCase{"https://a.example/$(id)|x", false},
                      LinkCase{"https://a.example/caf\xC3\xA9", false},
                      LinkCase{std::string("https://a.example/\0x", 19), false},
                      // Read as another host than the text seems to name, or by some readers as none.
                      LinkCase{"https://store.example@evil.example/", false}, LinkCase{"http:/a.example", false},
                      LinkCase{"http://a.example:99999/", false}, LinkCase{"http://[::1]:8080/c.json", true}));

// An empty path means that the URL names no local file.
struct FileUrlCase {
  std::string url;
  std::optional<std::string> path;
};

class FileUrls : public ::testing::TestWithParam<FileUrlCase> {};

TEST_P(FileUrls, NameALocalPath) { EXPECT_EQ(filePathFromUrl(GetParam().url), GetParam().path) << GetParam().url; }

// The host may be missing, empty or localhost, compared as a whole, so localhostx fails. Relative
// paths and ".." are kept and not resolved. Escapes are decoded, %23 to #, but %00 is refused,
// since a path with a zero byte would be cut there by system calls.
INSTANTIATE_TEST_SUITE_P(
    Table, FileUrls,
    ::testing::Values(FileUrlCase{"file:/abs/c.json", "/abs/c.json"}, FileUrlCase{"file:///abs/c.json", "/abs/c.json"},
                      FileUrlCase{"FILE://localhost/abs/c.json", "/abs/c.json"},
                      FileUrlCase{"file:rel/c.json", "rel/c.json"}, FileUrlCase{"file:../up/c.json", "../up/c.json"},
                      FileUrlCase{"file:///a/../c.json", "/a/../c.json"},
                      FileUrlCase{"file:///my%20folder/c%23.json", "/my folder/c#.json"},
                      FileUrlCase{"file:///a%00b", std::nullopt},
                      FileUrlCase{"file://otherhost/abs/c.json", std::nullopt},
                      FileUrlCase{"file://localhostx/abs", std::nullopt}, FileUrlCase{"file:", std::nullopt},
                      FileUrlCase{"file://", std::nullopt}, FileUrlCase{"http://a.example/c.json", std::nullopt}));

// The awkward paths matter most. In "//odd/path" the first part must not be taken for a host, and
// a raw %, # or ? would be read as URL syntax unless it is escaped on the way out.
TEST(FileUrls, RoundTripAPath) {
  for (const char* path : {"/work/assets/remote_config.json", "assets/remote_config.json", "//odd/path",
                           "/my folder/50% #1?.json", "rel dir/caf\xC3\xA9.json", "../up/c.json"}) {
    EXPECT_EQ(filePathFromUrl(fileUrlFromPath(path)), path);
  }
}

}  // namespace
}  // namespace platform
