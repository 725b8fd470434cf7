/*
 * Finds the UI object under each pointer and sends it press, drag, click and hover events. Process
 * lays out the canvases, then feeds touches or the mouse through Press, Move and Release, which
 * share one PointerState per pointer id. Handlers are chosen at the press and kept until the
 * release, so a drag goes on reaching its object after the pointer has left it. Mouse hovering is
 * tracked apart from presses, in State::hovered.
 */
#include "engine/ui/event_system.h"

#include <map>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/ui_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine {
namespace {

struct PointerState {
  PointerEventData data;
  Ref<GameObject> clickHandler;
  Ref<GameObject> dragHandler;
  Ref<GameObject> entered;  // a touch's enter/exit handler, entered at the press
  bool eligibleForClick = true;
};

struct State {
  // Keyed by finger id, with -1 for the mouse; an entry exists from press to release.
  std::map<int, PointerState> pointers;
  Ref<GameObject> hovered;  // the mouse's enter/exit handler
};

State& state() {
  static State s;
  return s;
}

template <class Handler>
GameObject* HandlerUp(GameObject* o) {
  // The search starts at the object itself and skips disabled handlers, so an enabled one further
  // up can take the event. A null start gives null.
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// Calls `f` on every enabled component of `o` that is a Handler. Components
// are collected first: a handler may add or destroy components.
template <class Handler, class F>
void Send(GameObject* o, F&& f) {
  if (!o) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components())
    if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
  for (const Ref<Component>& c : targets)
    if (c) f(*dynamic_cast<Handler*>(c.get()));
}

void LayoutCanvases() {
  for (Canvas* c : Canvas::Enabled()) c->Layout();
}

// The walk follows drawing order and each match overwrites the last, so the result is the graphic
// drawn on top. A graphic needs no handler to be hit, and so it covers what lies beneath it.
GameObject* HitIn(Canvas& canvas, Vec2 screen) {
  Vec2 p = canvas.ScreenToCanvas(screen);
  GameObject* hit = nullptr;
  auto visit = [&](GameObject& o, const ui_detail::UiWalkState& s) {
    if (!s.blocksRaycasts || (s.clip && !s.clip->Contains(p))) return;
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled() || !g->raycastTarget) continue;
      if (RectTransform* rt = g->rectTransform(); rt && rt->Contains(p)) hit = &o;
    }
  };
  ui_detail::WalkUi(*canvas.gameObject(), {}, visit);
  return hit;
}

GameObject* Raycast(Vec2 screen) {
  std::vector<Canvas*> canvases = Canvas::Enabled();
  // Enabled() lists canvases in drawing order, so the search runs backwards to try the front one
  // first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = HitIn(**it, screen)) return hit;
  return nullptr;
}

void Press(int id, Vec2 pos) {
  PointerState p;
  p.data.pointerId = id;
  p.data.position = p.data.pressPosition = pos;
  GameObject* hit = Raycast(pos);
  GameObject* press = HandlerUp<IPointerDownHandler>(hit);
  p.clickHandler = HandlerUp<IPointerClickHandler>(hit);
  // An object with a click handler but no down handler, such as a Dropdown, still counts as the
  // pressed one.
  if (!press) press = p.clickHandler.get();
  p.data.pressed = press;
  p.dragHandler = HandlerUp<IDragHandler>(hit);
  // A finger hovers only while it is down: it enters at the press and leaves at the release.
  if (id != -1) {
    p.entered = HandlerUp<IPointerEnterHandler>(hit);
    Send<IPointerEnterHandler>(p.entered.get(), [&](auto& h) { h.OnPointerEnter(p.data); });
  }
  state().pointers[id] = p;
  // Handlers may destroy objects at once: only handles are used after a call.
  Send<IPointerDownHandler>(p.data.pressed.get(), [&](auto& h) { h.OnPointerDown(p.data); });
}

