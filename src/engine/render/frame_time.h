#pragma once
// The Time of the frame being run, for presentation components that move
// with time (particles, scroll inertia, colour fades, animators). The
// platform backend records it at the start of each frame; between frames it
// holds the last one.
#include "engine/time/time.h"

namespace engine {

const Time& PresentationTime();
void SetPresentationTime(const Time& time);

}  // namespace engine
