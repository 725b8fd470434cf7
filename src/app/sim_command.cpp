/*
 * Plays a range of levels with a bot, one or more runs each, in forked worker processes, and turns
 * the results into a table, CSV files and a replay file. RunSim checks the command line, the
 * outputs and the level file, then lists the jobs in level and run order; each worker takes its
 * share of that list by index. Results come back as text lines over one pipe per worker, written
 * by ResultLine and read by ReadLine, so both must keep the same field order. Gather drains the
 * pipes before it reaps the processes, and JoinRecords merges the replays once the workers have
 * ended.
 */
#include "app/sim_command.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session_setup.h"
#include "app/sim_game.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "levelformat/level_file_error.h"
#include "engine/core/log.h"
#include "engine/loop/stop_signals.h"
#include "sim/bot.h"
#include "sim/game_seed.h"
#include "sim/level_run.h"
#include "sim/level_stats.h"

namespace hexpop {

namespace {

// The defaults stand for options not given. An empty csv, runsCsv or record path means that output
// is not wanted, and an unset `to` means the last level of the level file.
struct SimArgs {
  std::string levels;
  int from = 1;
  std::optional<int> to;
  int runs = 1;
  sim::BotKind bot = sim::BotKind::Greedy;
  uint64_t seed = 1;
  int jobs = 1;
  std::string csv;
  std::string runsCsv;
  std::string record;
};

// A job's index in the shared list, not its content, decides which worker plays it.
struct Job {
  int level;
  int run;
};

// The whole text must be the number: "12x" and an empty text give nullopt, and so does a value too
// large for T. Unlike stream input, from_chars skips no leading spaces, and it takes no minus sign
// for an unsigned T, so a seed of "-1" is refused and does not wrap around.
template <class T>
std::optional<T> Number(std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Nullopt, with `error` set, for a command line that is not one.
std::optional<SimArgs> ParseSimArgs(std::span<char* const> args, std::string& error) {
  SimArgs a;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    // Options come strictly in pairs, so a last word without a partner is refused here, before its
    // name is looked at.
    if (i + 1 >= args.size()) {
      error = "\"" + std::string(name) + "\" needs a value";
      return std::nullopt;
    }
    const std::string_view value = args[++i];
    bool ok = true;
    // For the counts below, value_or(0) turns text that is no number into 0, which then fails the
    // same ">= 1" test as a real 0. An option given twice keeps its last value.
    if (name == "--levels") a.levels = value;
    else if (name == "--csv") a.csv = value;
    else if (name == "--runs-csv") a.runsCsv = value;
    else if (name == "--record") a.record = value;
    else if (name == "--from") ok = (a.from = Number<int>(value).value_or(0)) >= 1;
    else if (name == "--to") ok = (a.to = Number<int>(value)) && *a.to >= 1;
    else if (name == "--runs") ok = (a.runs = Number<int>(value).value_or(0)) >= 1;
    else if (name == "--jobs") ok = (a.jobs = Number<int>(value).value_or(0)) >= 1 && a.jobs <= 256;
    else if (name == "--seed") {
      const std::optional<uint64_t> seed = Number<uint64_t>(value);
      ok = seed.has_value();
      a.seed = seed.value_or(0);
    } else if (name == "--bot") {
      const auto kind = sim::ParseBotKind(value);
      ok = kind.has_value();
      if (kind) a.bot = *kind;
    } else {
      error = "unknown option \"" + std::string(name) + "\"";
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value \"" + std::string(value) + "\" for " + std::string(name);
      return std::nullopt;
    }
  }
  // Equal bounds are allowed and play a single level. Without --to the upper bound is not known
  // yet; RunSim checks it against the level count.
  if (a.to && *a.to < a.from) {
    error = "--to " + std::to_string(*a.to) + " is before --from " + std::to_string(a.from);
    return std::nullopt;
  }
  return a;
}

// One line per finished run on the worker's pipe: "R level run won score
// moves stars shots seconds stalled"; at the end "E errors".
std::string ResultLine(const Job& job, const sim::LevelResult& r) {
  std::ostringstream line;
  // 17 significant digits let a double survive the trip through text unchanged, so the parent's
  // statistics work on the value the worker had.
  line.precision(17);
  line << "R " << job.level << " " << job.run << " " << r.won << " " << r.score << " " << r.movesUsed << " " << r.stars << " " << r.shots
       << " " << r.gameSeconds << " " << r.stalled << "\n";
  return line.str();
}

// A write to a pipe may take only part of the text, so the loop goes on from the first byte not
// yet written.
void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += size_t(n);
  }
}

// Each worker writes a replay file of its own, as in "runs.rec.part0" for worker 0, so the
// processes never mix their output in one file.
std::string PartFile(const std::string& record, int worker) { return record + ".part" + std::to_string(worker); }

