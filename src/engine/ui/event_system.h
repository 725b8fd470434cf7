#pragma once
// Turns this frame's pointer input into UI events and answers "is this
// pointer over a UI element". Touches are used when the device has any this
// frame, else the mouse (the platform also reports a touch as a mouse, and
// one press must not count twice).
//
// One pointer, press to release:
//   down      the top raycast target under it is hit; the nearest object up
//             its parent chain with a down (or click) handler gets
//             OnPointerDown; the nearest with a drag handler is remembered
//   move      once it is dragThreshold pixels from the press, the drag
//             handler gets OnBeginDrag, then OnDrag on every move; a
//             dragged press no longer clicks
//   up        the pressed object gets OnPointerUp; if it was not dragged
//             and the click handler under the pointer is the pressed one,
//             it gets OnPointerClick; a drag ends with OnEndDrag
//   cancel    (a touch cancelled by the system) up without click
// Mouse hover sends enter/exit to the nearest enter/exit handler under it;
// a finger enters at its press and leaves at its release.
#include "engine/core/math.h"

namespace engine {

class GameObject;

class EventSystem {
 public:
  // Runs once per frame, after Input has this frame's events.
  static void Process();
  // Over a raycast target of an enabled canvas: the mouse for -1 (the
  // default), else the touch with that finger id (false when there is none).
  static bool IsPointerOverGameObject(int pointerId = -1);
  // The object of the top-most raycast target at a screen point, or null.
  static GameObject* RaycastTop(Vec2 screen);

  static float dragThreshold();  // pixels; 10 on a 160-dpi screen
  // Forgets presses in progress (tests, a new session).
  static void Reset();
};

}  // namespace engine
