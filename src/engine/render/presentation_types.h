#pragma once
// Registers every presentation type with the reflection registry (camera,
// renderers, UI widgets, animator) so scenes and templates can make them by
// name, and adds the texture and sprite loaders (.png) to the resource
// loader. Called at start-up, before the first scene loads; later calls do
// nothing.
namespace engine {

class Registry;

void RegisterPresentationTypes(Registry& r);

}  // namespace engine
