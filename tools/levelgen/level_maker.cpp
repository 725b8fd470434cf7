/*
 * Builds a whole level from a plan: it picks colours, cuts an outline, fills it with a colour
 * pattern, puts mechanics on some balls and works out moves and star scores. The steps share the
 * level's map and run in a fixed order, each reading what the one before left there. All random
 * choices come from the one generator passed in, so adding or moving a draw changes everything
 * drawn after it. Measured figures, when given, replace the estimate at the end.
 */
#include "level_maker.h"

#include <algorithm>
#include <cmath>

#include "color_list.h"
#include "levelformat/cell_value.h"
#include "levelformat/level_check.h"
#include "levelformat/opening_color.h"

namespace levelgen {
namespace {

using hexpop::BallColor;
using hexpop::BallState;
using hexpop::BallStateMask;
using hexpop::CellFields;
using hexpop::DecodeCell;
using hexpop::EncodeCell;
using hexpop::LevelData;

constexpr int kCols = LevelData::maxCols;
constexpr int kFewestBalls = 12;

// `count` colours at random; a level with a fixed opening colour gets it.
std::vector<int32_t> ChoosePool(int count, int level, engine::Random& rng) {
  // The whole list is shuffled and its first `count` entries are kept, so no colour comes twice;
  // count may be at most 6.
  std::vector<int32_t> colors = {1, 2, 3, 4, 5, 6};
  for (int i = int(colors.size()) - 1; i > 0; --i) std::swap(colors[size_t(i)], colors[size_t(rng.Range(0, i + 1))]);
  const int opening = int(hexpop::OpeningColor(level));
  auto chosen = colors.begin() + count;
  // Only a missing opening colour is put in. With 4, 2, 6 chosen and opening colour 1, the pool
  // becomes 1, 2, 6; the other 1 further along is cut off by the resize.
  if (opening != int(hexpop::BallColor::RANDOM) && std::find(colors.begin(), chosen, opening) == chosen)
    colors[0] = opening;
  colors.resize(size_t(count));
  std::sort(colors.begin(), colors.end());
  return colors;
}

// The outline with every cell cut off from the top removed; a plain block
// when too little is left.
std::vector<bool> Outline(const LevelPlan& plan, engine::Random& rng) {
  std::vector<bool> shape = ShapeCells(plan.shape, plan.rows, rng);
  // The connection search works on cell values, so any ordinary colour can stand for a ball; 1 is
  // used.
  std::vector<int32_t> probe(shape.size());
  for (size_t i = 0; i < shape.size(); ++i) probe[i] = shape[i] ? 1 : 0;
  std::vector<bool> joined = hexpop::ConnectedToTop(probe);
  // The fallback has at least 3 rows, or 33 balls, and may be taller than the plan asks. Callers
  // must therefore size the map from the outline and not from plan.rows.
  if (std::count(joined.begin(), joined.end(), true) < kFewestBalls)
    return ShapeCells(Shape::Block, std::max(plan.rows, 3), rng);
  return joined;
}

// Count must stay last: it is the upper bound when a pattern is drawn at random.
enum class Pattern { Clusters, RowBands, ColumnBands, Rings, RandomPool, Count };

// Groups of two to five touching balls of one colour, the usual fill.
void FillClusters(std::vector<int32_t>& cells, const std::vector<bool>& outline, const std::vector<int32_t>& pool,
                  engine::Random& rng) {
  std::vector<bool> done(cells.size(), false);
  for (size_t start = 0; start < cells.size(); ++start) {
    if (!outline[start] || done[start]) continue;
    int32_t color = pool[size_t(rng.Range(0, int(pool.size())))];
    // Two to five is the aim; a group hemmed in by finished cells or the outline's edge ends
    // smaller, even as a single ball.
    int size = rng.Range(2, 6);
    std::vector<size_t> group = {start};
    done[start] = true;
    for (size_t g = 0; g < group.size() && int(group.size()) < size; ++g) {
      int r = int(group[g] / kCols), c = int(group[g] % kCols), shift = r % 2;
      // Right, the two below and left. Cells above the starting ball need no look, because the
      // scan runs from the top and has finished them already.
      const int next[4][2] = {{r, c + 1}, {r + 1, c - 1 + shift}, {r + 1, c + shift}, {r, c - 1}};
      for (const auto& [nr, nc] : next) {
        size_t index = size_t(nr) * kCols + size_t(nc);
        // The column test stops a group from running over the side into the neighbouring row, and
        // the index test stops it below the last row.
        if (nc < 0 || nc >= kCols || index >= cells.size() || !outline[index] || done[index]) continue;
        // Marked as soon as it is queued, so a cell reached from two balls joins the group only
        // once.
        done[index] = true;
        group.push_back(index);
        if (int(group.size()) == size) break;
      }
    }
    for (size_t index : group) cells[index] = color;
  }
}

void FillPattern(std::vector<int32_t>& cells, const std::vector<bool>& outline, const std::vector<int32_t>& pool,
                 Pattern pattern, engine::Random& rng) {
  if (pattern == Pattern::Clusters) return FillClusters(cells, outline, pool, rng);
  int band = rng.Range(1, 3);
  int offset = rng.Range(0, int(pool.size()));
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!outline[i]) continue;
    int r = int(i / kCols), c = int(i % kCols);
    // The larger of the sideways distance and the row. Row 2, column 8 gives max(6 / 2, 2) = 3,
    // which is ring 1 when bands are two wide.
    int ring = std::max(std::abs(2 * c + r % 2 - 10) / 2, r);  // distance from the top middle
    int which = pattern == Pattern::RowBands      ? r / band
                : pattern == Pattern::ColumnBands ? (c / (band + 1))
                : pattern == Pattern::Rings       ? ring / band
                                                  : 0;
    // The modulo repeats the pool over as many bands as there are, and the offset varies which
    // colour comes first: band 4 with offset 1 and 3 colours takes entry 2.
    cells[i] = pattern == Pattern::RandomPool ? int32_t(BallColor::RANDOM_POOL)
                                              : pool[size_t(which + offset) % pool.size()];
  }
}

