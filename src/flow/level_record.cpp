/*
 * Builds the store keys for a level's stars and score, checks stored stars when reading them, and
 * writes a new result only where it beats the old one.
 */
#include "flow/level_record.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace hexpop {

std::string LevelRecord::StarsKey(int level) {
  char key[40];
  // Pads to three digits without cutting longer numbers: 7 becomes "007" and 1234 stays "1234".
  std::snprintf(key, sizeof key, "Level.%03d.StarsCount", level);
  return key;
}

std::string LevelRecord::ScoreKey(int level) { return "Score" + std::to_string(level); }

int LevelRecord::StoredStars(int level) {
  const std::string key = StarsKey(level);
  engine::KeyValueStore& store = engine::Store();
  if (!store.Has(key)) return 0;
  // Two fallbacks tell an entry of another kind from a stored number.
  const int stars = store.GetInt(key, -1);
  // A stored -1 comes back for both fallbacks, so it passes this test and is reported by the range
  // check instead.
  if (stars == -1 && store.GetInt(key, -2) == -2) {
    engine::Log::Error("LevelRecord: \"" + key + "\" does not hold a whole number; level " + std::to_string(level) +
                       " shows no stars");
    return 0;
  }
  if (stars < 0 || stars > 3) {
    engine::Log::Error("LevelRecord: \"" + key + "\" holds " + std::to_string(stars) +
                       " stars, outside 0 to 3; level " + std::to_string(level) + " shows no stars");
    return 0;
  }
  return stars;
}

int LevelRecord::StoredScore(int level) { return engine::Store().GetInt(ScoreKey(level), 0); }

void LevelRecord::KeepBest(int level, int stars, int score) {
  engine::KeyValueStore& store = engine::Store();
  // Stars and score are compared separately, so the kept pair may come from different wins. An
  // unreadable star entry counts as 0 and is replaced by any win with stars.
  if (StoredStars(level) < stars) store.SetInt(StarsKey(level), stars);
  if (StoredScore(level) < score) store.SetInt(ScoreKey(level), score);
}

}  // namespace hexpop
