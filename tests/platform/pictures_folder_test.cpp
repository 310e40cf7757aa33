// Where the child's pictures go: the user-dirs line read without a shell,
// and the fallbacks when it is missing or unusable.
#include "platform/pictures_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// Each row gives the text of a user-dirs file and the folder expected when the home is /home/kid;
// an empty string means that no folder is taken from it. A leading $HOME is replaced, so
// "$HOME/Bilder" becomes /home/kid/Bilder, while an absolute path is kept as it is.
TEST(PicturesFolder, TheUserDirsLineIsReadAsTheDesktopWritesItAndNothingElseIsTaken) {
  const struct {
    const char* text;
    const char* dir;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/kid/Pictures"},
      {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/kid/Bilder"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"\r\n", "/srv/photos"},
      {"  XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/kid/B"},  // the last line wins
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},                                          // unquoted
      {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},                                            // relative
      {"XDG_PICTURES_DIR=\"$HOME/$(rm -rf ~)\"\n", ""},                                   // a shell would run it
      {"XDG_PICTURES_DIR=\"$HOME/a\\\"b\"\n", ""},
      {"XDG_PICTURES_DIR=\"$XDG_DATA_HOME/p\"\n", ""},
      {"XDG_PICTURES_DIRX=\"/x\"\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(picturesDirFromUserDirs(c.text, "/home/kid"), c.dir);
  }
  EXPECT_EQ(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""), "") << "no home to put in";
}

// Points both variables into a temporary folder for each test and puts them back afterwards,
// because the environment is shared by the whole process.
class PicturesFolderEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    save("HOME", home);
    save("XDG_CONFIG_HOME", config);
    setenv("HOME", dir.path("home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", dir.path("config").c_str(), 1);
    std::filesystem::create_directories(dir.path("config"));
  }
  void TearDown() override {
    restore("HOME", home);
    restore("XDG_CONFIG_HOME", config);
  }
  // An unset variable leaves `into` empty, and restore() then unsets it again instead of setting
  // it to an empty text. The value is copied because a later setenv may invalidate the pointer
  // from getenv.
  static void save(const char* name, std::optional<std::string>& into) {
    if (const char* v = std::getenv(name)) into = v;
  }
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> home, config;
  testsupport::TempDir dir;
};

// The file is rewritten between calls, so each call must follow its present content; an answer
// remembered from the first call would fail here.
TEST_F(PicturesFolderEnv, TheGamesFolderSitsInThePicturesFolderTheUserDirsName) {
  EXPECT_EQ(picturesFolder(), dir.path("home") + "/Pictures/Kivora Kids") << "no user-dirs file";
  dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  EXPECT_EQ(picturesFolder(), dir.path("home") + "/Fotos/Kivora Kids");
  // This line is well formed but names the home folder itself, so the result is the same as with
  // no file.
  dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");
  EXPECT_EQ(picturesFolder(), dir.path("home") + "/Pictures/Kivora Kids") << "the home folder itself is not used";
}

}  // namespace
}  // namespace platform
