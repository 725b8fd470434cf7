/*
 * Replays recorded games and compares each ending with the recorded one. RunReplay reads the
 * records, refuses them if the level file's digest or the frame steps do not match, and then plays
 * them one after another in a single SimGame, feeding the recorded inputs to sim::PlayLevel. With
 * a window, Paced wraps those inputs to slow the frames to real time. Bad usage returns 2, any
 * other failure or a differing game 1.
 */
#include "app/replay_command.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/game_session_setup.h"
#include "app/script_driver.h"
#include "app/sim_game.h"
#include "levelformat/level_data.h"
#include "engine/core/log.h"
#include "engine/loop/stop_signals.h"
#include "sim/game_record.h"
#include "sim/level_run.h"

namespace hexpop {

namespace {

struct ReplayArgs {
  std::string levels;
  std::optional<std::pair<int, int>> window;
  std::string file;
};

std::optional<ReplayArgs> ParseReplayArgs(std::span<char* const> args, std::string& error) {
  ReplayArgs a;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // `--levels` as the last argument fails this test and falls through to the "unexpected" error,
    // as does a second file name.
    if (arg == "--levels" && i + 1 < args.size()) {
      a.levels = args[++i];
    } else if (arg == "--window") {
      a.window = std::pair{540, 960};
      // The size is optional, so the next argument is used up only if it parses as one: `--window
      // 720x1280 FILE` sets the size, while `--window FILE` keeps 540x960 and leaves FILE for the
      // next round.
      if (i + 1 < args.size())
        if (auto size = ParseWindowSize(args[i + 1])) {
          a.window = size;
          ++i;
        }
    } else if (!arg.starts_with("--") && a.file.empty()) {
      a.file = arg;
    } else {
      error = "unexpected \"" + std::string(arg) + "\"";
      return std::nullopt;
    }
  }
  if (a.file.empty()) {
    error = "no replay file given";
    return std::nullopt;
  }
  return a;
}

// In a window the simulated clock is held to the wall clock, so the game
// runs at its own speed; headless it runs as fast as it can.
sim::InputSource Paced(sim::InputSource inputs, double step) {
  return [inputs = std::move(inputs), step, next = std::chrono::steady_clock::now()](
             int64_t frame, double seconds, const UIGame& game) mutable {
    // The deadline moves on by one step from the last deadline, not from the present time, so
    // sleeping errors do not add up. After a slow frame the deadline may already have passed;
    // sleep_until then returns at once and the game catches up.
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(step));
    std::this_thread::sleep_until(next);
    return inputs(frame, seconds, game);
  };
}

}  // namespace

int RunReplay(std::span<char* const> args) {
  std::string error;
  const std::optional<ReplayArgs> a = ParseReplayArgs(args, error);
  if (!a) {
    std::fprintf(stderr, "hexpop replay: %s\n\n%s", error.c_str(), std::string(kReplayUsage).c_str());
    return 2;
  }
  std::ifstream in(a->file);
  if (!in) {
    std::fprintf(stderr, "hexpop replay: cannot read %s\n", a->file.c_str());
    return 1;
  }
  const std::optional<std::vector<sim::GameRecord>> records = sim::ReadRecords(in, error);
  if (!records) {
    std::fprintf(stderr, "hexpop replay: %s: %s\n", a->file.c_str(), error.c_str());
    return 1;
  }
  // The digests are compared before a session or a window is opened, because the same inputs on
  // other levels would give other endings and say nothing about the game.
  const std::string digest = sim::FileDigest(LevelFilePath(a->levels));
  for (const sim::GameRecord& r : *records)
    if (r.levelsDigest != digest) {
      std::fprintf(stderr,
                   "hexpop replay: level %d was recorded on a level file with digest %s; this one has %s\n",
                   r.level, r.levelsDigest.c_str(), digest.empty() ? "none" : digest.c_str());
      return 1;
    }
  OpenGameSession();  // before the level file is chosen: the session's reset forgets it
  if (!a->levels.empty() && !LevelData::UseLevelFile(a->levels)) {
    std::fprintf(stderr, "hexpop replay: cannot use the level file %s\n", a->levels.c_str());
    return 1;
  }
  // One SimGame with one frame step plays all the records, so they must share it. The comparison
  // is exact, since a slightly different step would already be a different simulation.
  const double step = records->front().step;
  for (const sim::GameRecord& r : *records)
    if (r.step != step) {
      std::fprintf(stderr, "hexpop replay: the games of %s were recorded with different frame steps\n",
                   a->file.c_str());
      return 1;
    }
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  // A stop signal or a closed window ends the replay where it is; the
  // temporary data directory goes.
  engine::CatchStopSignals();
  SimGame game(step, a->window);
  if (!game.ok()) {
    std::fprintf(stderr, "hexpop replay: no window could be opened\n");
    return 1;
  }
  int differing = 0;
  for (const sim::GameRecord& r : *records) {
    sim::InputSource inputs = sim::ReplayInputs(r.inputs);
    // Wrapped anew for each game, so the pacing clock starts with that game and does not try to
    // make up time spent between games.
    if (a->window) inputs = Paced(std::move(inputs), r.step);
    game.StartRun();
    const sim::LevelResult result = sim::PlayLevel(game.loop(), {r.level, r.seed}, inputs);
    // A stopped game has no ending to compare, so the whole replay ends here instead of counting
    // it as differing. No caught signal means that the window was closed.
    if (result.stopped) {
      const int signal = engine::CaughtStopSignal();
      std::fprintf(stderr, "hexpop replay: stopped by %s during level %d\n",
                   signal ? engine::StopSignalName(signal) : "closing the window", r.level);
      return 1;
    }
    const bool same = result.SameEnd(r.result);
    // A differing game does not end the replay: the rest are still played and printed, and the
    // count decides the exit code at the end.
    differing += same ? 0 : 1;
    std::printf("level %d: %s%s\n", r.level, sim::DescribeResult(result).c_str(),
                same ? " (as recorded)" : (" (recorded: " + sim::DescribeResult(r.result) + ")").c_str());
    std::fflush(stdout);  // a game's line as soon as it ends, also into a pipe
  }
  if (differing > 0) {
    std::fprintf(stderr, "hexpop replay: %d of %zu games ended differently from their record\n", differing,
                 records->size());
    return 1;
  }
  return 0;
}

}  // namespace hexpop
