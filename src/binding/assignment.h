#pragma once
// A binding on a scene object, made from one markup attribute with an
// {expression} value: it parses its script, connects each name to the
// variable its scope resolves, and re-runs whenever one of them changes
// (or, for events, when the event fires).
//
// Life: created dirty -> attached (live; or failed, then inert) -> dirty when
// a variable it reads changes -> updated by that variable's pass -> detached
// on a re-scan (then re-attached), on destruction, or partly when a
// variable is cleared.
#include <memory>
#include <string>

#include "binding/expression.h"
#include "engine/scene/component.h"

namespace Kestrav {

class MvvmVariable;
class ViewModel;

class Assignment : public engine::Component {
 public:
  // Also detaches a binding whose object never woke (and so gets no OnDestroy).
  ~Assignment() override { DetachViewModel(); }

  // Parses the script and attaches to its variables; false (logged) when the
  // script does not parse.
  virtual bool AttachViewModel();
  virtual void DetachViewModel();
  // The variable is going away: forget it (the name then reads null).
  virtual void ClearVariable(MvvmVariable* variable);
  // The name of `variable` may now resolve to another variable: move to it.
  virtual void Reset(MvvmVariable* variable);
  virtual void UpdateAssignment() = 0;

  // The first ViewModel on the object or its ancestors, else the global
  // one; found on first use and kept.
  ViewModel* viewModel();
  bool isVaild() const { return _expression.isVaild(); }
  // True when no variable can ever re-run this binding (a constant script).
  bool ReadsNoVariable() const;
  engine::Value Eval() { return _expression.Eval(); }
  void SetDirty() { _dirty = true; }
  void SetAssignment(std::string name, std::string argument);

  std::string attrName;
  std::string script;

 protected:
  void OnDestroy() override { DetachViewModel(); }
  // Clears the dirty flag; false when it was not set.
  bool TakeDirty();

  bool _dirty = true;
  Expression _expression;

 private:
  engine::Ref<ViewModel> _viewModel;
};

}  // namespace Kestrav
