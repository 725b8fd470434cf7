#pragma once
// Where the frame loop gets real time from: the wall clock when playing, a
// simulated fixed-step clock in tests and in the headless simulator, so that
// minutes of game time run in milliseconds and always give the same result.
#include <chrono>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made, read once at the start of each frame.
  // A simulated clock moves on by its step at each call.
  virtual double BeginFrame() = 0;
  // Seconds since the clock was made, without moving a simulated clock.
  virtual double Now() const = 0;
  // Lets `seconds` of this clock pass (the frame loop's pacing); a
  // simulated clock only moves by frames, so there it returns at once.
  virtual void Sleep(double seconds) = 0;
};

class WallClock final : public Clock {
 public:
  WallClock() : start_(std::chrono::steady_clock::now()) {}
  double BeginFrame() override { return Now(); }
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void Sleep(double seconds) override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// Every frame lasts exactly `step` seconds; tests may also add time by hand
// (Advance) to model a long frame or a stall. The first frame reads 0.
class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double step = 1.0 / 60.0) : step_(step) {}
  double BeginFrame() override {
    if (started_) now_ += step_;
    started_ = true;
    return now_;
  }
  double Now() const override { return now_; }
  void Sleep(double) override {}
  void Advance(double seconds) { now_ += seconds; }
  double step() const { return step_; }
  void SetStep(double step) { step_ = step; }

 private:
  double step_;
  double now_ = 0;
  bool started_ = false;
};

}  // namespace engine
