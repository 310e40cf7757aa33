/*
 * Runs the install function of each mini-game compiled into the program and lists the same games
 * by name. The preprocessor makes the choice: a game whose macro is undefined is missing from both
 * functions, so a build with no game installs nothing and returns an empty list. The two functions
 * share no data, only the same macros in the same order, so a game added to one needs its twin in
 * the other.
 */
#include "app/install_games.h"

// A game is compiled in when its library exists (see app/CMakeLists.txt).
#ifdef KIVORA_HAS_CONSTRUCTION
#include "games/construction/install.h"
#endif
#ifdef KIVORA_HAS_DECORATION
#include "games/decoration/install.h"
#endif
#ifdef KIVORA_HAS_PAINT
#include "games/paint/install.h"
#endif
#ifdef KIVORA_HAS_PARK
#include "games/park/install.h"
#endif
#ifdef KIVORA_HAS_PUZZLE
#include "games/puzzle/install.h"
#endif
#ifdef KIVORA_HAS_RUNNER
#include "games/runner/install.h"
#endif

namespace app {

void installGames([[maybe_unused]] eng::World& world) {
#ifdef KIVORA_HAS_CONSTRUCTION
  ::construction::install(world);
#endif
#ifdef KIVORA_HAS_DECORATION
  ::decoration::install(world);
#endif
#ifdef KIVORA_HAS_PAINT
  ::paint::install(world);
#endif
#ifdef KIVORA_HAS_PARK
  ::park::install(world);
#endif
#ifdef KIVORA_HAS_PUZZLE
  ::puzzle::install(world);
#endif
#ifdef KIVORA_HAS_RUNNER
  ::runner::install(world);
#endif
}

std::vector<std::string> installedGames() {
  std::vector<std::string> names;
#ifdef KIVORA_HAS_CONSTRUCTION
  names.emplace_back("construction");
#endif
#ifdef KIVORA_HAS_DECORATION
  names.emplace_back("decoration");
#endif
#ifdef KIVORA_HAS_PAINT
  names.emplace_back("paint");
#endif
#ifdef KIVORA_HAS_PARK
  names.emplace_back("park");
#endif
#ifdef KIVORA_HAS_PUZZLE
  names.emplace_back("puzzle");
#endif
#ifdef KIVORA_HAS_RUNNER
  names.emplace_back("runner");
#endif
  return names;
}

}  // namespace app
