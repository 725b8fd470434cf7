#pragma once
// 2D physics queries: ray casts and line casts against the enabled colliders
// of active objects, filtered by a mask of named layers (Layers::GetMask).
//
// A cast reports where it *enters* a collider. A collider that already
// contains the cast's start is skipped (it is neither hit at distance 0 nor
// where the cast leaves it): a ray fired from inside a shape passes out of it
// and only finds what lies beyond.
//
// Directions need not be unit length; a zero direction, a negative or NaN
// distance, or a line of zero length hits nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit_2d.h"

namespace engine::Physics2D {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Every layer except "Ignore Raycast" (layer 2), which opts objects out of casts.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

// The nearest hit within `distance` of `origin` along `direction`; a hit
// that tests false when there is none.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                     uint32_t layerMask = kDefaultRaycastLayers);
// Every hit along the ray, nearest first (one per collider).
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                     uint32_t layerMask = kDefaultRaycastLayers);

// The same for the segment from `start` to `end`.
RaycastHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask = kDefaultRaycastLayers);
std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, uint32_t layerMask = kDefaultRaycastLayers);

}  // namespace engine::Physics2D
