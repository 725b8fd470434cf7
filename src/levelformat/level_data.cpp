#include "levelformat/level_data.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/time/random.h"
#include "levelformat/level_file.h"
#include "levelformat/level_source.h"

namespace hexpop {
namespace {

// Raw DEFLATE: negative window bits mean no zlib header and no checksum.
constexpr int kRawDeflateWindowBits = -15;

// Colour c of the default list is in the level when bit c − 1 of the pool is set.
std::vector<int32_t> ColorsOfPool(int32_t colorPool) {
  std::vector<int32_t> colors;
  for (int32_t color : LevelData::DefaultColors())
    if ((uint32_t(colorPool) >> (color - 1)) & 1u) colors.push_back(color);
  return colors;
}

bool IsTokenSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A cell token: hexadecimal digits with white space around them allowed, no
// prefix and no sign; eight digits with the top bit set are a negative value.
std::optional<int32_t> ParseHexToken(std::string_view token) {
  while (!token.empty() && IsTokenSpace(token.front())) token.remove_prefix(1);
  while (!token.empty() && IsTokenSpace(token.back())) token.remove_suffix(1);
  if (token.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : token) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + uint64_t(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return int32_t(uint32_t(value));
}

// The pieces of the text form's data string: split at spaces, empty pieces
// dropped. A piece of nothing but a line break (a hand-edited line that starts
// with a space) is dropped too: it is no cell.
std::vector<std::string_view> CellTokens(std::string_view data) {
  std::vector<std::string_view> tokens;
  size_t start = 0;
  while (start <= data.size()) {
    size_t end = std::min(data.find(' ', start), data.size());
    std::string_view piece = data.substr(start, end - start);
    if (!std::all_of(piece.begin(), piece.end(), IsTokenSpace)) tokens.push_back(piece);
    start = end + 1;
  }
  return tokens;
}

void AppendHex(std::string& out, int32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char buffer[8];
  int length = 0;
  uint32_t v = uint32_t(value);
  do {
    buffer[length++] = kDigits[v & 0xF];
    v >>= 4;
  } while (v != 0);
  while (length > 0) out += buffer[--length];
}

}  // namespace

const std::vector<int32_t>& LevelData::DefaultColors() {
  static const std::vector<int32_t> colors = {1, 2, 3, 4, 5, 6};
  return colors;
}

bool LevelData::LoadLevel(int currentLevel) {
  if (currentLevel <= 0) {
    engine::Log::Error("Level " + std::to_string(currentLevel) + " does not exist: levels are numbered from 1");
    return false;
  }
  std::shared_ptr<const LevelFile> file = GameLevelSource().File();
  return file && LoadLevel(currentLevel, *file);
}

bool LevelData::LoadLevel(int currentLevel, const LevelFile& file) {
  if (currentLevel <= 0 || currentLevel > file.levelCount()) {
    engine::Log::Error("Level " + std::to_string(currentLevel) + " is not in the level file (it holds levels 1 to " +
                       std::to_string(file.levelCount()) + ")");
    return false;
  }
  try {
    LittleEndianReader reader = file.RecordReader(currentLevel);
    LevelData read;
    read.LoadBytes(reader);
    *this = std::move(read);
    return true;
  } catch (const LevelFileError& e) {
    engine::Log::Error("Level " + std::to_string(currentLevel) + " cannot be read: " + e.what());
    return false;
  }
}

void LevelData::LoadBytes(LittleEndianReader& br) {
  moves = br.ReadInt32();
  star1 = br.ReadInt32();
  star2 = br.ReadInt32();
  star3 = br.ReadInt32();
  colorPool = br.ReadInt32();
  _colorsDict = ColorsOfPool(colorPool);
  if (_colorsDict.empty()) _colorsDict = DefaultColors();
  map.clear();
  int32_t n = br.ReadInt32();
  if (n <= 0) return;
  // Checked before reserving, so a damaged count cannot ask for gigabytes.
  if (n > maxCells)
    throw LevelFileError("a record of " + std::to_string(n) + " cells is more than the " + std::to_string(maxRows) +
                         " rows of " + std::to_string(maxCols) + " a level may have");
  if (uint64_t(n) * 4 > br.remaining())
    throw LevelFileError("a record of " + std::to_string(n) + " cells runs past the end of the data");
  map.reserve(size_t(n));
  for (int32_t i = 0; i < n; ++i) map.push_back(br.ReadInt32());
}

std::vector<uint8_t> LevelData::DecompressBytes(std::span<const uint8_t> compressed) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflateWindowBits) != Z_OK) throw LevelFileError("cannot start the inflater");
  std::unique_ptr<z_stream, decltype(&inflateEnd)> guard(&stream, inflateEnd);
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = uInt(compressed.size());
  // Level files inflate to about eight times their size; start there. The
  // buffer never grows beyond the limit and one byte: a stream that fills
  // that byte inflates to more than the limit.
  constexpr size_t kCapacity = kMaxInflatedBytes + 1;
  std::vector<uint8_t> out(std::clamp<size_t>(compressed.size() * 8, 4096, kCapacity));
  for (;;) {
    stream.next_out = out.data() + stream.total_out;
    stream.avail_out = uInt(out.size() - stream.total_out);
    int result = inflate(&stream, Z_NO_FLUSH);
    if (stream.total_out > kMaxInflatedBytes)
      throw LevelFileError("the data inflates to more than " + std::to_string(kMaxInflatedBytes >> 20) + " MiB");
    if (result == Z_STREAM_END) break;
    if (result != Z_OK && result != Z_BUF_ERROR)
      throw LevelFileError(std::string("damaged compressed data: ") + (stream.msg ? stream.msg : "inflate error"));
    if (stream.avail_out == 0) {
      out.resize(std::min(out.size() * 2, kCapacity));
    } else if (stream.avail_in == 0) {
      throw LevelFileError("the compressed data is truncated");
    }
  }
  out.resize(stream.total_out);
  return out;
}

