#pragma once
// Which level file entry a level number plays. The file holds Utils::levelMax
// levels; numbers beyond the last cycle through the last 1000 of them, so the
// chain of levels never ends (3530 plays 2530, 4529 plays 3529).
namespace hexpop {

int LevelFileNumber(int openLevel);

// The level a win of `level` opens: the next one, or `level` itself when it
// is the highest number there is.
int NextLevelNumber(int level);

}  // namespace hexpop