// A teaching level's first shot needs a pair of its opening colour to hit:
// the first two side-by-side balls of the lowest row take that colour.
void PaintOpeningPair(std::vector<int32_t>& cells, int level) {
  const int opening = int(hexpop::OpeningColor(level));
  if (opening == int(BallColor::RANDOM)) return;
  // Searches upwards from the last row, since the lower rows of the outline may be empty. It
  // overwrites whole cells, so it has to run before mechanics are placed.
  for (int r = int(cells.size()) / kCols - 1; r >= 0; --r)
    for (int c = 0; c + 1 < kCols; ++c) {
      size_t i = size_t(r * kCols + c);
      if (cells[i] != 0 && cells[i + 1] != 0) {
        cells[i] = cells[i + 1] = opening;
        return;
      }
    }
}

// Balls a mechanic may go on: coloured (or random-coloured) balls that carry
// nothing yet.
std::vector<size_t> PlainBalls(const std::vector<int32_t>& cells) {
  std::vector<size_t> plain;
  for (size_t i = 0; i < cells.size(); ++i) {
    CellFields cell = DecodeCell(cells[i]);
    // A ball that has received a mechanic fails this test, which keeps a second one from landing
    // on it.
    if (cell.kind >= 1 && cell.kind <= int(BallColor::RANDOM_POOL) && cell.nibble == 0 &&
        cell.states == BallStateMask::None)
      plain.push_back(i);
  }
  return plain;
}

