// The layout of `kivora --help`: what one types in a column of its own, what
// it does beside it, wrapped for an 80-column terminal under itself. Each
// description is one translated sentence, so a translation of any length
// lines up (and help2man reads every entry as one item of the man page).
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kHelpIndent = 2;      // before what one types
inline constexpr std::size_t kHelpColumn = 31;     // where descriptions start
inline constexpr std::size_t kHelpLineWidth = 79;  // the longest line, unless one word is longer

// "  WHAT           DESCRIPTION...\n" and its continuation lines. A WHAT that
// reaches the column puts the description on the next line. Lines break at
// spaces only: a no-break space (U+00A0) keeps two words on one line, and is
// printed as a plain space.
std::string helpEntry(std::string_view what, std::string_view description);

// A sentence of its own ("exit codes: ..."), wrapped the same way, its
// continuation lines indented.
std::string helpParagraph(std::string_view text);

// The characters `text` shows as (UTF-8 code points, not bytes).
std::size_t shownLength(std::string_view text);

}  // namespace platform
