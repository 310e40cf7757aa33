// Where the game keeps the child's pictures: "Kivora Kids" inside the
// player's pictures folder, as the desktop's user folders name it.
//
// The pictures folder is XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs
// (or ~/.config/user-dirs.dirs), a line of the form
//   XDG_PICTURES_DIR="$HOME/Pictures"
// whose value is an absolute path or one starting with "$HOME/"; anything
// else in that file is ignored, and without a usable line it is ~/Pictures.
// Nothing is created here. Empty when there is no home folder.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr const char* kPicturesSubfolder = "Kivora Kids";

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with
// "$HOME" put in; "" when the text has no usable line.
std::string picturesDirFromUserDirs(std::string_view text, const std::string& home);

// The player's pictures folder with kPicturesSubfolder inside it.
std::string picturesFolder();

}  // namespace platform
