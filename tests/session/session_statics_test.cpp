/*
 * Checks that registered static variables can be compared with their start values and put back.
 * Keep is used for plain values, KeepEmpty for a container and an event whose start is the empty
 * state; Changed names those that differ and Reset restores them.
 */
#include "session/session_statics.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"

namespace hexpop {
namespace {

struct Statics {
  static inline int coins = 20;
  static inline std::string name = "player";
  static inline std::shared_ptr<int> chosen;
  static inline std::map<std::string, int> cache;
  static inline engine::Event<> changed;
  static inline std::function<void()> hook;
};

TEST(SessionStatics, ResetPutsBackTheValuesTheStaticsHadWhenTheyWereRegistered) {
  // 35 instead of the declared 20, so that the check after Reset can tell the two apart.
  Statics::coins = 35;  // the start value is the one at registration
  SessionStatics statics;
  statics.Keep("coins", Statics::coins);
  statics.Keep("name", Statics::name);
  statics.Keep("chosen", Statics::chosen);
  statics.KeepEmpty("cache", Statics::cache);
  statics.KeepEmpty("changed", Statics::changed);
  statics.Keep("hook", Statics::hook);
  EXPECT_TRUE(statics.Changed().empty());

  Statics::coins = 99;
  Statics::name = "other";
  Statics::chosen = std::make_shared<int>(3);
  Statics::cache["a"] = 1;
  Statics::changed.Subscribe([] {});
  Statics::hook = [] {};
  // The lists are compared in order, so the names must come back in the order of registration.
  EXPECT_EQ(statics.Changed(), (std::vector<std::string>{"coins", "name", "chosen", "cache", "changed", "hook"}));

  statics.Reset();
  EXPECT_TRUE(statics.Changed().empty());
  EXPECT_EQ(Statics::coins, 35);
  EXPECT_EQ(Statics::name, "player");
  EXPECT_EQ(Statics::chosen, nullptr);
  EXPECT_TRUE(Statics::cache.empty());
  EXPECT_EQ(Statics::changed.subscriberCount(), 0u);
  EXPECT_FALSE(Statics::hook);
}

}  // namespace
}  // namespace hexpop
