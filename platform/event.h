// A typed list of handlers through which a service reports what happened
// (an advert closed, a fetch completed). The services raise their events on
// the main thread only, from their pump()/update() calls.
//
// Lifetime rules
// - join() returns a Subscription. The handler stays joined until that
//   Subscription is destroyed or reset(), or for the event's whole life after
//   detach().
// - A Subscription may outlive its Event; destroying it then does nothing.
// - raise() copes with handlers that leave or join while it runs: a handler
//   that leaves (its own or another's Subscription) is not called afterwards;
//   one that joins is first called by the next raise().
// - Handlers run synchronously, in joining order.
// - Single-threaded: join, leave and raise on the main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
  using Handler = std::function<void(Args...)>;
  struct Slot {
    std::uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  struct State {
    std::vector<Slot> slots;
    std::uint64_t nextId = 1;

    bool contains(std::uint64_t id) const {
      return std::any_of(slots.begin(), slots.end(), [id](const Slot& slot) { return slot.id == id; });
    }
  };

 public:
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        reset();
        state = std::move(other.state);
        id = std::exchange(other.id, 0);
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // Leaves the event now.
    void reset() {
      if (auto live = state.lock()) {
        std::erase_if(live->slots, [this](const Slot& slot) { return slot.id == id; });
      }
      state.reset();
      id = 0;
    }

    // Keeps the handler joined for the rest of the event's life.
    void detach() {
      state.reset();
      id = 0;
    }

    bool joined() const {
      auto live = state.lock();
      return live && live->contains(id);
    }

   private:
    friend class Event;
    Subscription(std::weak_ptr<State> joinedState, std::uint64_t slotId) : state(std::move(joinedState)), id(slotId) {}

    std::weak_ptr<State> state;
    std::uint64_t id = 0;
  };

  Event() : state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // An empty handler is not joined (calling it would throw).
  [[nodiscard]] Subscription join(Handler handler) {
    if (!handler) return {};
    const std::uint64_t id = state->nextId++;
    state->slots.push_back(Slot{id, std::make_shared<Handler>(std::move(handler))});
    return Subscription(state, id);
  }

  void raise(Args... args) const {
    // Both copies are deliberate: a handler may leave, join, or destroy the
    // object that owns this event while the loop runs.
    const std::shared_ptr<State> keep = state;
    const std::vector<Slot> snapshot = keep->slots;
    for (const Slot& slot : snapshot) {
      if (keep->contains(slot.id)) (*slot.handler)(args...);
    }
  }

  std::size_t listenerCount() const { return state->slots.size(); }

 private:
  std::shared_ptr<State> state;
};

}  // namespace platform
