// The replay file reader on arbitrary text. Bad text is a nullopt with an
// error; what is read must write back to text that reads to the same games.
// A crash, a sanitizer report, a hang or a game that does not survive the
// round trip is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "sim/game_record.h"

namespace {

bool SameGame(const hexpop::sim::GameRecord& a, const hexpop::sim::GameRecord& b) {
  return a.level == b.level && a.levelsDigest == b.levelsDigest && a.seed == b.seed && a.step == b.step &&
         a.inputs == b.inputs && a.result.SameEnd(b.result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const auto records = hexpop::sim::ReadRecords(in, error);
  if (!records) return 0;
  std::stringstream again;
  for (const hexpop::sim::GameRecord& r : *records) hexpop::sim::WriteRecord(again, r);
  const auto reread = hexpop::sim::ReadRecords(again, error);
  if (!reread || reread->size() != records->size()) std::abort();
  for (size_t i = 0; i < records->size(); ++i)
    if (!SameGame((*records)[i], (*reread)[i])) std::abort();
  return 0;
}
