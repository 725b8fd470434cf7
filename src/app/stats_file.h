#pragma once
// `hexpop --stats FILE`: one line kept up to date while the game plays, for
// scripts/perf.sh to read from outside:
//   first_frame_unix_us=N frames_run=N frames_drawn=N
// first_frame_unix_us is the wall-clock time (microseconds since 1970) at
// which the first frame was presented. The line is rewritten in place after
// each drawn frame, so the file costs nothing while the game is idle.
#include <cstdint>
#include <cstdio>
#include <string>

namespace hexpop {

class StatsFile {
 public:
  // Nothing is written when the file cannot be made (the reason is logged).
  explicit StatsFile(const std::string& path);
  ~StatsFile();
  StatsFile(const StatsFile&) = delete;
  StatsFile& operator=(const StatsFile&) = delete;

  void Write(int64_t framesRun, int64_t framesDrawn);

 private:
  std::FILE* file_ = nullptr;
  int64_t firstFrameUs_ = 0;
};

}  // namespace hexpop
