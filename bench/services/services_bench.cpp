// The desktop services' costs on the main thread: sending analytics events
// to the SQLite event log (one transaction per frame), and a frame while the
// banner is shown and the ad overlay machinery is idle.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/loop/frame_loop.h"
#include "engine/scene/world.h"
#include "services/desktop/desktop_analytics.h"
#include "services/desktop/simulated_mediation.h"

namespace {

using namespace services;

// A temporary directory for the log's file, removed afterwards.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char pattern[] = "/tmp/hexpop-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

// Events per frame, each with the parameters a typical ad event carries;
// the frame's flush (the hand-off to the writer thread) is inside the
// timing, so the figure is the main thread's cost per event. The writer is
// waited for outside the timing, every 100 frames, so it keeps up.
void BM_AnalyticsEventToTheLog(benchmark::State& state) {
  TempDir dir;
  auto log = std::make_shared<EventLog>(dir.path / "events.sqlite");
  DesktopAnalytics analytics(log);
  const Parameter params[] = {{"scene", std::string("Lumen Ads")},
                              {"netstat", std::string("ReachableViaLocalAreaNetwork")},
                              {"free_memory", int64_t(7012)}};
  const int perFrame = int(state.range(0));
  int frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) analytics.LogEvent("InterstitialAdShowed", params);
    log->Flush();
    if (++frames % 100 == 0) {
      state.PauseTiming();
      log->Sync();
      state.ResumeTiming();
    }
  }
  log->Sync();
  state.SetItemsProcessed(state.iterations() * perFrame);
  // Seconds of the main thread per event (printed with its SI prefix).
  state.counters["per_event"] = benchmark::Counter(double(state.iterations() * perFrame),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnalyticsEventToTheLog)->Arg(1)->Arg(10);

// The same with the writer's time included: a frame's events written and
// committed before the next frame starts.
void BM_AnalyticsEventWrittenAndCommitted(benchmark::State& state) {
  TempDir dir;
  auto log = std::make_shared<EventLog>(dir.path / "events.sqlite");
  DesktopAnalytics analytics(log);
  const Parameter params[] = {{"scene", std::string("Lumen Ads")},
                              {"netstat", std::string("ReachableViaLocalAreaNetwork")},
                              {"free_memory", int64_t(7012)}};
  const int perFrame = int(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) analytics.LogEvent("InterstitialAdShowed", params);
    log->Sync();
  }
  state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_AnalyticsEventWrittenAndCommitted)->Arg(1)->Arg(10);

// One frame of a world that holds only the services' objects: the banner
// strip, the frame hook, no overlay. BM_EmptyFrame is the same loop with
// nothing in it, so the difference is the ads' own cost.
void BM_FrameWithBannerShownAndOverlayIdle(benchmark::State& state) {
  engine::World::Get().Reset();
  {
    engine::FrameLoop loop(1.0 / 60.0);
    auto log = std::make_shared<EventLog>(":memory:");
    DesktopAnalytics analytics(log);
    SimulatedMediation ads(MediationSettings{.initDelay = 0, .loadDelay = 0});
    ads.Init("0a1b2c3d4");
    loop.RunFrames(2);
    ads.LoadBanner(BannerPosition::Bottom);
    ads.DisplayBanner();
    ads.LoadInterstitial();
    loop.RunFrames(3);
    if (!ads.bannerVisible()) state.SkipWithError("the banner did not show");
    for (auto _ : state) loop.RunFrame();
  }
  engine::World::Get().Reset();
}
BENCHMARK(BM_FrameWithBannerShownAndOverlayIdle);

void BM_EmptyFrame(benchmark::State& state) {
  engine::World::Get().Reset();
  {
    engine::FrameLoop loop(1.0 / 60.0);
    loop.RunFrames(2);
    for (auto _ : state) loop.RunFrame();
  }
  engine::World::Get().Reset();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
