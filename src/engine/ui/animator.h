#pragma once
// Float parameters that drive properties: SetFloat("fill", 0.5) stores the
// parameter, and every binding of that parameter writes it, each frame, to
// a property of a component on this object or a child:
//   "bindings": [{"parameter": "fill", "path": "Bar", "component": "Image", "property": "fillAmount"}]
// ("path" empty or left out: this object). A binding whose target is
// missing is logged once and skipped.
#include <map>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public Component {
 public:
  ENGINE_REFLECTED(Animator)

  void SetFloat(std::string name, float value);
  // 0 for a parameter never set.
  float GetFloat(std::string name) const;
  bool HasParameter(const std::string& name) const { return parameters_.count(name) > 0; }

  Value bindings() const { return bindings_; }
  void SetBindings(const Value& bindings);

 protected:
  void LateUpdate() override;

 private:
  void Apply(size_t index, const Value& binding);

  std::map<std::string, float, std::less<>> parameters_;
  Value bindings_ = Value::NewList();
  std::vector<bool> warned_;
};

void ReflectAnimator(Registry& r);

}  // namespace engine
