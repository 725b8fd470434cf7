#pragma once
// A UI text: UTF-8, laid out in the rectangle with `alignment`, wrapped at
// the rectangle's width when `wrap` is set (else lines run over), "\n" for
// line breaks. fontSize is the em size in canvas units.
#include <string>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  ENGINE_REFLECTED(Text)

  std::string text;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;

  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }

  void Render(UiDrawContext& context) override;

 private:
  TextLayoutCache layout_;
};

void ReflectText(Registry& r);

}  // namespace engine
