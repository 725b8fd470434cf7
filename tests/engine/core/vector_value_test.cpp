/*
 * Checks which Values can be read as vectors and that vectors written as Values come back
 * unchanged. One table of shapes feeds both kinds of reader: the strict ones answer with nothing
 * for a bad shape, while the trait conversions fall back to zero. Lists of vectors are tested
 * separately, since one bad item spoils the whole list.
 */
#include "engine/core/vector_value.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/value_traits.h"

namespace {

using namespace engine;

// The expected result is stored in three dimensions; the two-dimensional one is derived from it by
// dropping z.
struct Shape {
  const char* what;
  Value value;
  std::optional<Vec3> read;  // nothing: the readers refuse it
};

// x and y must be numbers, while z is optional and becomes 0 when absent or of another kind. That
// is why a string is refused for y but not for z.
std::vector<Shape> Shapes() {
  return {
      // lists, as scene and template files write them
      {"[x, y]", Value::NewList({1, 2.5f}), Vec3{1, 2.5f, 0}},
      {"[x, y, z]", Value::NewList({1, 2, 3}), Vec3{1, 2, 3}},
      {"extra items are ignored", Value::NewList({1, 2, 3, 4}), Vec3{1, 2, 3}},
      {"a non-number z counts as missing", Value::NewList({1, 2, Value("far")}), Vec3{1, 2, 0}},
      {"one number", Value::NewList({1}), std::nullopt},
      {"a string for y", Value::NewList({1, Value("2")}), std::nullopt},
      {"an empty list", Value::NewList({}), std::nullopt},
      // dictionaries
      {"{x, y}", Value::NewDict({{"x", 1}, {"y", 0.5f}}), Vec3{1, 0.5f, 0}},
      {"{x, y, z}", Value::NewDict({{"x", 1}, {"y", 2}, {"z", -3}}), Vec3{1, 2, -3}},
      {"{x} alone", Value::NewDict({{"x", 1}}), std::nullopt},
      // other kinds
      {"null", Value(), std::nullopt},
      {"a number", Value(4), std::nullopt},
      {"a string", Value("1,2"), std::nullopt},
  };
}

TEST(VectorValue, ListsAndDictionariesOfNumbersReadAsVectorsAndNothingElseDoes) {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(ReadVec3(s.value), s.read);
    // [1, 2, 3] must give (1, 2), and a shape refused as a Vec3 must be refused as a Vec2 as well.
    EXPECT_EQ(ReadVec2(s.value), s.read ? std::optional<Vec2>(s.read->xy()) : std::nullopt);
    // The traits are lenient: a refused shape becomes the zero vector.
    EXPECT_EQ(FromValue<Vec3>(s.value), s.read.value_or(Vec3{}));
    EXPECT_EQ(FromValue<Vec2>(s.value), s.read.value_or(Vec3{}).xy());
  }
}

TEST(VectorValue, VectorsWriteAsListsThatReadBackTheSame) {
  Value two = ToValue(Vec2{1.5f, -2});
  ASSERT_TRUE(two.Is(ValueKind::List));
  EXPECT_EQ(two.AsList()->size(), 2u);
  EXPECT_EQ(FromValue<Vec2>(two), Vec2(1.5f, -2));

  Value three = ToValue(Vec3{1, 2, 3});
  EXPECT_EQ(three.AsList()->size(), 3u);
  EXPECT_EQ(FromValue<Vec3>(three), Vec3(1, 2, 3));

  Value path = ToValue(std::vector<Vec2>{{0, 0}, {1, 2}});
  EXPECT_EQ(ReadVec2List(path), (std::vector<Vec2>{{0, 0}, {1, 2}}));
  EXPECT_EQ(FromValue<std::vector<Vec2>>(path), (std::vector<Vec2>{{0, 0}, {1, 2}}));
}

TEST(VectorValue, AListOfVectorsWithOneBadItemReadsAsNothing) {
  EXPECT_EQ(ReadVec2List(Value::NewList({Value::NewList({0, 0}), Value("corner")})), std::nullopt);
  EXPECT_EQ(ReadVec2List(Value::NewList({0, 0})), std::nullopt) << "a flat list is one vector, not a list of them";
  // An empty list is a valid path without points: the result holds an empty vector, which is not
  // the same as nothing.
  EXPECT_EQ(ReadVec2List(Value::NewList({})), std::vector<Vec2>{});
  EXPECT_EQ(ReadVec2List(Value::NewDict({{"x", 1}, {"y", 2}})), std::nullopt);
}

}  // namespace
