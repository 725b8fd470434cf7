#pragma once
// What the frame loop asks before it goes idle: can the next frame change
// the picture although no event comes? It can while a tween runs, a particle
// system plays or has particles alive, a task waits only for the next frame
// (or was made ready, or work was posted from another thread), or a scene
// load is to be applied; and it can again once the earliest task delay is
// due. Input, a resize and an expose wake the loop through its backend; a
// frame whose picture changed asks for the next one itself (the loop's
// rule), which covers whatever animates in an Update.
#include <optional>

#include "engine/time/time.h"

namespace engine::FrameDemand {

bool NextFrameMayChange();
// Unscaled seconds from `time` until the earliest task delay is due; none
// when no delay waits.
std::optional<double> SecondsUntilDue(const Time& time);

}  // namespace engine::FrameDemand