// Special kinds replace the ball and its colour, while states are laid over the ball and keep its
// colour.
int32_t WithMechanic(int32_t value, Mechanic mechanic, const std::vector<int32_t>& pool, engine::Random& rng) {
  CellFields cell = DecodeCell(value);
  auto special = [&](BallColor kind, int radius) { return EncodeCell(kind, radius); };
  auto state = [&](BallState s) {
    cell.states = hexpop::MaskOf(s);
    return EncodeCell(cell);
  };
  switch (mechanic) {
    case Mechanic::Stone: return special(BallColor::STONE, 1);
    case Mechanic::Gray: return special(BallColor::GRAY, 1);
    case Mechanic::BombBall: return special(BallColor::BOMB_BALL, 1);
    case Mechanic::Dandelion: return special(BallColor::DANDELION, 1);
    case Mechanic::BlackHole: return special(BallColor::BLACK_HOLE, 1);
    case Mechanic::SlimeBomb: return special(BallColor::SLIME_BOMB, 1);
    case Mechanic::PaintBall: return special(BallColor::PAINT_BALL, rng.Range(1, 3));
    case Mechanic::DyeBall: return special(BallColor::DYE_BALL, 1);
    case Mechanic::Lock1: return state(BallState::LOCK1);
    case Mechanic::Lock2: return state(BallState::LOCK2);
    case Mechanic::Water: return state(BallState::WATER);
    case Mechanic::Frozen: return state(BallState::FROZEN);
    case Mechanic::Shield1: return state(BallState::SHIELD1);
    case Mechanic::Shield2: return state(BallState::SHIELD2);
    case Mechanic::Rocket: return state(BallState::ROCKET);
    case Mechanic::Next: return state(BallState::NEXT);
    case Mechanic::Cobweb: return state(BallState::COBWEB);
    case Mechanic::Fly: return state(BallState::FLY);
    case Mechanic::Mouth: return state(rng.Range(0, 2) ? BallState::MOUTH_OPEN : BallState::MOUTH_CLOSED);
    case Mechanic::Num:
      cell.counter = rng.Range(3, 10);
      return state(BallState::NUM);
    case Mechanic::Radar:
      cell.nibble = rng.Range(0, 4) == 0 ? 2 : 1;
      return state(BallState::RADAR);
    case Mechanic::HalfColor: {
      std::vector<int32_t> others;
      for (int32_t c : pool)
        if (c != cell.kind) others.push_back(c);
      // A random half colour is used one time in five, or when the pool has no other colour. It
      // makes the cell count as random, so the level's colour list is then left as it is.
      cell.nibble = others.empty() || rng.Range(0, 5) == 0 ? int(BallColor::RANDOM_POOL)
                                                           : others[size_t(rng.Range(0, int(others.size())))];
      return EncodeCell(cell);
    }
  }
  return value;
}

// Nothing that stays for good goes into the top row, whose balls never fall:
// a radar never matches and only leaves by falling, so one there makes the
// level unwinnable, and a black hole there swallows every shot aimed at the
// top-row balls beside it.
std::vector<size_t> PlacesFor(Mechanic mechanic, const std::vector<int32_t>& cells) {
  std::vector<size_t> places = PlainBalls(cells);
  if (mechanic == Mechanic::Radar || mechanic == Mechanic::BlackHole)
    std::erase_if(places, [](size_t i) { return i < size_t(kCols); });
  return places;
}

void PlaceMechanics(std::vector<int32_t>& cells, const LevelPlan& plan, const std::vector<int32_t>& pool,
                    engine::Random& rng) {
  for (Mechanic mechanic : plan.mechanics) {
    // Collected anew for each mechanic, so balls changed by the previous one are no longer
    // offered.
    std::vector<size_t> plain = PlacesFor(mechanic, cells);
    // At most about a tenth of the balls per mechanic, so colours still meet.
    int most = std::max(1, int(plain.size()) / 10);
    // Four to eight balls when the level introduces the mechanic, otherwise two to five, capped by
    // the tenth: 35 plain balls allow 3.
    int count = std::min(most, plan.introducesMechanic ? rng.Range(4, 9) : rng.Range(2, 6));
    for (int i = 0; i < count && plain.size() > 1; ++i) {
      size_t pick = size_t(rng.Range(0, int(plain.size())));
      cells[plain[pick]] = WithMechanic(cells[plain[pick]], mechanic, pool, rng);
      plain.erase(plain.begin() + std::ptrdiff_t(pick));
    }
  }
}