// A worker process: plays every job whose index is `worker` modulo the jobs.
int Worker(const SimArgs& a, const std::vector<Job>& jobs, int worker, int fd) {
  engine::Log::SetStderrLevel(engine::LogLevel::Warning);
  size_t errors = 0;
  OpenGameSession();  // before the level file is chosen: the session's reset forgets it
  // A refused level file is reported twice over: as one error on the pipe and as exit code 1,
  // which makes Gather clear allReported.
  if (!a.levels.empty() && !LevelData::UseLevelFile(a.levels)) {
    WriteAll(fd, "E 1\n");
    return 1;
  }
  {
    SimGame game(sim::kSimStep);
    engine::LogCapture capture;
    std::ofstream record;
    if (!a.record.empty()) {
      record.open(PartFile(a.record, worker));
      if (!record) engine::Log::Error("sim: cannot write " + PartFile(a.record, worker));
    }
    const std::string digest = sim::FileDigest(LevelFilePath(a.levels));
    // The step is the number of jobs, so the shares do not overlap: with 3 jobs, worker 1 plays
    // the indexes 1, 4, 7 and so on. This needs a.jobs to equal the number of workers meant to
    // start.
    for (size_t i = size_t(worker); i < jobs.size() && !engine::CaughtStopSignal(); i += size_t(a.jobs)) {
      const Job& job = jobs[i];
      // The seed is worked out from the base seed, level and run alone, so it does not depend on
      // which worker plays the run or on how many workers there are.
      const uint64_t seed = sim::GameSeed(a.seed, job.level, job.run);
      sim::Bot bot(a.bot, sim::BotSeed(seed));
      sim::GameRecord played{job.level, digest, seed, sim::kSimStep, std::string(sim::BotKindName(a.bot)), {}, {}};
      game.StartRun();
      played.result = sim::PlayLevel(game.loop(), {job.level, seed}, bot.Inputs(), record ? &played.inputs : nullptr);
      // A run cut short leaves neither a replay nor a result line, so half-played levels stay out
      // of the statistics.
      if (played.result.stopped) break;
      if (record) sim::WriteRecord(record, played);
      WriteAll(fd, ResultLine(job, played.result));
      errors += capture.Count(engine::LogLevel::Error) + capture.Count(engine::LogLevel::Exception);
      // Cleared after each run, or the next count would add the same errors again.
      capture.Clear();
    }
  }
  WriteAll(fd, "E " + std::to_string(errors) + "\n");
  return 0;
}

// The bar on a terminal: "[#####.....] 123/3529 runs".
void DrawProgress(size_t done, size_t total) {
  constexpr int kWidth = 40;
  // Rounded down: 1000 of 4000 runs fill 10 of the 40 places. A total of 0 shows a full bar
  // instead of dividing by zero.
  const int filled = total ? int(double(done) / double(total) * kWidth) : kWidth;
  // The carriage return without a newline draws the bar over the previous one.
  std::fprintf(stderr, "\r[%s%s] %zu/%zu runs", std::string(size_t(filled), '#').c_str(),
               std::string(size_t(kWidth - filled), '.').c_str(), done, total);
  std::fflush(stderr);
}

// pids[k] and fds[k] belong to the same worker k. The descriptors are the read ends, which Gather
// closes.
struct Workers {
  std::vector<pid_t> pids;
  std::vector<int> fds;
};

// Stops at the first pipe or fork that fails and returns the workers already started. The shares
// of the others are then not played, which Gather notices as too few runs.
Workers StartWorkers(const SimArgs& a, const std::vector<Job>& jobs) {
  Workers w;
  for (int k = 0; k < a.jobs; ++k) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFds[0]);
      // The child inherits the parent's read ends of the earlier workers' pipes. Left open, they
      // would keep those pipes readable even after the parent is gone.
      for (int fd : w.fds) ::close(fd);
      const int code = Worker(a, jobs, k, pipeFds[1]);
      ::close(pipeFds[1]);
      std::fflush(nullptr);
      // The child must end here; returning would carry it on into the parent's loop, where it
      // would fork workers of its own.
      std::exit(code);
    }
    ::close(pipeFds[1]);
    // The parent has closed its write end by now, in both cases. Otherwise a read would never see
    // the end of the pipe and Gather would wait forever, and later children would inherit that end
    // too.
    if (pid < 0) {
      ::close(pipeFds[0]);
      break;
    }
    w.pids.push_back(pid);
    w.fds.push_back(pipeFds[0]);
  }
  return w;
}

struct RunRow {
  Job job;
  sim::LevelResult result;
};

