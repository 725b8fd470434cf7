/*
 * Unpacks, packs and shows level files. RunLevels picks the action by its first word and the exact
 * number of words. The helpers turn library failures into a CommandError that carries the context,
 * and RunLevels prints it as the one error line and returns 1. Unpack and Pack go through every
 * level before they write any output, so a bad level stops them early.
 */
#include "app/levels_command.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "levelformat/ball_color.h"
#include "levelformat/board_text.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "levelformat/level_text_list.h"

namespace hexpop {
namespace {

// Bad data: the one error line of the run, with its context.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Holds back the engine log lines of a library call, so that a failure is
// reported once, with the file and level it concerns, instead of as a bare log line.
class HeldLog {
 public:
  HeldLog() { engine::Log::SetStderrLevel(engine::LogLevel::Exception); }
  ~HeldLog() { engine::Log::SetStderrLevel(engine::LogLevel::Info); }
  // Not copyable, because the destructor of a copy would raise the log level again while the
  // original still holds it back.
  HeldLog(const HeldLog&) = delete;
  HeldLog& operator=(const HeldLog&) = delete;

  std::string LastError() const {
    // Searches from the newest line backwards and skips those below Error, so a later warning does
    // not hide the cause.
    for (auto line = capture_.lines().rbegin(); line != capture_.lines().rend(); ++line)
      if (line->level >= engine::LogLevel::Error) return line->text;
    return "unknown error";
  }

 private:
  engine::LogCapture capture_;
};

// Passes the library's message on unchanged, while ReadLevel puts the path in front of it.
LevelFile ReadLevelFile(const std::string& path) {
  try {
    return LevelFile::ReadCompressedFile(path);
  } catch (const LevelFileError& e) {
    throw CommandError(e.what());
  }
}

// Levels are numbered from 1, as the callers' loops and range check assume. The reader is made
// from the file object, so the file stays alive for the whole load.
LevelData ReadLevel(const LevelFile& file, const std::string& path, int number) {
  try {
    LittleEndianReader reader = file.RecordReader(number);
    LevelData level;
    level.LoadBytes(reader);
    return level;
  } catch (const LevelFileError& e) {
    throw CommandError(path + ": " + e.what());
  }
}

std::string ReadTextFile(const std::string& path) {
  std::string reason;
  std::optional<std::string> text = engine::ReadWholeFile(path, reason);
  if (!text) throw CommandError("cannot read " + path + ": " + reason);
  return std::move(*text);
}

// Written beside the target and renamed, so a failed pack never leaves half a file.
void WriteBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temporary = path + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename puts the file in
    // place.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw CommandError("cannot write " + path);
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    // Removing the temporary file overwrites the error code, which is not needed any more: the
    // message names only the target.
    std::filesystem::remove(temporary, error);
    throw CommandError("cannot write " + path);
  }
}

// One level at a time: records may share their bytes (many offsets pointing
// at one record), so holding every level read would multiply the file. Every
// level is read once before anything is printed, so a damaged file prints
// only its error.
int Unpack(const std::string& path) {
  LevelFile file = ReadLevelFile(path);
  // Run only for its exception; the level is dropped at once and read again for printing.
  for (int number = 1; number <= file.levelCount(); ++number) ReadLevel(file, path, number);
  std::cout << kLevelTextListOpening;
  for (int number = 1; number <= file.levelCount(); ++number) {
    LevelData level = ReadLevel(file, path, number);
    std::cout << LevelTextEntry(level);
  }
  std::cout << kLevelTextListClosing;
  return 0;
}

int Pack(const std::string& textPath, const std::string& outPath) {
  std::vector<LevelJsonData> entries;
  try {
    // Only errors in the text itself get the path added here. A file that cannot be read already
    // arrives as a CommandError with its path and passes this catch by.
    entries = ReadLevelTextList(ReadTextFile(textPath));
  } catch (const LevelTextError& e) {
    throw CommandError(textPath + ": " + e.what());
  }
  std::vector<LevelData> levels(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    // A new one for each level, so the error reported cannot come from an earlier level. LastError
    // is copied into the message before the unwinding destroys the log.
    HeldLog log;
    if (!levels[i].LoadText(entries[i]))
      throw CommandError(textPath + ": level " + std::to_string(i + 1) + ": " + log.LastError());
  }
  WriteBinaryFile(outPath, LevelFile::Pack(levels));
  return 0;
}

std::optional<int> ParseLevelNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text, trailing characters as in 12x and numbers too large for an int are all refused,
  // which ends in the usage text and exit code 2. A number such as -3 passes and is refused by
  // Show with exit code 1.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Show(const std::string& path, int number) {
  LevelFile file = ReadLevelFile(path);
  // Checked before the read so that the message can name the range the file does hold.
  if (number < 1 || number > file.levelCount())
    throw CommandError(path + ": there is no level " + std::to_string(number) + " (the file holds levels 1 to " +
                       std::to_string(file.levelCount()) + ")");
  LevelData level = ReadLevel(file, path, number);
  std::string colors;
  for (int32_t color : level._colorsDict)
    colors += std::string(colors.empty() ? "" : " ") + BallColorName(BallColor(color));
  // Rounds up, so a last row that is only partly filled counts: maxCols + 1 cells make 2 rows.
  size_t rows = (level.map.size() + LevelData::maxCols - 1) / LevelData::maxCols;
  std::cout << "level " << number << " of " << file.levelCount() << "\n"
            << "moves: " << level.moves << "\n"
            << "stars: " << level.star1 << " " << level.star2 << " " << level.star3 << "\n"
            << "colours: " << colors << "\n"
            << "board: " << rows << " rows\n"
            << WriteBoardText(level.map);
  return 0;
}

int Usage() {
  std::cerr << kLevelsUsage;
  return 2;
}

}  // namespace

int RunLevels(std::span<char* const> args) {
  std::vector<std::string> words(args.begin(), args.end());
  // Help that was asked for goes to stdout with 0, unlike Usage, which writes the same text to
  // stderr and returns 2.
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::cout << kLevelsUsage;
    return 0;
  }
  try {
    if (words.size() == 2 && words[0] == "unpack") return Unpack(words[1]);
    if (words.size() == 3 && words[0] == "pack") return Pack(words[1], words[2]);
    if (words.size() == 3 && words[0] == "show") {
      std::optional<int> number = ParseLevelNumber(words[2]);
      // Text that is not a number counts as bad usage, not as bad data.
      if (!number) return Usage();
      return Show(words[1], *number);
    }
  } catch (const CommandError& e) {
    std::cerr << "hexpop levels: " << e.what() << "\n";
    return 1;
  } catch (const LevelFileError& e) {
    // Catches what the helpers do not translate, such as a LevelFileError out of LevelFile::Pack,
    // which Pack calls outside its own try block.
    std::cerr << "hexpop levels: " << e.what() << "\n";
    return 1;
  }
  // Reached when no command matches, including a known command with the wrong number of words.
  return Usage();
}

}  // namespace hexpop
