#pragma once
// The best result of each level, kept in the key/value store: the stars
// under "Level.007.StarsCount" (the number with three digits at least) and
// the score under "Score7". A win keeps whichever is better, the stored or
// the new; a failure stores nothing.
#include <string>

namespace hexpop {

class LevelRecord {
 public:
  static std::string StarsKey(int level);
  static std::string ScoreKey(int level);

  // 0 to 3; a stored count outside that range or not a whole number reads
  // as 0 and is logged.
  static int StoredStars(int level);
  static int StoredScore(int level);

  // Keeps the better stars and the better score of a won level (not saved:
  // the win sequence saves the store once with everything else).
  static void KeepBest(int level, int stars, int score);
};

}  // namespace hexpop
