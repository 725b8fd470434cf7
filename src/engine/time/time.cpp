/*
 * Keeps one shared Time; publishing copies into it, so earlier references see the new frame.
 */
#include "engine/time/time.h"

namespace engine {

namespace {
Time current;
}

const Time& CurrentTime() { return current; }
void PublishCurrentTime(const Time& time) { current = time; }

}  // namespace engine
