/*
 * Builds a small text console out of scene objects and feeds it from the keyboard. Create makes a
 * kept root with the component on it and a child panel holding the label. Update handles the
 * toggle key and passes the other keys to Type, which edits line_ or runs it. Refresh then
 * rebuilds the whole label from output_ and line_, so those two strings are the only text state.
 */
#include "shell/debug_console_overlay.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/debug_console.h"

namespace hexpop {

namespace {

using engine::KeyCode;

constexpr const char* kObjectName = "[DebugConsole]";

// Anchors the rectangle to a fraction of its parent; with a zero sizeDelta it fills exactly that
// area, so callers set an inset afterwards.
engine::RectTransform* Stretch(engine::GameObject* o, engine::Vec2 min, engine::Vec2 max) {
  auto* rt = o->AddComponent<engine::RectTransform>();
  rt->anchorMin = min;
  rt->anchorMax = max;
  rt->sizeDelta = {0, 0};
  return rt;
}

// The character a key types, 0 for none.
char Typed(KeyCode key) {
  // Letters and digits are computed as offsets, which needs both ranges to be contiguous in
  // KeyCode. Letters always come out in lower case.
  if (key >= KeyCode::A && key <= KeyCode::Z) return char('a' + (int(key) - int(KeyCode::A)));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9) return char('0' + (int(key) - int(KeyCode::Alpha0)));
  if (key == KeyCode::Space) return ' ';
  if (key == KeyCode::Minus) return '-';
  return 0;
}

}  // namespace

void DebugConsoleOverlay::Create() {
  // The object survives scene loads, so a second call finds it and adds nothing.
  if (engine::GameObject::FindInScenes(kObjectName)) return;
  engine::GameObject* root = engine::GameObject::Create(kObjectName);
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 1000;
  root->AddComponent<engine::RectTransform>();
  auto* overlay = root->AddComponent<DebugConsoleOverlay>();
  engine::GameObject* panel = engine::GameObject::Create("Panel", root);
  // From 62 % of the height to the top: the panel covers the upper 38 % of the screen.
  Stretch(panel, {0, 0.62f}, {1, 1});
  panel->AddComponent<engine::Image>()->color = {0.04f, 0.03f, 0.1f, 0.88f};
  engine::GameObject* label = engine::GameObject::Create("Text", panel);
  engine::RectTransform* rt = Stretch(label, {0, 0}, {1, 1});
  // Under stretched anchors a negative size shrinks: the text area is 48 units narrower and lower
  // than the panel.
  rt->sizeDelta = {-48, -48};
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 36;
  text->color = {0.85f, 1, 0.85f, 1};
  text->alignment = engine::TextAnchor::LowerLeft;
  text->raycastTarget = false;
  overlay->panel_ = panel;
  overlay->text_ = text;
  // Comes after the two references are set, since it hides the panel and fills the label through
  // them.
  overlay->SetShown(false);
}

void DebugConsoleOverlay::Update() {
  // Returns at once, so other keys pressed in the same frame as the toggle are not typed.
  if (engine::Input::GetKeyDown(KeyCode::BackQuote)) return SetShown(!shown_);
  if (shown_) Type();
}

void DebugConsoleOverlay::Type() {
  bool changed = false;
  // Keys that go down in the same frame are taken in enum order, not in the order they were
  // pressed.
  for (int k = int(KeyCode::A); k < int(KeyCode::Count); ++k) {
    if (!engine::Input::GetKeyDown(KeyCode(k))) continue;
    if (char c = Typed(KeyCode(k))) {
      line_ += c;
      changed = true;
    } else if (KeyCode(k) == KeyCode::Backspace && !line_.empty()) {
      line_.pop_back();
      changed = true;
    } else if (KeyCode(k) == KeyCode::Return) {
      // Replaces the previous answer, so only the last command and its result stay on screen.
      output_ = "> " + line_ + "\n" + services::DebugConsole::Run(line_);
      line_.clear();
      changed = true;
    }
  }
  if (changed) Refresh();
}

void DebugConsoleOverlay::SetShown(bool shown) {
  shown_ = shown;
  // Only the panel is switched off. The root with this component stays active, so Update still
  // sees the key that shows it again; a half-typed line is kept too.
  if (panel_) panel_->SetActive(shown);
  Refresh();
}

void DebugConsoleOverlay::Refresh() {
  if (text_) text_->SetText(output_ + "\n> " + line_ + "_");
}

void ReflectDebugConsoleOverlay(engine::Registry& r) {
  r.Class<DebugConsoleOverlay>("DebugConsoleOverlay", engine::Assembly::Game)
      .Base<engine::Component>()
      .Property("shown", &DebugConsoleOverlay::shown)
      .Property("line", &DebugConsoleOverlay::line);
}

}  // namespace hexpop
