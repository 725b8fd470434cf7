#pragma once
// Builds scene objects from parsed object trees (object_data.h): the one
// code path behind template instantiation and scene loading.
#include <string_view>

#include "engine/scene/object_data.h"

namespace engine {

class GameObject;
class Scene;

// The tree of the template at resource path `source` (named in error
// messages), under `parent`, or as a root of the active scene when null.
GameObject* BuildObjectTree(const ObjectData& root, GameObject* parent, std::string_view source);

// Every root of `data` as a root of `scene`; "$ref" paths start at the
// scene's roots. The objects wake when the scene is (or once it is) activated.
void BuildSceneObjects(const SceneData& data, Scene& scene, std::string_view source);

}  // namespace engine
