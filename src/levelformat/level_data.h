#pragma once
// LevelData: one level in memory — moves, star thresholds, colour list and
// the cell values the board is built from (cell_value.h) — with the reader of
// the game's level file and the authoring writers (the record writer, the
// compressor and the text form) that only the level tools use.
//
// The level file is a raw DEFLATE stream (no zlib or gzip header) of 32-bit
// little-endian integers: N, then for L = 1 … N the offset of level L's
// record at byte 4 × L, then the records (level_file.h reads the table).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "levelformat/level_json_data.h"
#include "levelformat/little_endian.h"

namespace hexpop {

class LevelFile;

class LevelData {
 public:
  // Cells per row: the board's columns and the text form's line length.
  static constexpr int maxCols = 11;
  // Rows a level may have. A record or a text form with more cells than
  // these rows hold is refused before anything is allocated for it.
  static constexpr int maxRows = 70;
  static constexpr int maxCells = maxRows * maxCols;
  // A level file inflates to a few megabytes; a stream that inflates to more
  // than this is refused as damaged or hostile, before it exhausts memory.
  static constexpr size_t kMaxInflatedBytes = size_t(64) << 20;
  // The resource the game reads its levels from.
  static constexpr const char* kLevelsResource = "Data/levels";

  // The cell values, row-major, 11 per row: index i is row i / 11, column i % 11.
  std::vector<int32_t> map;
  // The ordinary colours random cells and new shooter balls may take.
  std::vector<int32_t> _colorsDict;
  // The same set as bits: bit c − 1 for colour c.
  int32_t colorPool = 0;
  int32_t moves = 0;
  int32_t star1 = 0;
  int32_t star2 = 0;
  int32_t star3 = 0;

  // RED, YELLOW, GREEN, BLUE, VIOLET, TURQUOISE: the list of a level whose
  // pool names no colour.
  static const std::vector<int32_t>& DefaultColors();

  // Reads level `currentLevel` (numbered from 1) of the game's level file —
  // the resource "Data/levels", or the file given to UseLevelFile. Returns
  // false with the reason logged, leaving this level as it was, for a number
  // ≤ 0 or beyond the file, a missing file, or damaged data. The inflated file
  // is kept while its resource stays loaded, so later levels skip the inflate.
  bool LoadLevel(int currentLevel);
  // The same from a file already read (the level tools, tests).
  bool LoadLevel(int currentLevel, const LevelFile& file);

  // Reads one record at the reader's position: moves, the three thresholds,
  // the colour bits, then n and n cells. Throws LevelFileError when the data
  // ends early or n is more than maxCells; this level is then partly read.
  void LoadBytes(LittleEndianReader& br);

  // Inflates a raw DEFLATE stream completely; throws LevelFileError for a
  // damaged or truncated stream or one that inflates to more than
  // kMaxInflatedBytes.
  static std::vector<uint8_t> DecompressBytes(std::span<const uint8_t> compressed);
  // Deflates bytes into a raw DEFLATE stream (authoring).
  static std::vector<uint8_t> CompressBytes(std::span<const uint8_t> bytes);

  // A uniformly random colour of the list (the engine's shared generator).
  // A level that has read nothing yet draws from the default list.
  int GetRandomColor() const;
  // The same among the colours other than `excludeColor`; the whole list when
  // no other colour is left.
  int GetRandomColor(int excludeColor) const;

  // Writes this level's record, with the cells up to the last non-zero one.
  void SaveBytes(LittleEndianWriter& bw) const;

  // Takes the level from its text form. A cell token that is not hexadecimal
  // is logged as "token@index" and ends the reading with false; the cells read
  // before it stay. Fewer than three star thresholds or more than maxCells
  // cells is refused (false, logged) before anything changes.
  bool LoadText(const LevelJsonData& levelJsonData);
  // The text form: the body of one entry of a list of levels (the caller
  // writes the opening brace). Removes trailing empty cells from `map` first.
  std::string ToJsonString();

  // Makes LoadLevel(n) read this file instead of the resource (the game's
  // --levels option). False, with the reason logged and nothing changed, when
  // the file cannot be read or is damaged.
  static bool UseLevelFile(const std::filesystem::path& file);
  // Back to the resource "Data/levels"; also forgets the inflated copy.
  static void UseShippedLevelFile();
};

}  // namespace hexpop
