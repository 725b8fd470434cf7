// Instantiate(GameObject*): copies a live object tree.
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Instance members that can be written, base class members first, so a
// derived class's setter has the last word.
std::vector<const FieldInfo*> CopyableMembers(const TypeInfo* type) {
  // Inserting at the front while walking up the bases puts the root first: for C derived from B
  // derived from A the chain reads A, B, C. A null type gives an empty list.
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = type; t; t = t->base) chain.insert(chain.begin(), t);
  std::vector<const FieldInfo*> out;
  for (const TypeInfo* t : chain) {
    for (const auto& f : t->fields)
      if (!f->isStatic) out.push_back(f.get());
    for (const auto& p : t->properties)
      if (!p->isStatic && p->set) out.push_back(p.get());
  }
  return out;
}

// Copies a tree in two steps that must run in this order: Clone makes the objects and components
// and notes each pair in copies_, then CopyFields writes the members. Were members written during
// Clone, a reference to a later sibling would find no copy yet and stay on the original.
class TreeCloner {
 public:
  GameObject* Clone(const GameObject& original, GameObject* parent) {
    // Taken before the copy exists: the copy may be going under the original.
    std::vector<const GameObject*> children;
    for (const auto& child : original.children())
      if (!child->destroyPending()) children.push_back(child.get());
    GameObject* copy = GameObject::Create(original.name(), parent);
    copies_[&original] = copy;
    copy->SetLayer(original.layer());
    const Transform& from = original.transform();
    copy->transform().SetLocalPosition(from.localPosition());
    copy->transform().SetLocalEulerAngles(from.localEulerAngles());
    copy->transform().SetLocalScale(from.localScale());
    copy->SetActive(original.activeSelf());
    for (const auto& c : original.components()) CloneComponent(*c, *copy);
    for (const GameObject* child : children) Clone(*child, copy);
    return copy;
  }

  // Runs once every copy exists, so references inside the tree can be redirected.
  void CopyFields() {
    for (const auto& [from, to] : components_) {
      // A setter run earlier in this loop can destroy a copy; its Ref then reads null.
      if (!to) continue;
      for (const FieldInfo* member : CopyableMembers(from->GetTypeInfo()))
        member->Set(to.get(), Redirect(member->Get(const_cast<Component*>(from))));
    }
  }

 private:
  void CloneComponent(const Component& original, GameObject& into) {
    const TypeInfo* type = original.GetTypeInfo();
    std::unique_ptr<Object> made = type && type->create ? type->create() : nullptr;
    auto* copy = dynamic_cast<Component*>(made.get());
    // A component left out here gets no entry in copies_, so references to it from elsewhere in
    // the tree keep pointing at the original.
    if (!copy) {
      Log::Error("Instantiate: a component of '" + into.name() + "' has no registered type that can be made; left out");
      return;
    }
    // Ownership passes from the Object pointer to a Component one; releasing first leaves a single
    // owner.
    made.release();
    into.AddComponent(std::unique_ptr<Component>(copy));
    copy->SetEnabled(original.enabled());
    copies_[&original] = copy;
    components_.emplace_back(&original, Ref<Component>(copy));
  }

  // What lies outside the tree has no entry in copies_ and passes through. Containers are rebuilt
  // recursively: with A copied to A2 and X outside, the list [A, X, [A]] becomes [A2, X, [A2]].
  // Dictionary keys are taken over unchanged.
  Value Redirect(const Value& v) const {
    switch (v.kind()) {
      case ValueKind::Object:
        if (auto it = copies_.find(v.AsObject()); it != copies_.end()) return Value::FromObject(it->second);
        return v;
      case ValueKind::List: {
        List items;
        for (const Value& item : *v.AsList()) items.push_back(Redirect(item));
        return Value::NewList(std::move(items));
      }
      case ValueKind::Dict: {
        Dict items;
        for (const auto& [key, item] : *v.AsDict()) items.emplace(key, Redirect(item));
        return Value::NewDict(std::move(items));
      }
      default: return v;
    }
  }

  std::unordered_map<const Object*, Object*> copies_;  // original -> copy, objects and components
  std::vector<std::pair<const Component*, Ref<Component>>> components_;
};

}  // namespace

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  if (!original) {
    Log::Error("Instantiate: the original object is null or destroyed");
    return nullptr;
  }
  // Declared first so that it is destroyed last: the copy's components wake only after CopyFields
  // has run and the cloner is gone.
  World::ConstructionBatch batch;
  TreeCloner cloner;
  Ref<GameObject> copy = cloner.Clone(*original, parent);
  cloner.CopyFields();
  return copy.get();
}

}  // namespace engine