std::vector<uint8_t> LevelData::CompressBytes(std::span<const uint8_t> bytes) {
  // The default level: the best one saves 7 % of the level file at fifteen
  // times the time, and the build packs the file on every change.
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflateWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw LevelFileError("cannot start the compressor");
  std::unique_ptr<z_stream, decltype(&deflateEnd)> guard(&stream, deflateEnd);
  std::vector<uint8_t> out(deflateBound(&stream, uLong(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = uInt(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw LevelFileError("compression did not finish");
  out.resize(stream.total_out);
  return out;
}

int LevelData::GetRandomColor() const {
  const std::vector<int32_t>& colors = _colorsDict.empty() ? DefaultColors() : _colorsDict;
  return colors[size_t(engine::Random::Shared().Range(0, int(colors.size())))];
}

int LevelData::GetRandomColor(int excludeColor) const {
  const std::vector<int32_t>& colors = _colorsDict.empty() ? DefaultColors() : _colorsDict;
  std::vector<int32_t> others;
  for (int32_t color : colors)
    if (color != excludeColor) others.push_back(color);
  const std::vector<int32_t>& choice = others.empty() ? colors : others;
  return choice[size_t(engine::Random::Shared().Range(0, int(choice.size())))];
}

void LevelData::SaveBytes(LittleEndianWriter& bw) const {
  for (int32_t value : {moves, star1, star2, star3, colorPool}) bw.WriteInt32(value);
  auto lastNonZero = std::find_if(map.rbegin(), map.rend(), [](int32_t cell) { return cell != 0; });
  size_t n = size_t(map.rend() - lastNonZero);
  bw.WriteInt32(int32_t(n));
  for (size_t i = 0; i < n; ++i) bw.WriteInt32(map[i]);
}

bool LevelData::LoadText(const LevelJsonData& levelJsonData) {
  if (levelJsonData.stars.size() < 3) {
    engine::Log::Error("A level needs three star thresholds, this one has " +
                       std::to_string(levelJsonData.stars.size()));
    return false;
  }
  std::vector<std::string_view> tokens = CellTokens(levelJsonData.data);
  if (tokens.size() > size_t(maxCells)) {
    engine::Log::Error("A level holds at most " + std::to_string(maxCells) + " cells (" + std::to_string(maxRows) +
                       " rows of " + std::to_string(maxCols) + "), this one has " + std::to_string(tokens.size()));
    return false;
  }
  moves = levelJsonData.moves;
  star1 = levelJsonData.stars[0];
  star2 = levelJsonData.stars[1];
  star3 = levelJsonData.stars[2];
  // A sum, as the text form has always been read: a colour listed twice
  // carries into the next bit. Unsigned, so any listed number picks a bit.
  uint32_t pool = 0;
  for (int32_t color : levelJsonData.pool) pool += uint32_t(1) << ((uint32_t(color) - 1u) & 31u);
  colorPool = int32_t(pool);
  _colorsDict = levelJsonData.pool.empty() ? DefaultColors() : levelJsonData.pool;
  map.clear();
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::optional<int32_t> cell = ParseHexToken(tokens[i]);
    if (!cell) {
      engine::Log::Error(std::string(tokens[i]) + "@" + std::to_string(i));
      return false;
    }
    map.push_back(*cell);
  }
  return true;
}

std::string LevelData::ToJsonString() {
  while (!map.empty() && map.back() == 0) map.pop_back();
  std::string out = "\"moves\":" + std::to_string(moves) + ",\n";
  out += "\"stars\":[" + std::to_string(star1) + "," + std::to_string(star2) + "," + std::to_string(star3) + "],\n";
  out += "\"pool\":[";
  std::vector<int32_t> colors = ColorsOfPool(colorPool);
  for (size_t i = 0; i < colors.size(); ++i) out += (i ? "," : "") + std::to_string(colors[i]);
  out += "],\n";
  out += "\"data\":\"\\\n";
  out.reserve(out.size() + map.size() * 4);
  for (size_t i = 0; i < map.size(); ++i) {
    AppendHex(out, map[i]);
    if (i + 1 == map.size()) break;
    out += ' ';
    if ((i + 1) % maxCols == 0) out += "\r\n";
  }
  out += "\"},\n";
  return out;
}

bool LevelData::UseLevelFile(const std::filesystem::path& file) { return GameLevelSource().UseFile(file); }

void LevelData::UseShippedLevelFile() { GameLevelSource().Reset(); }

}  // namespace hexpop
