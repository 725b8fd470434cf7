#pragma once
// Base of everything attached to a scene object.
//
// Life cycle, in order (World calls these; a component never calls them itself):
//   Awake          once, when the component exists on an object active in the
//                  hierarchy (at creation, or at the object's first activation)
//   OnEnable       each time it becomes enabled on an active object
//   Start          once, before its first Update
//   Update         each frame while enabled on an active object
//   LateUpdate     each frame after tasks and tweens have run
//   OnDisable      each time it stops being enabled-and-active (also before destroy)
//   OnDestroy      once, when it is destroyed (at end of frame, or at once)
// plus OnApplicationPause(paused), OnApplicationQuit, and the parent-change pair
// OnBeforeTransformParentChanged / OnTransformParentChanged.
// Disabled components and components of inactive objects get no Start/Update.
#include <cstddef>
#include <string>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnBeforeTransformParentChanged() {}
  virtual void OnTransformParentChanged() {}

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool destroyPending_ = false;
  size_t liveIndex_ = size_t(-1);  // slot in the world's update list
};

// The owner object's name for messages; the loader may set fields before it
// attaches the component, so an unattached one says "(not attached)".
std::string OwnerName(const Component& component);

}  // namespace engine
