#pragma once
// Templates ("prefabs"): object trees stored as JSON files under assets/
// (format: docs/templates.md), loaded by resource path and copied into the
// scene by Instantiate. A live object tree can be copied the same way.
//
// A copy is made inside a World::ConstructionBatch: every object, component
// and field value of the new tree exists, and every reference inside it
// points into the new tree, before the first Awake of the copy runs.
#include <memory>
#include <string_view>

#include "engine/resources/resource.h"
#include "engine/scene/object_data.h"

namespace engine {

class GameObject;

class Template final : public Resource {
 public:
  ENGINE_REFLECTED(Template)
  explicit Template(ObjectData root) : root_(std::move(root)) {}

  // The template at a resource path ("Prefabs/ball_bomb"). Null when there
  // is no such file (not an error) or when it is broken (logged).
  static std::shared_ptr<Template> Load(std::string_view path);

  const ObjectData& root() const { return root_; }

 private:
  ObjectData root_;
};

// Registers the Template kind with the reflection registry and its loader
// with the resource loader; Template::Load does it on first use. Idempotent.
void RegisterTemplateKind();
void ReflectTemplate(Registry& r);

// A copy of the template's tree under `parent` (a root of the active scene
// when null), keeping the template's local placement. Null (logged) for a
// null template.
GameObject* Instantiate(const Template* original, GameObject* parent = nullptr);
inline GameObject* Instantiate(const std::shared_ptr<Template>& original, GameObject* parent = nullptr) {
  return Instantiate(original.get(), parent);
}

// A copy of a live object and its subtree under `parent` (a root of the
// active scene when null). Components are copied through their registered
// fields and settable properties; references to objects and components of
// the original tree are pointed at their copies, other references are kept;
// lists and dictionaries are copied, not shared. Components of unregistered
// types are left out (logged). Null (logged) for a null original.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

}  // namespace engine
