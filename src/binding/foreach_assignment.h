#pragma once
// Repeats its object for each element of a list. The object is the
// template: it is deactivated and given its own scope (so its list markup
// stays inert), and each clone, made under the template's parent after the
// existing children, gets a scope with `index` (an int) and `item` (the
// element). A clone's own markup attaches when it first wakes. A shorter
// list destroys the clones past its end; a null value changes nothing.
#include <string>
#include <vector>

#include "binding/assignment.h"

namespace Kestrav {

class ForeachAssignment final : public Assignment {
 public:
  ENGINE_REFLECTED(ForeachAssignment)
  bool AttachViewModel() override;
  void UpdateAssignment() override;

  std::string item = "item";
  std::string index = "index";

 private:
  ViewModel* MakeClone();

  std::vector<engine::Ref<ViewModel>> _viewForList;
};

}  // namespace Kestrav
