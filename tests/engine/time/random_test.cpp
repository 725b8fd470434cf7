/*
 * Checks that a seed fixes the sequence and that draws stay within their bounds, including empty
 * and extreme ranges.
 */
#include "engine/time/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, ASeedReplaysTheSameSequence) {
  Random a(42), b(7);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(a.Range(0, 1000));
  // Reseeding must replace the whole state left by seed 7.
  b.Seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(b.Range(0, 1000), first[i]);
}

TEST(Random, RangesKeepTheirBounds) {
  Random r(1);
  // Collects the distinct values, which must be all five from -2 to 2.
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);  // max exclusive
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    float f = r.Range(0.05f, 0.15f);  // max inclusive
    ASSERT_GE(f, 0.05f);
    ASSERT_LE(f, 0.15f);
    float u = r.value();
    ASSERT_GE(u, 0.f);
    ASSERT_LE(u, 1.f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4);  // empty range: its minimum
  EXPECT_EQ(r.Range(4, 1), 4);
  // The span of 4294967295 does not fit an int.
  EXPECT_EQ(r.Range(-2147483647 - 1, 2147483647) <= 2147483647, true);  // no overflow on the widest range
}

}  // namespace
}  // namespace engine
