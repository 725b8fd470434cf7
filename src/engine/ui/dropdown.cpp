/*
 * Keeps a selected index into options and builds a temporary list of buttons to change it. Show
 * creates the list as a child and keeps a handle in list_, which also serves as the open flag;
 * Hide destroys it. An item's click closes the list and goes through SetValue, the path that
 * raises the event.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Whether a list `height` canvas units high fits under the rectangle on its canvas.
bool RoomBelow(const RectTransform& rt, float height) {
  const GameObject* o = rt.gameObject();
  auto* canvas = o->GetComponentInParent<Canvas>();
  // Without a canvas there is no edge to test, so the list opens downwards.
  if (!canvas) return true;
  Vec3 corners[4];
  rt.GetWorldCorners(corners);
  Rect screen = ui_detail::WorldBounds(canvas->rectTransform());
  // Canvas y points up. On a canvas 1920 high the bottom is -960, so a corner at -800 with a
  // 270-unit list reaches -1070 and does not fit.
  return corners[0].y - height >= screen.y;
}

}  // namespace

// The empty case is separate because std::clamp needs its upper bound, here -1, not to be below
// the lower one.
int Dropdown::Clamped(int v) const { return options.empty() ? 0 : std::clamp(v, 0, int(options.size()) - 1); }

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = Clamped(v);
  RefreshShownValue();
}

void Dropdown::SetValue(int v) {
  int before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping: with three options and value 2, asking for 9 stays at 2 and raises
  // nothing.
  if (value_ != before) onValueChanged.Invoke(Value(value_));
}

void Dropdown::RefreshShownValue() {
  // Clamped again because options is public and may have shrunk since the value was set.
  if (captionText) captionText->text = options.empty() ? std::string() : options[size_t(Clamped(value_))];
}

bool Dropdown::isExpanded() const { return bool(list_); }

void Dropdown::Start() { RefreshShownValue(); }
void Dropdown::OnDisable() { Hide(); }

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (isExpanded())
    Hide();
  else
    Show();
}

// The items are a snapshot of options; later changes to them appear at the next opening.
void Dropdown::Show() {
  if (isExpanded() || options.empty()) return;
  auto* self = gameObject()->GetComponent<RectTransform>();
  float width = self ? self->size().x : 400;
  GameObject* list = GameObject::Create("Dropdown List", gameObject());
  list_ = list;
  auto* lr = list->AddComponent<RectTransform>();
  float height = itemHeight * float(options.size());
  // Below the drop-down, or above it when the screen has no room below.
  bool above = self && !RoomBelow(*self, height);
  // Anchor and pivot take opposite edges: below, the list's top sits on the drop-down's bottom
  // edge; above, its bottom sits on the top edge.
  lr->anchorMin = lr->anchorMax = {0.5f, above ? 1.f : 0.f};
  lr->pivot = {0.5f, above ? 0.f : 1.f};
  lr->sizeDelta = {width, height};
  lr->SetAnchoredPosition({});
  list->AddComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1};
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], list);
    auto* ir = item->AddComponent<RectTransform>();
    ir->anchorMin = {0, 1};
    ir->anchorMax = {1, 1};
    ir->pivot = {0.5f, 1};
    ir->sizeDelta = {0, itemHeight};
    // Items hang from the list's top edge: at height 90, item 2 starts at -180.
    ir->SetAnchoredPosition({0, -itemHeight * float(i)});
    item->AddComponent<Image>()->color = int(i) == value_ ? Color{0.8f, 0.87f, 1, 1} : Color{1, 1, 1, 1};
    // A handle instead of this, so the listener can tell when the drop-down is gone.
    Ref<Dropdown> owner(this);
    item->AddComponent<Button>()->onClick.AddListener([owner, i](const Value&) {
      if (!owner) return;
      // Closed first, so onValueChanged listeners find the list already shut.
      owner->Hide();
      owner->SetValue(int(i));
    });
    GameObject* label = GameObject::Create("Text", item);
    auto* tr = label->AddComponent<RectTransform>();
    tr->anchorMin = {0, 0};
    tr->anchorMax = {1, 1};
    tr->sizeDelta = {-40, 0};
    auto* text = label->AddComponent<Text>();
    text->text = options[i];
    text->alignment = TextAnchor::MiddleLeft;
    text->color = Color::Black();
    text->raycastTarget = false;
  }
}

void Dropdown::Hide() {
  if (list_) World::Destroy(list_.get());
  // Cleared at once, so isExpanded is false whenever the destruction takes effect.
  list_ = nullptr;
}

void ReflectDropdown(Registry& r) {
  auto b = r.Class<Dropdown>("Dropdown", Assembly::Engine).Base<Component>();
  b.Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Field("options", &Dropdown::options)
      .Field("captionText", &Dropdown::captionText)
      .Field("itemHeight", &Dropdown::itemHeight)
      .Property("value", &Dropdown::value, &Dropdown::SetValue)
      .Method("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify, {"value"})
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide);
  EventProperty(b, "onValueChanged", &Dropdown::onValueChanged);
}

}  // namespace engine