// Rows stand in the order the lines arrived, which changes with the timing of the workers; `runs`
// counts the result lines that could be read.
struct Gathered {
  sim::CampaignStats stats;
  std::vector<RunRow> rows;
  size_t runs = 0;
  size_t errors = 0;
  bool allReported = true;
};

// Takes one line without its newline. A line that does not hold all the fields adds nothing;
// Gather ignores the false, but the run is then missing from the count compared with the total.
bool ReadLine(const std::string& line, Gathered& g) {
  std::istringstream words(line);
  char kind = 0;
  words >> kind;
  if (kind == 'E') {
    size_t errors = 0;
    words >> errors;
    g.errors += errors;
    return true;
  }
  Job job{};
  sim::LevelResult r;
  if (!(words >> job.level >> job.run >> r.won >> r.score >> r.movesUsed >> r.stars >> r.shots >> r.gameSeconds >> r.stalled))
    return false;
  g.stats[job.level].Add(r);
  g.rows.push_back({job, r});
  ++g.runs;
  return true;
}

// Reads until each worker has closed its pipe, even after a stop signal, so the runs finished
// before the stop still count.
Gathered Gather(Workers& w, size_t total) {
  Gathered g;
  const bool bar = ::isatty(STDERR_FILENO);
  // One buffer per worker for text whose newline has not come yet: a read can end in the middle of
  // a line.
  std::vector<std::string> pending(w.fds.size());
  std::vector<pollfd> polls;
  for (int fd : w.fds) polls.push_back({fd, POLLIN, 0});
  size_t open = polls.size();
  // Set a second back so the bar is drawn on the first pass; after that it is redrawn at most
  // every 100 ms.
  auto lastDraw = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  bool forwarded = false;
  while (open > 0) {
    // A stop signal sent to this process alone reaches the workers too; each
    // ends its level and its temporary data directory.
    if (engine::CaughtStopSignal() && !forwarded) {
      for (pid_t pid : w.pids) ::kill(pid, SIGTERM);
      forwarded = true;
    }
    // Waits without a time limit. A caught signal interrupts the wait with EINTR, and going round
    // again reaches the forwarding above.
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t k = 0; k < polls.size(); ++k) {
      // POLLHUP counts as well, since a closed pipe with nothing left to read may report only
      // that; the read then returns 0 and the pipe is retired.
      if (polls[k].fd < 0 || !(polls[k].revents & (POLLIN | POLLHUP))) continue;
      char chunk[4096];
      const ssize_t n = ::read(polls[k].fd, chunk, sizeof chunk);
      if (n <= 0) {
        ::close(polls[k].fd);
        // poll skips negative descriptors, so the entry can stay in place and index k keeps
        // matching pending[k].
        polls[k].fd = -1;
        --open;
        continue;
      }
      pending[k].append(chunk, size_t(n));
      for (size_t end; (end = pending[k].find('\n')) != std::string::npos;) {
        ReadLine(pending[k].substr(0, end), g);
        pending[k].erase(0, end + 1);
      }
    }
    const auto now = std::chrono::steady_clock::now();
    if (bar && now - lastDraw > std::chrono::milliseconds(100)) {
      DrawProgress(g.runs, total);
      lastDraw = now;
    }
  }
  if (bar) {
    DrawProgress(g.runs, total);
    std::fputc('\n', stderr);
  }
  // Reaped only after the pipes are drained: a worker blocked on a full pipe could not exit, and
  // waiting for it first would hang both sides.
  for (pid_t pid : w.pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) g.allReported = false;
  }
  // A worker that was stopped still exits with 0, so the exit codes alone would not show the runs
  // it left out.
  if (g.runs != total) g.allReported = false;
  return g;
}

// The workers' replays, one file in worker order; false when it could not
// be written whole.
bool JoinRecords(const std::string& record, int workers) {
  std::ofstream out(record, std::ios::binary | std::ios::trunc);
  for (int k = 0; k < workers; ++k) {
    const std::string part = PartFile(record, k);
    {
      std::ifstream in(part, std::ios::binary);
      // Inserting an empty stream buffer sets failbit on `out`, which would make the whole join
      // look failed. The peek skips a part that is empty or was never made.
      if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
    }
    std::remove(part.c_str());
  }
  out.flush();
  if (out) return true;
  std::fprintf(stderr, "hexpop sim: cannot write %s\n", record.c_str());
  return false;
}

// Every output file is made (emptied) before anything is played, so a path
// that cannot be written is refused at once, not after the runs.
bool OutputsWritable(const SimArgs& a) {
  // Opening with trunc empties a file that is already there, so its old content is gone even if
  // the level file is refused afterwards.
  for (const std::string* path : {&a.csv, &a.runsCsv, &a.record}) {
    if (path->empty() || std::ofstream(*path, std::ios::trunc)) continue;
    std::fprintf(stderr, "hexpop sim: cannot write %s\n", path->c_str());
    return false;
  }
  return true;
}

