#pragma once
// What the frame loop asks of the platform: a window and its events, or
// nothing at all. The SDL backend and the headless backend implement these
// verbs; the null backend (no window, no input, no drawing) is what the loop
// uses when none is set, so the engine core runs in tests without either.
//
// Per frame the loop calls, in order:
//   WaitForEvents     only when the backend WaitsForEvents and nothing can
//                     change the picture: blocks until an event comes or the
//                     timeout (none: no limit) has passed
//   PumpEvents        feed the frame's input; true when the user asked to quit
//   TakePauseChange   whether the app went to (true) or came back from (false)
//                     the background since the last call
//   BeginFrame        the frame's updates are about to run; its Time is
//                     CurrentTime() (time/time.h), already published
//   ... updates, tasks, tweens, late updates, end of frame ...
//   RenderAndPresent  draw the world and the UI and show them, when the
//                     picture changed; true when it did
// Init runs once before the first frame; Shutdown once after the last.
// Wake may be called from any thread: it ends a WaitForEvents early.
#include <optional>

#include "engine/time/time.h"

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;

  // False (with the reason logged) when the platform cannot start; the loop
  // then goes on with the null backend.
  virtual bool Init() = 0;
  virtual bool WaitsForEvents() const { return false; }
  virtual void WaitForEvents(std::optional<double> /*timeoutSeconds*/) {}
  virtual void Wake() {}
  virtual bool PumpEvents() = 0;
  virtual std::optional<bool> TakePauseChange() { return std::nullopt; }
  virtual void BeginFrame(const Time& /*time*/) {}
  virtual bool RenderAndPresent() = 0;
  // The display's refresh rate in frames per second; 0 when unknown.
  virtual int refreshRate() const { return 0; }
  virtual void Shutdown() = 0;
};

class NullBackend final : public Backend {
 public:
  bool Init() override { return true; }
  bool PumpEvents() override { return false; }
  bool RenderAndPresent() override { return false; }
  void Shutdown() override {}
};

}  // namespace engine
