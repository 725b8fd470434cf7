#pragma once
// A binding that passes its expression's value to a member: a registered
// assignment target ("text", "active", ...), or "Component.member" of a
// component on the object ("Image.color" calls the method color, else sets
// the property or field color, else calls SetColor). A method whose first
// parameter is the scene object (or a component) gets the object first;
// with more than one value parameter the value must be a list of the
// arguments. A null argument skips the call, so the member keeps its state.
#include <vector>

#include "binding/assignment.h"

namespace Kestrav {

class AttributeAssignment final : public Assignment {
 public:
  ENGINE_REFLECTED(AttributeAssignment)
  bool AttachViewModel() override;
  void UpdateAssignment() override;

 private:
  void FindMember();
  std::vector<engine::Value> Arguments(const engine::Value& value) const;
  bool ConvertArguments(std::vector<engine::Value>& arguments) const;

  engine::Ref<engine::Object> target;  // the receiver; none for an assignment target
  bool hasTarget = false;
  const engine::MethodInfo* method = nullptr;
  const engine::FieldInfo* property = nullptr;  // a settable member in place of a method
  std::vector<const engine::TypeInfo*> types;
  const engine::TypeInfo* targetParameter = nullptr;
  bool isMultipleParameters = false;
};

}  // namespace Kestrav
