/*
 * Keeps one clone of a template object for each element of the list its script yields. Attaching
 * switches the template off and makes sure it has a scope. Each update then rewrites the clones at
 * hand, makes the missing ones and destroys the surplus, so that _viewForList[i] stays the scope
 * of element i.
 */
#include "binding/foreach_assignment.h"

#include "binding/view_model.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace Kestrav {

using engine::Value;

bool ForeachAssignment::AttachViewModel() {
  gameObject()->SetActive(false);
  if (!gameObject()->GetComponent<ViewModel>()) gameObject()->AddComponent<ViewModel>();
  return Assignment::AttachViewModel();
}

ViewModel* ForeachAssignment::MakeClone() {
  engine::GameObject* clone = engine::Instantiate(gameObject(), gameObject()->parent());
  if (!clone) return nullptr;
  // The clone is a list element, not another list.
  for (Assignment* a : clone->GetComponents<Assignment>()) engine::World::DestroyImmediate(a);
  ViewModel* scope = clone->GetComponent<ViewModel>();
  if (!scope) scope = clone->AddComponent<ViewModel>();
  _viewForList.emplace_back(scope);
  return scope;
}

void ForeachAssignment::UpdateAssignment() {
  if (!TakeDirty()) return;
  Value value = Eval();
  if (value.IsNull()) return;
  if (!value.Is(engine::ValueKind::List)) throw EvalError("OP for source '" + script + "' is not a list!");
  const engine::List elements = *value.AsList();  // updates below may change the list itself
  // Entries whose scope is gone are dropped first, so later clones move down and are rewritten
  // below: if the second of three is gone, the third becomes element 1.
  std::erase_if(_viewForList, [](const engine::Ref<ViewModel>& scope) { return !scope; });
  for (size_t i = 0; i < elements.size(); ++i) {
    const bool isNew = i >= _viewForList.size();
    ViewModel* scope = isNew ? MakeClone() : _viewForList[i].get();
    if (!scope) return;
    scope->Set(index, Value(int32_t(i)));
    scope->Set(item, elements[i]);
    scope->SetDirty(item);  // refreshed even when the element is the same object
    if (isNew) scope->gameObject()->SetActive(true);  // wakes: registers and scans against item and index
  }
  // The objects are destroyed before the resize drops the references to them: with 5 scopes and 3
  // elements, those at 3 and 4 go.
  for (size_t i = elements.size(); i < _viewForList.size(); ++i)
    if (_viewForList[i]) engine::World::Destroy(_viewForList[i]->gameObject());
  if (_viewForList.size() > elements.size()) _viewForList.resize(elements.size());
}

}  // namespace Kestrav
