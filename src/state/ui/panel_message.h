#pragma once
// PanelMessage: the plain message panel, a title and a text with a confirm
// button. An empty title becomes the translation of "panel.message.title".
#include <string>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"

namespace hexpop {

class PanelMessage : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelMessage)

  std::string title;
  std::string content;

  void Show(std::string content, std::string title);
  void OnBtnConfirm();
};

void ReflectPanelMessage(engine::Registry& r);

}  // namespace hexpop
