// Links out of the app (the update button's store page, and any later one):
// every one goes through here. With [parents] gate_links on (the default) the
// link opens only once a grown-up has passed the adult gate (parents_gate.h);
// off, it opens at once. Either way the world's link opener decides what
// really happens: only http and https links are ever passed on.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace shell {

// Opens `url` now or after the gate; false when nothing will open (no
// opener, or the opener refused the link at once).
bool openOutsideLink(eng::World& world, std::string url);

}  // namespace shell
