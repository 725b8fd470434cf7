#include "services/mask.h"

#include <gtest/gtest.h>

namespace {

TEST(Masked, KeepsOnlyTheEndsOfLongValuesAndNothingOfShortOnes) {
  struct Case {
    const char* secret;
    const char* masked;
  } cases[] = {
      {"", ""},
      {"123", "***"},                    // a placement id
      {"abc123", "******"},              // an event token
      {"0a1b2c3d4", "*********"},        // a mediation app key
      {"abcdefghijkl", "ab********kl"},  // an app token
  };
  for (const Case& c : cases) EXPECT_EQ(services::Masked(c.secret), c.masked) << c.secret;
}

}  // namespace
