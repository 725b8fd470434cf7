/*
 * Keeps one process-wide record of the screen, which setters update and getters read. Size and
 * safe-area updates raise a counter, so a caller can spot a change by comparing changeCount() with
 * the value it saw before. Full-screen and sleep requests are recorded first, then passed to a
 * handler if one is installed.
 */
#include "engine/platform/screen.h"

namespace engine {
namespace {

struct State {
  int width = 540, height = 960;
  Rect safeArea;  // width 0: the whole screen
  bool fullScreen = false;
  int sleepTimeout = SleepTimeout::SystemSetting;
  int changes = 0;
  Screen::Handlers handlers;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }

Rect Screen::safeArea() {
  const State& s = state();
  // Built from the current size on each call, so the fallback follows later SetSize calls.
  if (s.safeArea.width <= 0 || s.safeArea.height <= 0) return {0, 0, float(s.width), float(s.height)};
  return s.safeArea;
}

float Screen::dpi() { return 160; }

bool Screen::fullScreen() { return state().fullScreen; }

void Screen::SetFullScreen(bool fullScreen) {
  state().fullScreen = fullScreen;
  if (state().handlers.setFullScreen) state().handlers.setFullScreen(fullScreen);
}

int Screen::sleepTimeout() { return state().sleepTimeout; }

void Screen::SetSleepTimeout(int timeout) {
  state().sleepTimeout = timeout;
  if (state().handlers.setKeepAwake) state().handlers.setKeepAwake(timeout == SleepTimeout::NeverSleep);
}

void Screen::SetSize(int width, int height) {
  State& s = state();
  // A non-positive or unchanged size is ignored and leaves the counter alone.
  if (width <= 0 || height <= 0 || (width == s.width && height == s.height)) return;
  s.width = width;
  s.height = height;
  ++s.changes;
}

void Screen::SetSafeArea(Rect area) {
  state().safeArea = area;
  ++state().changes;
}

int Screen::changeCount() { return state().changes; }

void Screen::SetHandlers(Handlers handlers) { state().handlers = std::move(handlers); }

}  // namespace engine
