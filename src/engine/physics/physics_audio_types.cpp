/*
 * Registers scene types, colliders and audio types with one reflection registry, then the audio
 * clip loader. A repeated call with the same registry returns at once.
 */
#include "engine/physics/physics_audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/scene_types.h"

namespace engine {

void RegisterPhysicsAudioTypes(Registry& r) {
  // Registering twice would declare every member twice and add a second loader.
  static const Registry* registered = nullptr;
  if (registered == &r) return;
  registered = &r;
  ReflectSceneTypes(r);
  // Collider2D goes in before the box and polygon colliders, which name it as their base.
  ReflectCollider2D(r);
  ReflectBoxCollider2D(r);
  ReflectPolygonCollider2D(r);
  ReflectAudioClip(r);
  ReflectAudioMixer(r);
  ReflectAudioSource(r);
  RegisterAudioClipLoader();
}

}  // namespace engine
