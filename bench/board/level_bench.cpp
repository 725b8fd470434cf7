// Reading a level: LoadLevel(3529), the last level of the shipped file, set
// against a bare raw inflate of the same file in the same run. Each LoadLevel
// benchmark reports `vs_inflate`, its time per load over the bare inflate's.
//
//   LoadLevel/warm  the file held by the caller (as the simulator holds it),
//                   so the inflated copy is reused.
//   LoadLevel/cold  the first load: the resource read from disk, inflated,
//                   the table and the record read.
//   RawInflate      zlib alone, from bytes in memory into a buffer of the right size.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "levelformat/level_source.h"
#include "engine/resources/resources.h"

namespace {

using hexpop::GameLevelSource;
using hexpop::LevelData;
using hexpop::LevelFile;
using Clock = std::chrono::steady_clock;

constexpr int kLastLevel = 3529;

std::string ShippedFileBytes() {
  auto file = engine::Resources::FindFile(LevelData::kLevelsResource);
  if (!file) return {};
  std::ifstream in(*file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One raw inflate of `compressed` into `out`, which is already large enough.
bool RawInflate(const std::string& compressed, std::vector<uint8_t>& out) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = uInt(compressed.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return result == Z_STREAM_END;
}

// Seconds of the quickest of several bare inflates, measured in this run.
double BareInflateSeconds() {
  static const double seconds = [] {
    std::string compressed = ShippedFileBytes();
    std::vector<uint8_t> out(64 << 20);
    double best = 1e9;
    for (int i = 0; i < 30; ++i) {
      auto start = Clock::now();
      RawInflate(compressed, out);
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
  }();
  return seconds;
}

void ReportAgainstInflate(benchmark::State& state, Clock::duration total) {
  double perLoad = std::chrono::duration<double>(total).count() / double(state.iterations());
  state.counters["vs_inflate"] = perLoad / BareInflateSeconds();
}

void BM_LoadLevelWarm(benchmark::State& state) {
  LevelData::UseShippedLevelFile();
  std::shared_ptr<const LevelFile> held = GameLevelSource().File();
  LevelData level;
  if (!held || !level.LoadLevel(kLastLevel)) return state.SkipWithError("no shipped level file");
  auto start = Clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(level.LoadLevel(kLastLevel));
    benchmark::DoNotOptimize(level.map.data());
  }
  ReportAgainstInflate(state, Clock::now() - start);
}
BENCHMARK(BM_LoadLevelWarm)->Name("LoadLevel/warm");

void BM_LoadLevelCold(benchmark::State& state) {
  LevelData level;
  Clock::duration total{};
  for (auto _ : state) {
    state.PauseTiming();
    LevelData::UseShippedLevelFile();  // forgets the inflated copy and releases the resource
    engine::Resources::UnloadUnusedAssets();
    state.ResumeTiming();
    auto start = Clock::now();
    if (!level.LoadLevel(kLastLevel)) return state.SkipWithError("no shipped level file");
    total += Clock::now() - start;
  }
  ReportAgainstInflate(state, total);
}
BENCHMARK(BM_LoadLevelCold)->Name("LoadLevel/cold")->Unit(benchmark::kMillisecond);

void BM_RawInflate(benchmark::State& state) {
  std::string compressed = ShippedFileBytes();
  if (compressed.empty()) return state.SkipWithError("no shipped level file");
  std::vector<uint8_t> out(64 << 20);
  for (auto _ : state) benchmark::DoNotOptimize(RawInflate(compressed, out));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(compressed.size()));
}
BENCHMARK(BM_RawInflate)->Name("RawInflate")->Unit(benchmark::kMillisecond);

}  // namespace
