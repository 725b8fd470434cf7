/*
 * Drives component lifecycles from one flat list, live_, which the update passes and broadcasts
 * walk by index. Register appends to it and either wakes the component or leaves that to the open
 * construction batch; Unregister only blanks the slot. Plain destroys are queued as life tokens
 * and carried out by EndOfFrame through DestroyNow, while the immediate variants call DestroyNow
 * directly. User callbacks can re-enter nearly any step, so flags are set before callbacks and
 * lists are copied or moved before they are walked.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

World::World() { Reset(); }

void World::Reset() {
  while (!scenes_.empty()) {
    Scene* s = scenes_.back().get();
    // Cleared before the unload, so persistent_ does not point at a freed scene.
    persistent_ = s == persistent_ ? nullptr : persistent_;
    UnloadScene(s);
  }
  live_.clear();
  nulls_ = 0;
  pendingObjects_.clear();
  pendingComponents_.clear();
  delayed_.clear();
  batchWake_.clear();
  batchDepth_ = 0;
  time_ = 0;
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
  persistent_ = scenes_.back().get();
  active_ = CreateScene("Untitled");
}

void World::SetActiveScene(Scene* scene) {
  if (scene && scene != persistent_) active_ = scene;
}

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s.get() != persistent_) out.push_back(s.get());
  if (persistent_) out.push_back(persistent_);
  return out;
}

Scene* World::FindScene(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

Scene* World::CreateScene(std::string name, bool activated) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  scenes_.back()->activated_ = activated;
  return scenes_.back().get();
}

void World::ActivateScene(Scene* scene) {
  if (scene->activated_) return;
  scene->activated_ = true;
  // Waking objects can add or remove roots, so the loop walks a copy whose Refs turn null for
  // destroyed ones.
  std::vector<Ref<GameObject>> roots(scene->roots_.begin(), scene->roots_.end());
  for (const auto& r : roots)
    if (r) r->UpdateActiveInHierarchy(true);
}

void World::UnloadScene(Scene* scene) {
  scene->unloading_ = true;
  while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get());
  if (active_ == scene) active_ = nullptr;
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == scene; });
  // There is no break, so the last remaining scene in creation order wins. With only the
  // persistent scene left, active_ stays null.
  if (!active_)
    for (const auto& s : scenes_)
      if (s.get() != persistent_) active_ = s.get();
}

void World::Register(Component* c) {
  c->liveIndex_ = live_.size();
  live_.push_back(c);
  if (batchDepth_ > 0)
    batchWake_.push_back(c);
  else if (c->owner_->activeInHierarchy())
    Wake(c);
}

// The slot is blanked, not erased, so a pass walking live_ by index neither skips nor repeats a
// neighbour. The index is then set out of range, which makes a second call harmless.
void World::Unregister(Component* c) {
  if (c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
    live_[c->liveIndex_] = nullptr;
    ++nulls_;
  }
  c->liveIndex_ = size_t(-1);
}

void World::Wake(Component* c) {
  if (c->destroyPending_ || !c->owner_->activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Tested again because Awake itself may have disabled the component, deactivated its object or
  // requested a destroy.
  if (c->enabled_ && !c->onEnableCalled_ && c->owner_->activeInHierarchy() && !c->destroyPending_) {
    c->onEnableCalled_ = true;
    c->OnEnable();
  }
}

void World::Sleep(Component* c) {
  if (!c->onEnableCalled_) return;
  // Cleared before the callback, so an OnDisable that leads back here does not run twice.
  c->onEnableCalled_ = false;
  c->OnDisable();
}

void World::RunUpdates() {
  // Components registered during the pass wait for the next one.
  const size_t count = live_.size();
  // Two loops, so the Starts of this pass come before its first Update. A component first enabled
  // during the second loop is not started yet and waits for the next pass. Indexing, unlike
  // iterators, survives live_ growing inside a callback.
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
}

void World::RunLateUpdates() {
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

void World::EndOfFrame() {
  // The index stays put after an erase because the next entry slides into its place. Due entries
  // only join the pending queues here, so they are destroyed by the drain below in the same call.
  for (size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].due <= time_) {
      DelayedDestroy d = std::move(delayed_[i]);
      delayed_.erase(delayed_.begin() + long(i));
      // Null when the target died before its delay ran out.
      if (Object* o = d.target->object) {
        if (d.isComponent)
          Destroy(static_cast<Component*>(o));
        else
          Destroy(static_cast<GameObject*>(o));
      }
    } else {
      ++i;
    }
  }
  // OnDestroy callbacks may request more destroys: drain until quiet.
  while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
    // Moved out first, so destroys requested by OnDestroy land in the emptied member and are
    // handled in the next round.
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (const auto& t : comps)
      if (t->object) DestroyNow(static_cast<Component*>(t->object));
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (const auto& t : objects)
      if (t->object) DestroyNow(static_cast<GameObject*>(t->object));
  }
  // Compacts once more than a quarter of the slots are null: of 100 slots, 26 nulls trigger it and
  // 25 do not. It shifts indices, so it must not happen while a pass is walking the list.
  if (nulls_ > live_.size() / 4) Compact();
}

// Keeps creation order and updates the stored indices: [A, null, B] becomes [A, B], and B's index
// goes from 2 to 1.
void World::Compact() {
  size_t out = 0;
  for (Component* c : live_)
    if (c) {
      c->liveIndex_ = out;
      live_[out++] = c;
    }
  live_.resize(out);
  nulls_ = 0;
}

void World::BroadcastPause(bool paused) {
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = live_[i]; c && c->awoken_) c->OnApplicationPause(paused);
}

void World::BroadcastQuit() {
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* c = live_[i]; c && c->awoken_) c->OnApplicationQuit();
}

void World::Destroy(GameObject* object, float delay) {
  if (!object) return;
  World& w = Get();
  // A delayed request does not mark the object, which goes on running until then. At time 10 a
  // delay of 2 is due at 12.
  if (delay > 0) {
    w.delayed_.push_back({object->life(), false, w.time_ + delay});
    return;
  }
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  w.pendingObjects_.push_back(object->life());
}

void World::Destroy(Component* component, float delay) {
  if (!component) return;
  World& w = Get();
  if (delay > 0) {
    w.delayed_.push_back({component->life(), true, w.time_ + delay});
    return;
  }
  if (component->destroyPending_) return;
  // OnDisable runs at the request, OnDestroy only at the end of the frame. Destroying a whole
  // object leaves both until then.
  w.Sleep(component);
  component->destroyPending_ = true;
  w.pendingComponents_.push_back(component->life());
}

void World::DestroyImmediate(GameObject* object) {
  if (object) Get().DestroyNow(object);
}

void World::DestroyImmediate(Component* component) {
  if (component) Get().DestroyNow(component);
}

void World::DestroyNow(Component* c) {
  Sleep(c);
  c->destroyPending_ = true;
  if (c->awoken_) c->OnDestroy();
  Unregister(c);
  GameObject* owner = c->owner_;
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
  if (it == list.end()) return;
  // Taken out of the list before it is freed, so the component's destructor runs when the list no
  // longer holds it.
  std::unique_ptr<Component> dead = std::move(*it);
  list.erase(it);
}

void World::DestroyNow(GameObject* o) {
  // Turns null if a callback below destroys this same object, which the later checks of self rely
  // on.
  Ref<GameObject> self(o);
  o->destroyPending_ = true;
  // Children first, last sibling first, so every OnDestroy still sees its parent.
  while (self && !o->children_.empty()) DestroyNow(o->children_.back().get());
  // Separate loops: the components' OnDisable calls come before the first OnDestroy, and none is
  // unregistered until those have run.
  for (const auto& c : o->components_) Sleep(c.get());
  for (const auto& c : o->components_) {
    c->destroyPending_ = true;
    if (c->awoken_) c->OnDestroy();
  }
  for (const auto& c : o->components_) Unregister(c.get());
  if (!self) return;
  std::unique_ptr<GameObject> dead = o->Detach();
}

World::ConstructionBatch::ConstructionBatch() { ++Get().batchDepth_; }

World::ConstructionBatch::~ConstructionBatch() {
  World& w = Get();
  if (--w.batchDepth_ > 0) return;
  // An inner batch has returned above; only the step from depth 1 to 0 gets here. The queue is
  // copied into Refs and emptied first, because Awake may destroy components still waiting or open
  // a new batch.
  std::vector<Ref<Component>> wake(w.batchWake_.begin(), w.batchWake_.end());
  w.batchWake_.clear();
  for (const auto& c : wake)
    if (c && c->gameObject()->activeInHierarchy()) w.Wake(c.get());
}

size_t World::liveComponentCount() const { return live_.size() - nulls_; }

}  // namespace engine
