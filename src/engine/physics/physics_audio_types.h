#pragma once
// Registers the physics and audio components (and the audio assets they
// refer to) with the reflection registry, so scenes and templates can create
// them by type name and set their fields from data, and lets the resource
// loader read .wav clips. Call at start-up; later calls do nothing.
namespace engine {

class Registry;

void RegisterPhysicsAudioTypes(Registry& r);

}  // namespace engine
