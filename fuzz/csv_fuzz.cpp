// The CSV splitter and the record filler on arbitrary text: the first byte
// picks the separator, the rest is the table, whose first row names columns of
// a record with a field of every converted type. Bad cells are logged; a
// crash, a sanitizer report or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "state/csv.h"

namespace {

struct Record : engine::Object {
  ENGINE_REFLECTED(Record)
  std::string id;
  bool flag = false;
  int32_t count = 0;
  float amount = 0;
  engine::Color color{};
  std::vector<int32_t> levels;
};

const engine::TypeInfo* RecordType() {
  static const engine::TypeInfo* type = [] {
    engine::Reflection()
        .Class<Record>("FuzzRecord", engine::Assembly::Game)
        .Field("id", &Record::id)
        .Field("flag", &Record::flag)
        .Field("count", &Record::count)
        .Field("amount", &Record::amount)
        .Field("color", &Record::color)
        .Field("levels", &Record::levels);
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    return engine::TypeOf<Record>();
  }();
  return type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const engine::TypeInfo* type = RecordType();
  const char separator = char(data[0]);
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  hexpop::CsvTable rows = hexpop::CSV::Split(text, separator);
  (void)hexpop::CSV::Parse(type, rows);
  return 0;
}