// Every run in level and run order: what the balance is worked out from.
void WriteRunsCsv(std::ostream& out, std::vector<RunRow> rows) {
  std::sort(rows.begin(), rows.end(), [](const RunRow& x, const RunRow& y) {
    return std::pair(x.job.level, x.job.run) < std::pair(y.job.level, y.job.run);
  });
  out << "level,run,outcome,score,moves,stars,shots,seconds\n";
  for (const RunRow& row : rows) {
    const sim::LevelResult& r = row.result;
    // Stalled is tested first, so it is the outcome shown whatever `won` says.
    out << row.job.level << "," << row.job.run << "," << (r.stalled ? "stalled" : r.won ? "won" : "failed") << ","
        << r.score << "," << r.movesUsed << "," << r.stars << "," << r.shots << "," << r.gameSeconds << "\n";
  }
}

// `write` gets the open stream, and the stream's state afterwards decides the result.
template <class Writer>
bool WriteFile(const std::string& path, Writer write) {
  std::ofstream out(path, std::ios::trunc);
  write(out);
  if (out) return true;
  std::fprintf(stderr, "hexpop sim: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

// Returns 2 for a bad command line, 1 when an output or the level file is refused, the runs were
// stopped or incomplete, or the game logged errors, and 0 otherwise.
int RunSim(std::span<char* const> args) {
  std::string error;
  const std::optional<SimArgs> parsed = ParseSimArgs(args, error);
  if (!parsed) {
    std::fprintf(stderr, "hexpop sim: %s\n\n%s", error.c_str(), std::string(kSimUsage).c_str());
    return 2;
  }
  SimArgs a = *parsed;
  if (!OutputsWritable(a)) return 1;
  // Stopped from outside, the runs end where they are and the temporary data
  // directories go; what was played is still printed.
  engine::CatchStopSignals();
  const std::string file = LevelFilePath(a.levels);
  int levelCount = 0;
  try {
    levelCount = LevelFile::ReadCompressedFile(file).levelCount();
  } catch (const LevelFileError& e) {
    std::fprintf(stderr, "hexpop sim: cannot use the level file %s: %s\n", file.c_str(), e.what());
    return 1;
  }
  const int to = a.to.value_or(levelCount);
  // Also refuses a --from past the last level when --to is left out, and a file with no levels, so
  // the job list below is not empty.
  if (to > levelCount || a.from > to) {
    std::fprintf(stderr, "hexpop sim: the level file %s has levels 1 to %d\n", file.c_str(), levelCount);
    return 1;
  }
  std::vector<Job> jobs;
  for (int level = a.from; level <= to; ++level)
    for (int run = 0; run < a.runs; ++run) jobs.push_back({level, run});
  // No more workers than jobs: 2 levels with 3 runs each make 6 jobs, so --jobs 8 starts 6. It has
  // to come before StartWorkers, because the workers step through the list by a.jobs.
  a.jobs = std::min<int>(a.jobs, int(jobs.size()));

  const auto start = std::chrono::steady_clock::now();
  Workers workers = StartWorkers(a, jobs);
  const Gathered g = Gather(workers, jobs.size());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Joins the parts of the workers that really started. A failure is kept for later so that the
  // table and the CSV files still come out.
  const bool recorded = a.record.empty() || JoinRecords(a.record, int(workers.pids.size()));

  sim::PrintTable(std::cout, g.stats);
  std::printf("%zu runs of levels %d to %d by \"%s\" in %.1f s with %zu jobs\n", g.runs, a.from, to,
              std::string(sim::BotKindName(a.bot)).c_str(), seconds, workers.pids.size());
  if (!a.csv.empty() && !WriteFile(a.csv, [&](std::ostream& out) { sim::WriteCsv(out, g.stats); })) return 1;
  if (!a.runsCsv.empty() && !WriteFile(a.runsCsv, [&](std::ostream& out) { WriteRunsCsv(out, g.rows); })) return 1;
  if (!recorded) return 1;
  // Tested before allReported, since a stop usually leaves runs out as well and would otherwise be
  // blamed on a failed worker.
  if (const int signal = engine::CaughtStopSignal()) {
    std::fprintf(stderr, "hexpop sim: stopped by %s after %zu of %zu runs\n", engine::StopSignalName(signal), g.runs,
                 jobs.size());
    return 1;
  }
  if (!g.allReported) {
    std::fprintf(stderr, "hexpop sim: %zu of %zu runs reported; a worker failed\n", g.runs, jobs.size());
    return 1;
  }
  if (g.errors > 0) {
    std::fprintf(stderr, "hexpop sim: the game logged %zu errors during the runs\n", g.errors);
    return 1;
  }
  return 0;
}

}  // namespace hexpop
