#pragma once
// The level map's layout: the path is made of identical segments 413 units
// high, each with four level points (segment b holds levels 4b + 2 to
// 4b + 5); level 1 is a point of its own below them. The containers of the
// segments start 540 units above the bottom of the scroll content.
//
// Only a few segment copies exist (enough to cover the view and one more
// each way); as the map scrolls they are moved to the segments in view, so
// 100 000 levels cost as much as ten.
#include <cstdint>

namespace hexpop::map_geometry {

constexpr int kSegmentHeight = 413;
constexpr int kPointsPerSegment = 4;
constexpr int kSegments = 25000;
constexpr int kPathsOffset = 540;
constexpr float kContentHeight = float(int64_t(kSegments) * kSegmentHeight + kPathsOffset);  // 10 325 540
// The highest level on the map: every segment's four and level 1.
constexpr int kLastMapLevel = kSegments * kPointsPerSegment + 1;

// The first segment at the bottom of the view for the content's anchored y
// (0 at the bottom of the map, more negative further up).
inline int FirstSegmentInView(float contentY) {
  const double segment = (-double(kPathsOffset) - contentY) / kSegmentHeight;
  return segment > 0 ? int(segment) : 0;
}

// The segment that copy k of `copies` shows when the first one in view is
// `begin`: copies form a ring, each keeps its place modulo the count.
inline int64_t SegmentOfCopy(int k, int copies, int64_t begin) {
  const int64_t quotient = begin >= 0 ? begin / copies : -((-begin + copies - 1) / copies);  // floor
  const int64_t segment = int64_t(copies) * quotient + k;
  return segment < begin ? segment + copies : segment;
}

// The first level of a segment (level 1 is below segment 0).
constexpr int64_t FirstLevelOf(int64_t segment) { return kPointsPerSegment * segment + 2; }
// The segment and the index within it of a level above 1.
constexpr int SegmentOf(int level) { return (level - 2) / kPointsPerSegment; }
constexpr int IndexInSegment(int level) { return (level - 2) % kPointsPerSegment; }

// The normalized scroll position (0 at the bottom) that brings `level` near
// the middle of a view `viewHeight` high.
inline float ScrollToLevel(int level, float viewHeight) {
  const double wanted = kPathsOffset - viewHeight / 2.0 + (level - 2) * (kSegmentHeight / 4.0);
  const double position = wanted / (kContentHeight - viewHeight);
  return position > 0 ? float(position) : 0.f;
}

}  // namespace hexpop::map_geometry
