/*
 * Turns a level number and a seeded generator into a recipe for one level. PlanLevel draws the
 * outline, rows, colours and mechanics in that order from one generator, which the caller then
 * goes on using, so an added, removed or moved draw changes everything drawn after it. The
 * schedule table decides both when a mechanic is introduced and what later levels may pick from.
 */
#include "level_plan.h"

#include <algorithm>
#include <iterator>

namespace levelgen {

std::span<const MechanicIntro> MechanicSchedule() {
  // Static because the returned span only points at it. Rows must stay in ascending firstLevel
  // order: Choose takes the last unlocked row as the newest.
  static constexpr MechanicIntro kSchedule[] = {
      {Mechanic::Stone, 15, "stone"},
      {Mechanic::Lock1, 25, "lock"},
      {Mechanic::Gray, 35, "gray ball"},
      {Mechanic::Water, 45, "water"},
      {Mechanic::BombBall, 55, "bomb ball"},
      {Mechanic::Lock2, 70, "double lock"},
      {Mechanic::Frozen, 85, "ice"},
      {Mechanic::Num, 100, "number ball"},
      {Mechanic::Shield1, 115, "shield"},
      {Mechanic::Dandelion, 130, "dandelion"},
      {Mechanic::Rocket, 145, "rocket"},
      {Mechanic::BlackHole, 160, "black hole"},
      {Mechanic::HalfColor, 175, "half colour"},
      {Mechanic::Next, 190, "next colour"},
      {Mechanic::SlimeBomb, 205, "slime bomb"},
      {Mechanic::Cobweb, 220, "cobweb"},
      {Mechanic::Shield2, 235, "double shield"},
      {Mechanic::Radar, 250, "radar"},
      {Mechanic::PaintBall, 265, "paint ball"},
      {Mechanic::Fly, 280, "fly"},
      {Mechanic::Mouth, 295, "mouth"},
      {Mechanic::DyeBall, 310, "dye ball"},
  };
  return kSchedule;
}

namespace {

int ColorCount(int level, engine::Random& rng) {
  if (level <= 20) return 3;
  if (level <= 60) return rng.Range(0, 3) == 0 ? 3 : 4;
  if (level <= 150) return 4;
  if (level <= 400) return rng.Range(4, 6);
  // One roll in five gives 6. Otherwise 4 needs two more rolls to agree (1/2 × 1/3), and the rest
  // get 5.
  if (level <= 1000) return rng.Range(0, 5) == 0 ? 6 : rng.Range(4, 6) == 4 && rng.Range(0, 3) == 0 ? 4 : 5;
  return rng.Range(5, 7);
}

int Rows(int level, Shape shape, engine::Random& rng) {
  // Level 130 gives 4 + 2 + 0..2, so 6 to 8 rows; growth stops at level 600 with 14 to 16.
  int rows = 4 + std::min(level, 600) / 60 + rng.Range(0, 3);
  if (level % 25 == 0) rows += 6;  // every 25th level is a tall one
  // Outlines drawn with thin strokes need height to be recognised.
  if (shape == Shape::Letter || shape == Shape::Heart || shape == Shape::Ring) rows = std::max(rows, 8);
  return std::min(rows, 30);
}

// A breather every tenth level; otherwise rising over the first 1500 levels.
float Difficulty(int level) {
  float rising = std::min(1.0f, float(level) / 1500.0f);
  return level % 10 == 0 ? rising * 0.5f : rising;
}

std::vector<Mechanic> Unlocked(int level) {
  std::vector<Mechanic> unlocked;
  for (const MechanicIntro& intro : MechanicSchedule())
    if (intro.firstLevel <= level) unlocked.push_back(intro.mechanic);
  return unlocked;
}

// A few of the unlocked mechanics, the newest more often while it is fresh.
std::vector<Mechanic> Choose(int level, const std::vector<Mechanic>& unlocked, engine::Random& rng) {
  // Levels 1 to 14 leave here, which also keeps the size() - 1 index below valid.
  if (unlocked.empty()) return {};
  // The ceiling rises by one every 250 levels up to four: level 600 draws 1 to 3 mechanics.
  int most = std::min(int(unlocked.size()), 1 + level / 250);
  int count = std::min(rng.Range(1, std::min(most, 4) + 1), int(unlocked.size()));
  std::vector<Mechanic> pool = unlocked;
  std::vector<Mechanic> chosen;
  int newest = MechanicSchedule()[unlocked.size() - 1].firstLevel;
  // Stone, from level 15, is thus certain up to level 24. It uses one of the count places and
  // leaves the pool so it can't be drawn twice.
  if (level - newest < 10) {
    chosen.push_back(pool.back());
    pool.pop_back();
  }
  while (int(chosen.size()) < count && !pool.empty()) {
    size_t pick = size_t(rng.Range(0, int(pool.size())));
    chosen.push_back(pool[pick]);
    pool.erase(pool.begin() + std::ptrdiff_t(pick));
  }
  return chosen;
}

}  // namespace

LevelPlan PlanLevel(int level, engine::Random& rng) {
  LevelPlan plan;
  plan.level = level;
  // Consecutive levels never share an outline: the step of 5 (+0 … 2) is
  // never a multiple of the number of shapes.
  plan.shape = Shape((level * 5 + rng.Range(0, 3)) % int(Shape::Count));
  // The very first levels are plain outlines.
  static constexpr Shape kFirstShapes[] = {Shape::Block, Shape::InvertedPyramid, Shape::Pyramid};
  // Needs level >= 1. The outline draw above is already spent, so later draws keep their place.
  if (level <= int(std::size(kFirstShapes))) plan.shape = kFirstShapes[level - 1];
  plan.rows = Rows(level, plan.shape, rng);
  plan.colorCount = ColorCount(level, rng);
  plan.difficulty = Difficulty(level);
  for (const MechanicIntro& intro : MechanicSchedule())
    if (intro.firstLevel == level) {
      // Returning here skips Choose, so the new mechanic stays alone.
      plan.mechanics = {intro.mechanic};
      plan.introducesMechanic = true;
      plan.colorCount = std::max(3, plan.colorCount - 1);
      return plan;
    }
  plan.mechanics = Choose(level, Unlocked(level), rng);
  return plan;
}

}  // namespace levelgen
