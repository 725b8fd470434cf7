// 10,000 tasks suspended on delays, all resumed by one scheduler tick: the
// cost per resumed task (target: at most 1 µs). Each resumed task runs to its
// end, so the figure includes finishing the task and freeing its frame.
#include <benchmark/benchmark.h>

#include "engine/tasks/delay.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/time/clock.h"
#include "engine/time/time_keeper.h"

namespace {

using namespace engine;

int resumed = 0;

Task<void> WaitABit() {
  co_await Delay(0.05);
  ++resumed;
}

void BM_ResumeDelayedTasks(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SimulatedClock clock(0.1);
  TimeKeeper keeper(clock);
  keeper.BeginFrame();
  resumed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < count; ++i) WaitABit();
    const Time& next = keeper.BeginFrame();
    state.ResumeTiming();
    Scheduler::Get().Tick(next);
  }
  if (resumed != count * static_cast<int>(state.iterations())) state.SkipWithError("not every task resumed");
  state.counters["per_task"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Scheduler::Get().Reset();
}

BENCHMARK(BM_ResumeDelayedTasks)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
