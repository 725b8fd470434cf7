/*
 * Keeps one process-wide input state that the Set calls write and the getters read. Events change
 * it at once, and BeginFrame then retires what lasts a single frame: down and up flags, touch
 * deltas, finished touches. It must therefore run before the new frame's events, or it would wipe
 * them unseen. Nothing here locks, so feeding and reading belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Flags {
  bool held = false, down = false, up = false;
};

struct State {
  Vec2 mouse;
  std::array<Flags, Input::kMouseButtons> buttons{};
  std::array<Flags, size_t(KeyCode::Count)> keys{};
  std::vector<Touch> touches;
  std::vector<Touch> endsNextFrame;  // touches that ended in the frame they began
  bool touchSupported = false;
};

State& state() {
  static State s;
  return s;
}

// Sets the edge flags only on a real change, so a repeated down event raises no second Down.
// Pressed and released within one frame, a key reads down and up but not held.
void Press(Flags& f, bool down) {
  if (down && !f.held) f.down = true;
  if (!down && f.held) f.up = true;
  f.held = down;
}

Touch* FindTouch(int fingerId) {
  for (Touch& t : state().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Tested before each indexing of the button array, so a number outside 0 to 2 reads as not
// pressed.
bool ValidButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

}  // namespace

Vec3 Input::mousePosition() { return Vec3(state().mouse); }
bool Input::GetMouseButton(int b) { return ValidButton(b) && state().buttons[b].held; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && state().buttons[b].down; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && state().buttons[b].up; }

int Input::touchCount() { return int(state().touches.size()); }

Touch Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
               std::to_string(touchCount()) + " touches)");
    return {};
  }
  return state().touches[index];
}

bool Input::touchSupported() { return state().touchSupported; }
void Input::SetTouchSupported(bool supported) { state().touchSupported = supported; }

bool Input::GetKey(KeyCode k) { return state().keys[size_t(k)].held; }
bool Input::GetKeyDown(KeyCode k) { return state().keys[size_t(k)].down; }
bool Input::GetKeyUp(KeyCode k) { return state().keys[size_t(k)].up; }

void Input::BeginFrame() {
  State& s = state();
  for (Flags& f : s.buttons) f.down = f.up = false;
  for (Flags& f : s.keys) f.down = f.up = false;
  // Finished touches go before the deferred ends are applied below; the other way round, those
  // ends would be erased before a frame could see them. The erase keeps the order, so index 0
  // stays the oldest.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : s.touches) {
    t.deltaPosition = {};
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) t.phase = TouchPhase::Stationary;
  }
  for (const Touch& ended : s.endsNextFrame)
    if (Touch* t = FindTouch(ended.fingerId)) {
      // A tap that began at (10, 10) and ended at (14, 10) in one frame shows its delta of (4, 0)
      // here, along with the end.
      t->deltaPosition = ended.position - t->position;
      t->position = ended.position;
      t->phase = ended.phase;
    }
  s.endsNextFrame.clear();
}

void Input::SetMousePosition(Vec2 screen) { state().mouse = screen; }

void Input::SetMouseButton(int button, bool down) {
  if (ValidButton(button)) Press(state().buttons[button], down);
}

void Input::SetTouch(int fingerId, TouchPhase phase, Vec2 screen) {
  State& s = state();
  Touch* t = FindTouch(fingerId);
  switch (phase) {
    case TouchPhase::Began:
      if (t) {  // a lost end: the finger is down again
        t->position = screen;
        t->phase = TouchPhase::Began;
        return;
      }
      s.touches.push_back({fingerId, screen, {}, TouchPhase::Began});
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!t) return;
      // Adds up over the frame: moves from x 0 to 3 and then to 5 give 3 + 2 = 5.
      t->deltaPosition += screen - t->position;
      t->position = screen;
      // A touch that moves in its first frame still reads as Began.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!t) return;
      if (t->phase == TouchPhase::Began) {
        s.endsNextFrame.push_back({fingerId, screen, {}, phase});
        return;
      }
      t->deltaPosition += screen - t->position;
      t->position = screen;
      t->phase = phase;
      return;
  }
}

void Input::SetKey(KeyCode key, bool down) {
  // None is never stored, so asking for it reads false.
  if (key != KeyCode::None && key != KeyCode::Count) Press(state().keys[size_t(key)], down);
}

void Input::Reset() {
  // Touch support describes the device, so it outlives the reset.
  bool supported = state().touchSupported;
  state() = State{};
  state().touchSupported = supported;
}

}  // namespace engine
