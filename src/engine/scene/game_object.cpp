/*
 * Keeps the scene tree: an object is owned by its parent's child list or, for a root, by its
 * scene's root list, and its parent, scene and cached active flag must agree with that list.
 * Reparenting detaches the object, updates the scene pointers below it, adds it to the new list
 * and then recomputes activity. Activity flows from parent to children, waking or putting to sleep
 * components through the World. Callbacks can change the tree, so the walks that run them use
 * snapshots of Refs.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene)
    : name_(std::move(name)), transform_(*this), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  if (!parent) return Create(std::move(name), *World::Get().activeScene());
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->scene_));
  GameObject* raw = owned.get();
  raw->parent_ = parent;
  parent->children_.push_back(std::move(owned));
  // The new object has no components or children yet, so the flag can be copied without waking
  // anything.
  raw->activeInHierarchy_ = parent->activeInHierarchy_;
  return raw;
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
  GameObject* raw = owned.get();
  scene.roots_.push_back(std::move(owned));
  raw->activeInHierarchy_ = scene.activated_;
  return raw;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // For a root, the scene's activated flag stands in for the parent's state.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->activated_);
  UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // Children depend on this flag and their own, so an unchanged result ends the walk. Under an
  // inactive parent, SetActive(true) changes activeSelf_ alone.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  World& world = World::Get();
  // Callbacks may add or remove components and children: walk snapshots.
  std::vector<Ref<Component>> comps(components_.begin(), components_.end());
  // The flag is tested again for each component because a callback may flip it; the nested call
  // has then already walked the components with the newer state.
  for (const auto& c : comps)
    if (c && activeInHierarchy_ == now) now ? world.Wake(c.get()) : world.Sleep(c.get());
  std::vector<Ref<GameObject>> kids(children_.begin(), children_.end());
  // Passes the current flag rather than `now`, so children follow the latest state. A child that a
  // callback destroyed or moved elsewhere is skipped.
  for (const auto& k : kids)
    if (k && k->parent_ == this) k->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Hands ownership to the caller, who must put the object in another list, since dropping the
// pointer destroys it. scene_ and the active flag keep their old values.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  // From the back: a parent's destruction takes its children last first, so
  // tearing down a board of a million balls finds each at once (linear, not
  // quadratic), and erasing the last element moves nothing.
  auto found = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == this; });
  assert(found != list.rend() && "object missing from its parent's list");
  // A reverse iterator's base() is one past its element: for index 2 it points to 3, so one step
  // back is needed.
  auto it = std::prev(found.base());
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // IsChildOf is true for the object itself, so this also refuses making an object its own parent.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: '" + name_ + "' cannot become a child of its own descendant '" + parent->name_ + "'");
    return;
  }
  std::vector<Ref<Component>> comps(components_.begin(), components_.end());
  for (const auto& c : comps)
    if (c) c->OnBeforeTransformParentChanged();
  // Read while the old parent is still linked, because Detach clears parent_.
  Vec3 world = transform_.position();
  std::unique_ptr<GameObject> self = Detach();
  Scene* scene = parent ? parent->scene_ : World::Get().activeScene();
  if (scene != scene_) SetSceneRecursive(scene);
  parent_ = parent;
  (parent ? parent->children_ : scene->roots_).push_back(std::move(self));
  transform_.NoteChange();
  if (keepWorldPosition) transform_.SetPosition(world);
  // Runs after the object is in its new list with its new parent, so callbacks see the finished
  // move.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : scene->activated_);
  for (const auto& c : comps)
    if (c) c->OnTransformParentChanged();
}

size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  size_t from = siblingIndex();
  // The index is the final position, after removal: moving 0 to 2 in A B C D gives B C A D. Larger
  // values clamp to the last place.
  index = std::min(index, list.size() - 1);
  if (from == index) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + long(from));
  list.insert(list.begin() + long(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(list.size() - 1);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // Only the first live child with a matching name is followed; a later namesake is not tried if
    // the rest of the path fails.
    for (const auto& c : at->children_)
      if (c->name_ == part && !c->destroyPending_) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path leaves `at` on this object, which counts as not found. A trailing slash is
  // harmless: "A/" finds A.
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

namespace {

GameObject* FindActiveByName(GameObject* o, std::string_view name) {
  // An inactive or dying object hides its whole subtree from the search.
  if (!o->activeInHierarchy() || o->destroyPending()) return nullptr;
  if (o->name() == name) return o;
  for (const auto& c : o->children())
    if (GameObject* hit = FindActiveByName(c.get(), name)) return hit;
  return nullptr;
}

}  // namespace

GameObject* GameObject::FindInScenes(std::string_view name) {
  for (Scene* s : World::Get().scenes())
    for (const auto& r : s->roots())
      if (GameObject* hit = FindActiveByName(r.get(), name)) return hit;
  return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The owner and list entry are set before Register, since Awake may run inside it and look at
  // the object.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  World::Get().Register(raw);
  return raw;
}

int GameObject::SendMessage(std::string_view name) {
  int calls = 0;
  std::vector<Ref<Component>> comps(components_.begin(), components_.end());
  for (const auto& c : comps) {
    if (!c) continue;
    const TypeInfo* type = c->GetTypeInfo();
    if (!type) continue;
    for (const MethodInfo* m : type->FindMethods(name)) {
      bool callable = std::all_of(m->params.begin(), m->params.end(),
                                  [](const ParamInfo& p) { return p.defaultValue.has_value(); });
      if (!callable || m->isStatic) continue;
      std::vector<Value> args;
      for (const ParamInfo& p : m->params) args.push_back(*p.defaultValue);
      m->Invoke(c.get(), args);
      ++calls;
      // The first callable overload is the one run, so a component adds at most one to the count.
      break;
    }
  }
  return calls;
}

void GameObject::DontDestroyOnLoad() {
  if (parent_) {
    Log::Warning("DontDestroyOnLoad only works for root objects ('" + name_ + "')");
    return;
  }
  Scene* keep = World::Get().persistentScene();
  if (scene_ == keep) return;
  // Detach must come before the scene change: it looks for a root in scene_'s list, and
  // SetSceneRecursive overwrites that pointer.
  std::unique_ptr<GameObject> self = Detach();
  SetSceneRecursive(keep);
  keep->roots_.push_back(std::move(self));
}

}  // namespace engine
