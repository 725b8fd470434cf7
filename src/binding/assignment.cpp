/*
 * Ties a parsed script to the variables it reads and keeps the dirty flag that lets an update do
 * its work. The link runs both ways: the expression holds each variable, and a variable that is
 * read has this binding registered with it, so detaching undoes both sides.
 */
#include "binding/assignment.h"

#include "binding/context_log.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace Kestrav {

ViewModel* Assignment::viewModel() {
  if (!_viewModel) _viewModel = ViewModel::FindViewModelInParent(gameObject());
  return _viewModel.get();
}

void Assignment::SetAssignment(std::string name, std::string argument) {
  attrName = std::move(name);
  script = std::move(argument);
  AttachViewModel();
}

// Names the script assigns do not count, because AttachViewModel does not register the binding
// with them. A script without names gives true.
bool Assignment::ReadsNoVariable() const {
  bool reads = false;
  _expression.ForEachConnected([&](const std::string& name, ExpressionVariable&) {
    reads = reads || !_expression.IsAssigned(name);
  });
  return !reads;
}

bool Assignment::TakeDirty() {
  if (!_dirty) return false;
  _dirty = false;
  return true;
}

bool Assignment::AttachViewModel() {
  try {
    _expression.Parser(script);
  } catch (const ParseError& e) {
    LogWithContext(engine::LogLevel::Error, "Parser Expression error \"" + script + "\"", gameObject());
    engine::Log::Exception(e);
    return false;
  }
  ViewModel* scope = viewModel();
  if (!scope) return false;
  for (const std::string& name : _expression.variableList()) {
    std::shared_ptr<MvvmVariable> variable = scope->GetVariableInParent(name);
    _expression.ConnectVariable(name, variable);
    // Registering with a variable the script writes would let the binding's own write make it
    // dirty again.
    if (!_expression.IsAssigned(name)) variable->AttachAssignment(this);
  }
  SetDirty();
  return true;
}

void Assignment::DetachViewModel() {
  // Has to come before DisconnectAll, which drops the connections this loop walks.
  _expression.ForEachConnected([&](const std::string& name, ExpressionVariable& v) {
    if (!_expression.IsAssigned(name)) static_cast<MvvmVariable&>(v).DetachAssignment(this);
  });
  _expression.DisconnectAll();
  SetDirty();
}

void Assignment::ClearVariable(MvvmVariable* variable) {
  // A variable already replaced under its name is ignored, so a late call cannot disconnect its
  // successor.
  if (_expression.ConnectedVariable(variable->name()) != variable) return;
  _expression.DisconnectVariable(variable->name());
  SetDirty();
}

void Assignment::Reset(MvvmVariable* variable) {
  if (_expression.ConnectedVariable(variable->name()) != variable) return;
  ViewModel* scope = viewModel();
  if (!scope) return;
  std::shared_ptr<MvvmVariable> now = scope->GetVariableInParent(variable->name());
  // The name still resolves to the same variable, so the binding is not re-run for nothing.
  if (now.get() == variable) return;
  variable->DetachAssignment(this);
  now->AttachAssignment(this);
  _expression.ConnectVariable(variable->name(), now);
  SetDirty();
}

}  // namespace Kestrav
