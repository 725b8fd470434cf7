#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Point tests at this build unless the caller chose other places.
  setenv("HEXPOP_ASSETS", HEXPOP_ASSETS_DIR, 0);
  setenv("HEXPOP_GENERATED", HEXPOP_GENERATED_DIR, 0);
  setenv("HEXPOP_BINARY", HEXPOP_BINARY, 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
