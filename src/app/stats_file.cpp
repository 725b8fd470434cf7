/*
 * Keeps one fixed-length line in a file that stays open for the object's life. A failed open
 * leaves file_ null, which turns Write and the destructor into no-ops.
 */
#include "app/stats_file.h"

#include <chrono>
#include <cinttypes>

#include "engine/core/log.h"

namespace hexpop {

StatsFile::StatsFile(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
  if (!file_) engine::Log::Error("The stats file \"" + path + "\" could not be written");
}

StatsFile::~StatsFile() {
  if (file_) std::fclose(file_);
}

void StatsFile::Write(int64_t framesRun, int64_t framesDrawn) {
  if (!file_) return;
  // Zero means no frame was recorded yet, so the clock is read once and later calls keep that
  // time.
  if (!firstFrameUs_)
    firstFrameUs_ = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  // Fixed widths: each line overwrites the last one whole.
  std::rewind(file_);
  // Zero padding holds the length: 7 frames print as 000000000007.
  std::fprintf(file_, "first_frame_unix_us=%016" PRId64 " frames_run=%012" PRId64 " frames_drawn=%012" PRId64 "\n",
               firstFrameUs_, framesRun, framesDrawn);
  // Unflushed, the line would wait in stdio's buffer, unseen by an outside reader.
  std::fflush(file_);
}

}  // namespace hexpop
