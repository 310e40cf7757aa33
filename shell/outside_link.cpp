/*
 * Opens a link at once or passes it to the adult gate as a callback, as the settings say; without
 * a link opener the gate never appears.
 */
#include "shell/outside_link.h"

#include "engine/scene/world.h"
#include "shell/parents_gate.h"
#include "shell/services.h"

namespace shell {

namespace {
bool openNow(eng::World& world, const std::string& url) {
  platform::LinkOpener* links = Services::of(world).links;
  return links && links->open(url);
}
}  // namespace

bool openOutsideLink(eng::World& world, std::string url) {
  Services& services = Services::of(world);
  if (!services.links) return false;
  if (!services.settings.parents.gateLinks) return openNow(world, url);
  ParentsGate::open(world, [&world, url = std::move(url)] { openNow(world, url); });
  // Says only that the gate was asked: the opener's own answer comes later and is dropped.
  return true;
}

}  // namespace shell
