#pragma once
// The screen as the engine reports it: size in pixels, the safe area, full
// screen and the sleep setting. The display backend keeps the size current (a
// window resize is a screen change); the rest is asked of the platform
// through handlers the backend installs, and only recorded without one.
#include <functional>

#include "engine/render/rect.h"

namespace engine {

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
 public:
  static int width();
  static int height();
  // The part of the screen free of notches and system bars, in pixels with
  // the origin at the bottom-left. The whole screen unless one was set.
  static Rect safeArea();
  static float dpi();

  static bool fullScreen();
  static void SetFullScreen(bool fullScreen);
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);

  // Platform side: the display reports its size; tests may set a safe area
  // (a phone's notch); an empty rectangle makes the whole screen safe again.
  static void SetSize(int width, int height);
  static void SetSafeArea(Rect area);
  // Increments on every size or safe-area change.
  static int changeCount();

  struct Handlers {
    std::function<void(bool)> setFullScreen;
    std::function<void(bool keepAwake)> setKeepAwake;
  };
  static void SetHandlers(Handlers handlers);
};

}  // namespace engine
