#pragma once
// A loaded scene: a name and its root objects, in order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Whether the scene is active in the world (inactive while a background load
  // waits for activation; its objects get no life-cycle calls yet).
  bool isActivated() const { return activated_; }
  // False once the scene is being unloaded: its objects' OnDestroy can tell
  // an unload from a destroy during play.
  bool isLoaded() const { return !unloading_; }

 private:
  friend class GameObject;
  friend class World;

  std::string name_;
  bool activated_ = true;
  bool unloading_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
