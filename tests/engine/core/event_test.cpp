/*
 * Pins down what an event does when its handlers subscribe or unsubscribe while it is being
 * invoked.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::EventHandle;

TEST(EventTest, HandlersChangedDuringAnInvokeTakeEffectForLaterCallsOnly) {
  Event<int> event;
  std::vector<std::string> calls;
  EventHandle second = 0;
  // The handle is captured by reference because the second handler is subscribed only afterwards.
  event.Subscribe([&](int n) {
    calls.push_back("first " + std::to_string(n));
    event.Unsubscribe(second);
    event.Subscribe([&](int m) { calls.push_back("added " + std::to_string(m)); });
  });
  second = event.Subscribe([&](int n) { calls.push_back("second " + std::to_string(n)); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
  // The first handler and one added by each of the two invokes. The one added during the second
  // invoke has not run yet.
  EXPECT_EQ(event.subscriberCount(), 3u);
}

TEST(EventTest, AHandlerMayRemoveItselfWhileItRuns) {
  Event<> event;
  int runs = 0;
  EventHandle self = 0;
  std::string captured = "kept alive while running";
  // The string is copied into the handler, so reading it after Unsubscribe checks that the running
  // handler has not been destroyed.
  self = event.Subscribe([&, captured] {
    event.Unsubscribe(self);
    ++runs;
    EXPECT_EQ(captured, "kept alive while running");
  });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(runs, 1);
  event.Unsubscribe(self);  // already gone: ignored
  EXPECT_EQ(event.subscriberCount(), 0u);
}

}  // namespace
