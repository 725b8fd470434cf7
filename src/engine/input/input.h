#pragma once
// Pointer, touch and key state of the current frame. Positions are screen
// pixels with the origin at the bottom-left, y up (as the camera's screen
// coordinates). The platform backend feeds events between frames; the script
// driver and tests feed the same calls, so game code cannot tell them apart.
//
// A frame's flags: "Down"/"Up" are true only in the frame the event arrived;
// "held" spans the frames in between. A touch that begins and ends before one
// frame starts is seen as Began in that frame and Ended in the next, so no
// touch goes unseen.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Canceled;
};

class Input {
 public:
  static constexpr int kMouseButtons = 3;  // left, right, middle

  static Vec3 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static int touchCount();
  // The touch at `index` (0 is the oldest finger down); a canceled default
  // touch, logged, when there is none.
  static Touch GetTouch(int index);
  // Whether the device reports touches (a phone; the desktop with a touch screen).
  static bool touchSupported();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Feeding. BeginFrame comes first in every frame, before that frame's events.
  static void BeginFrame();
  static void SetMousePosition(Vec2 screen);
  static void SetMouseButton(int button, bool down);
  static void SetTouch(int fingerId, TouchPhase phase, Vec2 screen);
  static void SetKey(KeyCode key, bool down);
  static void SetTouchSupported(bool supported);
  // Forgets everything (tests, a new session).
  static void Reset();
};

}  // namespace engine
