// Event channels: typed multicast lists, usually class-level statics named
// On<Event> ("OnGoldChanged of CoinManager").
//
// Contract
// - Listeners run synchronously, in the order they joined.
// - Raising a channel without listeners does nothing.
// - Raising is safe while listeners join, leave or are destroyed: the raise
//   walks a snapshot; a listener that left (or whose owner died) before its
//   turn is skipped, and one that joined during the raise is first called by
//   the next raise.
// - Every listener is bound to an owner's life token: from the moment the
//   owner's destruction is requested it is never called again, even if its
//   Subscription still exists.
// - A Subscription leaves when reset or destroyed; it may outlive the channel.
// - What listeners that left or died leave behind is dropped at the next
//   raise, or when joins have doubled the list: a channel that is seldom
//   raised does not grow with every listener that ever joined it.
// - Channels are class-level, worlds are not: a listener joined on behalf of
//   an owner hears only raises made while its own world is the current one
//   (World::current()), so two games in one process never hear each other.
//   Listeners joined without an owner hear every raise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"

namespace eng {

class World;

namespace detail {
// World::current(), without pulling the world's header into every channel user.
const World* currentWorld();

struct SlotBase {
  bool connected = true;
  const World* world = nullptr;  // the owner's world; nullptr: hears every world
  std::weak_ptr<LifeToken> owner;
  bool ownerBound = false;
  bool callable() const {
    if (!connected) return false;
    if (!ownerBound) return true;
    auto o = owner.lock();
    return o && o->alive && !o->dying;
  }
};

struct ChannelStateBase {
  virtual ~ChannelStateBase() = default;
  virtual void prune() = 0;
  virtual size_t liveCount() const = 0;
};

// Registry of every channel, so tests can check that none keeps listeners.
class ChannelRegistry {
 public:
  static ChannelRegistry& instance();
  void add(const std::string& name, std::weak_ptr<ChannelStateBase> state);
  // Names of channels that still have callable listeners.
  std::vector<std::string> channelsWithListeners();

 private:
  std::vector<std::pair<std::string, std::weak_ptr<ChannelStateBase>>> channels_;
};
}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
  Subscription(Subscription&& o) noexcept = default;
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      reset();
      slot_ = std::move(o.slot_);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto s = slot_.lock()) s->connected = false;
    slot_.reset();
  }
  bool joined() const {
    auto s = slot_.lock();
    return s && s->connected;
  }

 private:
  std::weak_ptr<detail::SlotBase> slot_;
};

template <class... Args>
class Channel {
 public:
  using Fn = std::function<void(Args...)>;

  explicit Channel(const std::string& name = "channel") : state_(std::make_shared<State>()) {
    detail::ChannelRegistry::instance().add(name, state_);
  }
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  // Joins on behalf of an owner (a component's life token) living in `world`
  // (nullptr: the current world).
  [[nodiscard]] Subscription join(const std::shared_ptr<LifeToken>& owner, Fn fn, const World* world = nullptr) {
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    slot->owner = owner;
    slot->ownerBound = true;
    slot->world = world ? world : detail::currentWorld();
    state_->add(slot);
    return Subscription(slot);
  }
  // Joins without an owner (tests, the app itself). The subscription decides.
  [[nodiscard]] Subscription join(Fn fn) {
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    state_->add(slot);
    return Subscription(slot);
  }

  void raise(Args... args) {
    if (state_->slots.empty()) return;
    state_->prune();
    // Careful: listeners may join, leave or die while we call them.
    auto snapshot = state_->slots;
    const World* here = detail::currentWorld();
    for (const auto& slot : snapshot)
      if (slot->callable() && (!slot->world || !here || slot->world == here)) slot->fn(args...);
  }

  size_t listenerCount() const { return state_->liveCount(); }
  // Slots held, live or waiting to be dropped (tests).
  size_t slotsHeld() const { return state_->slots.size(); }
  bool empty() const { return listenerCount() == 0; }

 private:
  struct Slot : detail::SlotBase {
    Fn fn;
  };
  struct State : detail::ChannelStateBase {
    std::vector<std::shared_ptr<Slot>> slots;
    size_t pruneAt = kFirstPrune;  // the list's size at which a join drops the dead first
    static constexpr size_t kFirstPrune = 16;
    void add(std::shared_ptr<Slot> slot) {
      if (slots.size() >= pruneAt) {
        prune();
        pruneAt = std::max(kFirstPrune, slots.size() * 2);
      }
      slots.push_back(std::move(slot));
    }
    void prune() override {
      std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->callable(); });
    }
    size_t liveCount() const override {
      size_t n = 0;
      for (const auto& s : slots) n += s->callable() ? 1 : 0;
      return n;
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace eng
