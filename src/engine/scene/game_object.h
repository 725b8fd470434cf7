#pragma once
// A scene object: owns its components and its children (in sibling order).
// Code keeps Ref<GameObject> across frames and suspension points, never a raw
// pointer; a Ref tests false once the object has been destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object at the root of the active scene, or under `parent`.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // A new root of `scene` (active in hierarchy only once the scene is activated).
  static GameObject* Create(std::string name, Scene& scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Active flags: self, and in hierarchy (self and every ancestor).
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy. SetParent(nullptr) makes the object a root of its scene. With
  // keepWorldPosition the world position is kept, else the local one.
  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool keepWorldPosition = false);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return children_[index].get(); }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t siblingIndex() const;
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const GameObject* ancestor) const;  // true for itself too
  Scene* scene() const { return scene_; }

  // A direct child by name, or a descendant by "A/B/C" path; null if absent.
  // Inactive objects are found too.
  GameObject* Find(std::string_view path) const;
  // The first active object of that name in any loaded scene.
  static GameObject* FindInScenes(std::string_view name);

  // Components: added at the end; Awake and OnEnable run at once when the
  // object is active in the hierarchy (unless a construction batch holds them).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::unique_ptr<Component>(std::move(c)));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // Depth-first, this object first; includeInactive also walks inactive objects.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls every method registered under `name` (taking no arguments, or only
  // defaulted ones) on every component of this object. Returns the count.
  int SendMessage(std::string_view name);

  // Marks the object (and its subtree) as kept when scenes change.
  void DontDestroyOnLoad();

  bool destroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Scene;
  GameObject(std::string name, Scene* scene);

  // A final class is matched by its exact type: comparing type ids costs a
  // fraction of a dynamic_cast's walk of the class tree, and lookups of the
  // UI's own components run for every object in every layout pass.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (const auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  void UpdateActiveInHierarchy(bool parentActive);
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> Detach();

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
