/*
 * Keeps one shared Time that the setter overwrites and readers see by reference.
 */
#include "engine/render/frame_time.h"

namespace engine {
namespace {
Time& current() {
  static Time t;
  return t;
}
}  // namespace

const Time& PresentationTime() { return current(); }
void SetPresentationTime(const Time& time) { current() = time; }

}  // namespace engine