// Rounds to the nearest multiple but never below one step: with step 50, 130 becomes 150 and 20
// becomes 50.
int RoundTo(float value, int step) { return std::max(step, int(std::lround(value / float(step))) * step); }

// Shots to clear: a burst takes about three balls, fewer with more colours;
// drops save about a quarter; every overlay level costs another hit now and
// then. The slack shrinks as the levels get harder.
void EstimateMovesAndStars(LevelData& level, const LevelPlan& plan) {
  int ordinary = 0, special = 0, overlays = 0;
  for (int32_t value : level.map) {
    CellFields cell = DecodeCell(value);
    if (!hexpop::MakesBall(cell)) continue;
    (cell.kind <= int(BallColor::RANDOM_POOL) ? ordinary : special)++;
    using enum BallStateMask;
    if (hexpop::HasAny(cell.states, LOCK2 | SHIELD2)) overlays += 2;
    if (hexpop::HasAny(cell.states, LOCK1 | SHIELD1 | WATER | FROZEN | MOUTH_CLOSED)) overlays += 1;
  }
  float perBurst = 3.0f - 0.2f * float(plan.colorCount - 3);
  // 60 coloured balls in 4 colours without extras need 60 / 2.8 * 0.75 + 2, about 18.1 shots. At
  // difficulty 0.5 the slack is 1.45, which gives 27 moves.
  float shots = float(ordinary) / perBurst * 0.75f + float(overlays) * 0.4f + float(special) * 0.2f + 2;
  float slack = 1.7f - 0.5f * plan.difficulty + (plan.introducesMechanic ? 0.2f : 0.0f);
  level.moves = std::clamp(int(std::ceil(shots * slack)), 8, 99);
  float score = float(ordinary) * 55 + float(special) * 60;
  level.star1 = RoundTo(score * 0.3f, 50);
  // The minimum gap of 50 keeps the thresholds rising on small boards, where rounding could make
  // them equal. The third also grows with level.moves, so the moves must be set first.
  level.star2 = std::max(level.star1 + 50, RoundTo(score * 0.6f, 50));
  level.star3 = std::max(level.star2 + 50, RoundTo(score * 0.9f + 300.0f * float(std::max(2, level.moves / 6)), 50));
}

// The variant is not applied here; only the moves and stars are copied.
void ApplyTuning(LevelData& level, const Tuning& tuning) {
  level.moves = tuning.moves;
  level.star1 = tuning.star1;
  level.star2 = tuning.star2;
  level.star3 = tuning.star3;
}

}  // namespace

LevelData MakeLevel(const LevelPlan& plan, engine::Random& rng, const Tuning* tuning) {
  LevelData level;
  std::vector<int32_t> pool = ChoosePool(plan.colorCount, plan.level, rng);
  for (int32_t color : pool) level.colorPool |= 1 << (color - 1);
  level._colorsDict = pool;
  std::vector<bool> outline = Outline(plan, rng);
  level.map.assign(outline.size(), 0);
  // Clusters can also come out of the second draw, so they are chosen in about three levels out of
  // five.
  Pattern pattern = rng.Range(0, 2) == 0 ? Pattern::Clusters : Pattern(rng.Range(0, int(Pattern::Count)));
  FillPattern(level.map, outline, pool, pattern, rng);
  PaintOpeningPair(level.map, plan.level);
  PlaceMechanics(level.map, plan, pool, rng);
  EstimateMovesAndStars(level, plan);
  if (tuning) ApplyTuning(level, *tuning);
  // Has to follow the painting and the mechanics, which can add a colour or remove the last ball
  // of one. The empty tail is trimmed only after that, because the steps above count on full rows
  // of cells.
  MatchColorListToBoard(level);
  while (!level.map.empty() && level.map.back() == 0) level.map.pop_back();
  return level;
}

}  // namespace levelgen
