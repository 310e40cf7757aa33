/*
 * Pins down the lifetime rules of an event and its subscriptions: who is still called when
 * handlers leave, join or destroy the event in the middle of a raise, and what a subscription does
 * once its event is gone. Most handlers append to a local list or counter, which shows both
 * whether and in what order they ran.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Event, CallsHandlersInJoiningOrderUntilTheyLeave) {
  Event<int> event;
  std::vector<std::string> calls;
  auto first = event.join([&](int v) { calls.push_back("first " + std::to_string(v)); });
  auto second = event.join([&](int v) { calls.push_back("second " + std::to_string(v)); });
  event.raise(1);
  first.reset();
  event.raise(2);
  { auto moved = std::move(second); }  // the moved-to subscription leaves when it goes
  event.raise(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
  EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(Event, CopesWithHandlersLeavingAndJoiningDuringARaise) {
  Event<> event;
  std::vector<std::string> calls;
  Event<>::Subscription second;
  Event<>::Subscription late;
  auto first = event.join([&] {
    calls.push_back("first");
    second.reset();  // careful: leaves while the list is being raised
    // A handler that joins during a raise has to wait for the next one, so "late" is missing from
    // the first list.
    late = event.join([&] { calls.push_back("late"); });
  });
  second = event.join([&] { calls.push_back("second"); });
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  // Drops the handler joined by the first raise. The next raise joins a new one, which again has
  // to wait, and resets second although it is already empty.
  late.reset();
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Event, SubscriptionMayOutliveItsEvent) {
  Event<>::Subscription subscription;
  {
    Event<> event;
    subscription = event.join([] {});
    EXPECT_TRUE(subscription.joined());
  }
  EXPECT_FALSE(subscription.joined());
  subscription.reset();  // must not touch the dead event
}

TEST(Event, HandlerMayDestroyTheEventsOwner) {
  auto owner = std::make_unique<Event<>>();
  int calls = 0;
  owner
      ->join([&] {
        ++calls;
        owner.reset();
      })
      .detach();
  owner->join([&] { ++calls; }).detach();
  owner->raise();
  // Destroying the event does not cut the raise short: the second handler, still joined at that
  // moment, runs as well. A handler whose subscription was reset during the raise is skipped
  // instead.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(owner, nullptr);
}

TEST(Event, DetachedHandlersStayAndEmptyOnesAreNotJoined) {
  Event<> event;
  int calls = 0;
  event.join([&] { ++calls; }).detach();
  // An empty handler gives a subscription that is not joined, so a raise has no empty function to
  // call and the count below stays at 1.
  auto empty = event.join(nullptr);
  EXPECT_FALSE(empty.joined());
  event.raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.listenerCount(), 1u);
}

}  // namespace
}  // namespace platform
