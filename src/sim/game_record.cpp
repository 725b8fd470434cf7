/*
 * Turns played games into replay text and back, and hashes a file for the digest kept with them.
 * WriteRecord and ReadRecords mirror each other: a magic line opens each game and one keyed line
 * per item follows, with doubles in a form that keeps their bits. The reader fills one current
 * record and the set of keys seen since its magic line, and checks that set when the next magic
 * line or the end of the text closes the game. The first error ends the read with no records
 * returned.
 */
#include "sim/game_record.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

namespace hexpop::sim {

namespace {

// Compared as a whole line, so a change here makes ReadRecords refuse files written before it.
constexpr const char* kMagic = "hexpop-replay 1";

// Hexadecimal floating point reads back to the same bits.
std::string Exact(double value) {
  // A double in %a takes about two dozen characters at most, so the text is not cut short.
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// The end check refuses trailing text such as "0.5x". strtod also takes "inf" and "nan", so
// callers check the range themselves.
bool ReadExact(const std::string& word, double& value) {
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return !word.empty() && end == word.c_str() + word.size();
}

// A direction's part: finite and within the float range it is kept in (a
// wider double would not convert).
bool ReadDirectionPart(const std::string& word, float& part) {
  double value = 0;
  // The test is negated because each comparison with NaN is false: written as "> max" it would let
  // NaN through.
  if (!ReadExact(word, value) || !(std::abs(value) <= std::numeric_limits<float>::max())) return false;
  part = float(value);
  return true;
}

}  // namespace

// Stalled wins over won, and failed is what remains. ReadRecords parses these same words, so the
// two change together.
std::string DescribeResult(const LevelResult& r) {
  std::ostringstream text;
  text << "outcome " << (r.stalled ? "stalled" : r.won ? "won" : "failed") << " score " << r.score << " moves "
       << r.movesUsed << " stars " << r.stars;
  return text.str();
}

void WriteRecord(std::ostream& out, const GameRecord& r) {
  out << kMagic << "\n"
      << "level " << r.level << "\n"
      << "levels-digest " << r.levelsDigest << "\n"
      << "seed " << r.seed << "\n"
      << "step " << Exact(r.step) << "\n"
      << "bot " << r.bot << "\n";
  // The order is kept, since ReplayInputs takes the inputs front to back. Widening a float to
  // double is exact, so the direction reads back unchanged.
  for (const GameInput& input : r.inputs) {
    out << "input " << input.frame;
    if (input.kind == GameInput::Kind::Swap)
      out << " swap\n";
    else
      out << " shoot " << Exact(input.dir.x) << " " << Exact(input.dir.y) << "\n";
  }
  out << "result " << DescribeResult(r.result) << "\n";
}

std::optional<std::vector<GameRecord>> ReadRecords(std::istream& in, std::string& error) {
  std::vector<GameRecord> records;
  GameRecord* current = nullptr;
  std::string line;
  int number = 0;
  // Captures by reference, so the message quotes the line being read when it is called.
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(number) + ": " + what + " (read \"" + line + "\")";
    return std::nullopt;
  };
  // Without any of these a game cannot be played again as it was (without
  // its step the clock would not even be a simulated one).
  constexpr std::array<std::string_view, 5> kRequired = {"level", "levels-digest", "seed", "step", "result"};
  std::set<std::string, std::less<>> given;
  // Gives the first missing key; an empty result means the game is complete.
  auto complete = [&]() -> std::optional<std::string_view> {
    for (std::string_view key : kRequired)
      if (!given.contains(key)) return key;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    if (line == kMagic) {
      if (current)
        if (auto missing = complete()) return fail("the game before this line has no \"" + std::string(*missing) + "\"");
      // emplace_back may move the earlier records, so the pointer is renewed here and no older one
      // is kept.
      current = &records.emplace_back();
      given.clear();
      continue;
    }
    if (!current) return fail("expected \"" + std::string(kMagic) + "\" first");
    std::istringstream words(line);
    std::string key;
    words >> key;
    // Noted before the value is parsed, but a bad value ends the whole read, so complete() counts
    // only keys whose value was accepted.
    given.insert(key);
    bool ok = true;
    if (key == "level") {
      ok = static_cast<bool>(words >> current->level) && current->level > 0;
    } else if (key == "levels-digest") {
      ok = static_cast<bool>(words >> current->levelsDigest);
    } else if (key == "seed") {
      ok = static_cast<bool>(words >> current->seed);
    } else if (key == "step") {
      std::string word;
      // The range also turns away NaN and infinity.
      ok = words >> word && ReadExact(word, current->step) && current->step > 0 && current->step <= 1;
    } else if (key == "bot") {
      // Not checked: the name is for the reader, so a record without one is accepted.
      words >> current->bot;
    } else if (key == "input") {
      GameInput input;
      std::string kind;
      ok = static_cast<bool>(words >> input.frame >> kind) && input.frame >= 0;
      if (ok && kind == "swap") {
        input.kind = GameInput::Kind::Swap;
      } else if (ok && kind == "shoot") {
        std::string x, y;
        ok = words >> x >> y && ReadDirectionPart(x, input.dir.x) && ReadDirectionPart(y, input.dir.y);
      } else {
        ok = false;
      }
      if (ok) current->inputs.push_back(input);
    } else if (key == "result") {
      LevelResult& r = current->result;
      std::string name, outcome;
      // The outcome must come first, as the loop below takes only names with whole numbers.
      ok = words >> name >> outcome && name == "outcome" &&
           (outcome == "won" || outcome == "failed" || outcome == "stalled");
      r.won = outcome == "won";
      r.stalled = outcome == "stalled";
      int value = 0;
      // These pairs may come in any order; one left out keeps the value it had, zero at first.
      while (ok && words >> name >> value) {
        if (name == "score") r.score = value;
        else if (name == "moves") r.movesUsed = value;
        else if (name == "stars") r.stars = value;
        else ok = false;
      }
      ok = ok && words.eof();
    } else {
      return fail("unknown item \"" + key + "\"");
    }
    if (!ok) return fail("a bad value for \"" + key + "\"");
  }
  if (records.empty()) {
    number = 0;
    line.clear();
    return fail("no replay in the file");
  }
  if (auto missing = complete()) return fail("the last game has no \"" + std::string(*missing) + "\"");
  return records;
}

std::string FileDigest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  uint64_t hash = 0xcbf29ce484222325ULL;
  char chunk[65536];
  // A short last chunk makes read fail though bytes arrived; gcount keeps them in the hash.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      // Without the cast a byte above 127 could extend its sign into the upper bits and change the
      // digest.
      hash ^= static_cast<unsigned char>(chunk[i]);
      hash *= 0x100000001b3ULL;
    }
  }
  // Sixteen digits, zero-padded, and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace hexpop::sim
