// The window's link opener hands only http and https links to the system:
// anything else is refused before it reaches SDL.
#include "window/link_opener.h"

#include <gtest/gtest.h>

namespace window {
namespace {

TEST(SdlLinkOpener, RefusesEveryLinkThatIsNotPlainHttpWithoutOpeningIt) {
  SdlLinkOpener opener;
  for (const char* url :
       {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://a.example/x", "store.example/apps",
        " https://a.example", "https://a.example/\";rm -rf ~", "https://user:pw@a.example/", "kivora://reset"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(opener.open(url));
  }
  EXPECT_TRUE(opener.openedUrls().empty());
}

}  // namespace
}  // namespace window
