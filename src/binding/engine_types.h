#pragma once
// The reflection records of the scene-object and component types, which
// markup needs to recognise object parameters ("the method takes the object
// first") and object fields ("bind" sets them). Until the engine registers
// these types itself, this adapter registers bare records for them (with
// GameObject.SetActive, so markup can name it). Call before game tables are
// registered, so that game fields of these types point at the records.
#include "engine/core/reflection.h"

namespace Kestrav {

void ReflectEngineTypes(engine::Registry& r);
const engine::TypeInfo* GameObjectType();
const engine::TypeInfo* ComponentType();

}  // namespace Kestrav
