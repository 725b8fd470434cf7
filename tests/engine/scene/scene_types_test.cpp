/*
 * Checks that the engine's type tables describe the scene classes to reflection. It registers
 * them, looks types up by name and by C++ type, and then switches an object off through the
 * reflected SetActive.
 */
#include "engine/scene/scene_types.h"

#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace {

using namespace engine;

TEST(SceneTypes, TheEngineTablesRegisterGameObjectWithSetActiveAndComponentAsTheBaseOfComponents) {
  RegisterPresentationTypes(Reflection());
  ReflectSceneTypes(Reflection());  // a repeat changes nothing
  const TypeInfo* gameObject = Reflection().Find("GameObject");
  ASSERT_NE(gameObject, nullptr);
  EXPECT_EQ(gameObject, TypeOf<GameObject>());
  // Exactly one, although registration was repeated: a second entry would make the call by name
  // ambiguous.
  ASSERT_EQ(gameObject->FindMethods("SetActive").size(), 1u);
  EXPECT_EQ(Reflection().Find("Component"), TypeOf<Component>());
  EXPECT_TRUE(TypeOf<Image>()->IsA(TypeOf<Component>()));

  World::Get().Reset();
  GameObject* o = GameObject::Create("Lamp");
  Value off[] = {Value(false)};
  gameObject->FindMethod("SetActive")->Invoke(o, off);
  EXPECT_FALSE(o->activeSelf());
  World::Get().Reset();
}

}  // namespace
