#pragma once
// Registers the scene-object and component records with the reflection
// registry: "GameObject" (with SetActive, so markup can name it) and
// "Component", the base every component type names. Markup recognises object
// parameters and object fields by these records, so they are registered
// before any table whose members use them; later calls do nothing.
namespace engine {

class Registry;

void ReflectSceneTypes(Registry& r);

}  // namespace engine
