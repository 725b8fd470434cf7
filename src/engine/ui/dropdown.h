#pragma once
// A drop-down list: a click opens the list of `options` below it, or above
// it when the screen has no room below (a child "Dropdown List" made on the
// spot, one button per option); clicking an
// option closes the list, shows it in `captionText` and, when the index
// changed, raises onValueChanged with the new index (an int). A second
// click on the drop-down closes the list unchanged.
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace engine {

class GameObject;
class Text;

class Dropdown : public Component, public IPointerClickHandler {
 public:
  ENGINE_REFLECTED(Dropdown)

  std::vector<std::string> options;
  Ref<Text> captionText;
  float itemHeight = 90;
  UIEvent onValueChanged{this};

  int value() const { return value_; }
  // Clamps to the options; raises onValueChanged when the index changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void RefreshShownValue();

  bool isExpanded() const;
  void Show();
  void Hide();

  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  int Clamped(int value) const;

  int value_ = 0;
  Ref<GameObject> list_;
};

void ReflectDropdown(Registry& r);

}  // namespace engine
