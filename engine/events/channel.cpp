/*
 * Holds the process-wide list of channels by weak reference, so registering a channel does not
 * keep it alive. Expired entries go at the next add.
 */
#include "engine/events/channel.h"

#include "engine/scene/world.h"

namespace eng::detail {

const World* currentWorld() { return World::current(); }

ChannelRegistry& ChannelRegistry::instance() {
  // Built on first use, so static channels can register in any order.
  static ChannelRegistry registry;
  return registry;
}

void ChannelRegistry::add(const std::string& name, std::weak_ptr<ChannelStateBase> state) {
  std::erase_if(channels_, [](const auto& entry) { return entry.second.expired(); });
  channels_.emplace_back(name, std::move(state));
}

std::vector<std::string> ChannelRegistry::channelsWithListeners() {
  std::vector<std::string> out;
  for (auto& [name, weak] : channels_)
    if (auto state = weak.lock(); state && state->liveCount() > 0) out.push_back(name);
  return out;
}

}  // namespace eng::detail
