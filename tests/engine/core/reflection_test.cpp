/*
 * Registers a small class and an enum, then reads, writes and calls their members purely by name.
 * Values pass through the Value type in both directions, so the tests also cover its conversions.
 * A separate test covers how Values compare and what becomes of a reference when its object dies.
 */
#include "engine/core/reflection.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

enum class Fruit { Apple = 1, Pear = 2 };

struct Basket : Object {
  ENGINE_REFLECTED(Basket)
  static inline int32_t made = 0;
  int32_t count = 3;
  float weight = 1.5f;
  std::vector<int32_t> sizes{1, 2};
  Fruit fruit = Fruit::Apple;
  int32_t Add(int32_t a, int32_t b) { return count += a + b; }
  static std::string Greet(std::string who) { return "hi " + who; }
  int32_t doubled() const { return count * 2; }
};

const TypeInfo* RegisterBasket() {
  Registry& r = Reflection();
  r.Enum<Fruit>("Fruit", Assembly::Game, {{"Apple", 1}, {"Pear", 2}});
  // Attr applies to whatever was registered just before it: the first marks the class, the second
  // the static field. Moving one along the chain changes its owner.
  return r.Class<Basket>("Basket", Assembly::Game)
      .Attr("Mvvm")
      .StaticField("made", &Basket::made)
      .Attr("MvvmStorage")
      .Field("count", &Basket::count)
      .Field("weight", &Basket::weight)
      .Field("sizes", &Basket::sizes)
      .Field("fruit", &Basket::fruit)
      .Property("doubled", &Basket::doubled)
      .Method("Add", &Basket::Add, {"a", {"b", Value(10)}})
      .StaticMethod("Greet", &Basket::Greet, {"who"})
      .type();
}

TEST(Reflection, FieldsPropertiesMethodsAndAttributesAreReachableByName) {
  const TypeInfo* t = RegisterBasket();
  ASSERT_EQ(Reflection().Find("Basket"), t);
  EXPECT_TRUE(t->attributes.Has("Mvvm"));
  EXPECT_TRUE(t->FindField("made")->attributes.Has("MvvmStorage"));
  EXPECT_FALSE(t->FindField("count")->attributes.Has("MvvmStorage"));

  Basket b;
  EXPECT_EQ(b.GetTypeInfo(), t);
  EXPECT_EQ(t->FindField("count")->Get(&b), Value(3));
  // A float written to an integer field is cut, not rounded: 7.9 becomes 7, and the property below
  // then reads 14.
  EXPECT_TRUE(t->FindField("count")->Set(&b, Value(7.9f)));
  EXPECT_EQ(b.count, 7);
  EXPECT_EQ(t->FindField("count")->type->name, "Int32");
  EXPECT_EQ(t->FindField("weight")->type->name, "Single");
  EXPECT_EQ(t->FindField("sizes")->type->name, "List<Int32>");
  EXPECT_EQ(t->FindField("fruit")->type->name, "Fruit");
  EXPECT_EQ(t->FindField("fruit")->Get(&b), Value(1));
  EXPECT_EQ(t->FindProperty("doubled")->Get(&b), Value(14));
  // The property was registered with a getter alone, so Set reports failure.
  EXPECT_FALSE(t->FindProperty("doubled")->Set(&b, Value(1)));

  // A static member has no instance, hence the null object here and for Greet below.
  t->FindField("made")->Set(nullptr, Value(4));
  EXPECT_EQ(Basket::made, 4);

  const MethodInfo* add = t->FindMethod("Add");
  ASSERT_EQ(add->params.size(), 2u);
  EXPECT_EQ(add->params[1].name, "b");
  EXPECT_EQ(*add->params[1].defaultValue, Value(10));
  Value args[] = {Value(1), Value(2)};
  // count is 7, so 7 + 1 + 2 gives 10. It equals the default of b only by chance; had that default
  // been used, the result would be 18.
  EXPECT_EQ(add->Invoke(&b, args), Value(10));
  Value who[] = {Value("you")};
  EXPECT_EQ(t->FindMethod("Greet")->Invoke(nullptr, who), Value("hi you"));
  EXPECT_EQ(Reflection().Find("Fruit")->FindEnumValue("Pear"), 2);
}

TEST(Value, ListsAndObjectsCompareByIdentity) {
  Value a = Value::NewList({Value(1)});
  Value b = Value::NewList({Value(1)});
  EXPECT_EQ(a, a);
  EXPECT_NE(a, b);
  Value f(1.f), i(1);
  // The kind is part of equality, so 1.0 and 1 differ although the numbers match.
  EXPECT_NE(f, i);
  auto obj = std::make_unique<Basket>();
  // The reference does not own the object. Once the object is deleted it reads as null and equals
  // an empty Value.
  Value ref = Value::FromObject(obj.get());
  EXPECT_FALSE(ref.IsNull());
  obj.reset();
  EXPECT_TRUE(ref.IsNull());
  EXPECT_EQ(ref, Value());
}

}  // namespace