void Move(int id, Vec2 pos) {
  auto it = state().pointers.find(id);
  // A pointer without a recorded press is ignored, for example one still held after Reset.
  if (it == state().pointers.end()) return;
  PointerState& p = it->second;
  // Measured from the last handled position, while the drag test below measures from the press.
  p.data.delta = pos - p.data.position;
  p.data.position = pos;
  if (!p.data.dragging && p.dragHandler &&
      Vec2::Distance(pos, p.data.pressPosition) >= EventSystem::dragThreshold()) {
    p.data.dragging = true;
    // Final for this press: moving back to the starting point does not make it a click again.
    p.eligibleForClick = false;
    PointerEventData begin = p.data;
    Send<IDragHandler>(p.dragHandler.get(), [&](auto& h) { h.OnBeginDrag(begin); });
  }
  if (p.data.dragging && p.data.delta.SqrLength() > 0) {
    PointerEventData drag = p.data;
    Send<IDragHandler>(p.dragHandler.get(), [&](auto& h) { h.OnDrag(drag); });
  }
}

void Release(int id, Vec2 pos, bool mayClick) {
  auto it = state().pointers.find(id);
  if (it == state().pointers.end()) return;
  PointerState p = it->second;
  // The entry is removed before any handler runs; the events below use the local copy.
  state().pointers.erase(it);
  p.data.delta = pos - p.data.position;
  p.data.position = pos;
  // Decided before any handler runs (a handler may destroy what is under the pointer).
  bool clicks = mayClick && p.eligibleForClick && p.clickHandler &&
                HandlerUp<IPointerClickHandler>(Raycast(pos)) == p.clickHandler.get();
  // Up comes before click, so a Button has already dropped its pressed state when onClick runs.
  Send<IPointerUpHandler>(p.data.pressed.get(), [&](auto& h) { h.OnPointerUp(p.data); });
  if (clicks) Send<IPointerClickHandler>(p.clickHandler.get(), [&](auto& h) { h.OnPointerClick(p.data); });
  if (p.data.dragging) Send<IDragHandler>(p.dragHandler.get(), [&](auto& h) { h.OnEndDrag(p.data); });
  // The mouse is left out because Hover sends its exits.
  if (id != -1) Send<IPointerExitHandler>(p.entered.get(), [&](auto& h) { h.OnPointerExit(p.data); });
}

void Hover(Vec2 pos) {
  // Handles, because the exit handler may destroy the object about to be entered; the test before
  // the enter event then fails.
  Ref<GameObject> now = HandlerUp<IPointerEnterHandler>(Raycast(pos));
  Ref<GameObject> before = state().hovered;
  // Moving between children of the same handler changes nothing, so no exit and enter pair is
  // sent.
  if (now == before) return;
  PointerEventData e;
  e.position = pos;
  if (before) Send<IPointerExitHandler>(before.get(), [&](auto& h) { h.OnPointerExit(e); });
  state().hovered = now;
  if (now) Send<IPointerEnterHandler>(now.get(), [&](auto& h) { h.OnPointerEnter(e); });
}

void ProcessTouches() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    switch (t.phase) {
      case TouchPhase::Began: Press(t.fingerId, t.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Move(t.fingerId, t.position); break;
      case TouchPhase::Ended:
        // Moved first, so a last jump beyond the threshold counts as a drag and not as a click.
        Move(t.fingerId, t.position);
        Release(t.fingerId, t.position, true);
        break;
      case TouchPhase::Canceled: Release(t.fingerId, t.position, false); break;
    }
  }
}

void ProcessMouse() {
  Vec2 pos = Input::mousePosition().xy();
  // Hovering goes first so that enter arrives before down. A press and release within one frame
  // still run in order through the three tests below.
  Hover(pos);
  if (Input::GetMouseButtonDown(0)) Press(-1, pos);
  if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) Move(-1, pos);
  if (Input::GetMouseButtonUp(0)) Release(-1, pos, true);
}

}  // namespace

void EventSystem::Process() {
  // Hit tests read the laid-out rectangles, so layout must come first; the two queries below do
  // the same.
  LayoutCanvases();
  if (Input::touchCount() > 0)
    ProcessTouches();
  else
    ProcessMouse();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  LayoutCanvases();
  if (pointerId == -1) return Raycast(Input::mousePosition().xy()) != nullptr;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
  }
  return false;
}

GameObject* EventSystem::RaycastTop(Vec2 screen) {
  LayoutCanvases();
  return Raycast(screen);
}

// Scales with pixel density to keep the physical distance alike: 320 dpi gives 20 pixels.
float EventSystem::dragThreshold() { return 10 * Screen::dpi() / 160; }

// Forgets the hovered object too, without sending up or exit events, so the next Hover enters
// whatever handler is under the mouse afresh.
void EventSystem::Reset() { state() = State{}; }

}  // namespace engine
