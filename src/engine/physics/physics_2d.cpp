/*
 * Answers ray and line casts by turning both into one unit-direction segment and testing it
 * against the registry's colliders. Each collider passes a cheap bounds test and the layer mask
 * before its exact shape test. Single casts keep the nearest entry, and the others collect every
 * entry and sort by distance.
 */
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/collider_2d.h"
#include "engine/physics/detail/collider_registry.h"
#include "engine/scene/game_object.h"

namespace engine::Physics2D {
namespace {

// Normalising makes distances world units: direction (3, 4) becomes (0.6, 0.8), and distance 10
// still means ten units.
std::optional<detail::CastSegment> MakeSegment(Vec2 origin, Vec2 direction, float distance) {
  float length = direction.Length();
  // The negated comparisons also reject NaN, which fails every ordered comparison. An infinite
  // distance passes.
  if (!(length > 1e-12f) || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
    return std::nullopt;
  return detail::CastSegment{origin, direction / length, distance};
}

// The line's length is also the reach: (1, 1) to (4, 5) gives 5. A zero-length line is rejected in
// MakeSegment.
std::optional<detail::CastSegment> LineSegment(Vec2 start, Vec2 end) {
  Vec2 along = end - start;
  return MakeSegment(start, along, along.Length());
}

// The range check comes before the shift, since shifting a 32-bit value by a negative count or by
// 32 or more is undefined.
bool OnMask(const Collider2D& c, uint32_t layerMask) {
  int layer = c.gameObject()->layer();
  return layer >= 0 && layer < 32 && (layerMask & (1u << layer)) != 0;
}

RaycastHit2D MakeHit(const detail::CastSegment& s, const detail::SegmentEntry& e, Collider2D* c) {
  return {s.origin + s.direction * e.distance, e.normal, e.distance, Ref<Collider2D>(c),
          Ref<GameObject>(c->gameObject())};
}

RaycastHit2D First(const std::optional<detail::CastSegment>& s, uint32_t layerMask) {
  if (!s) return {};
  // Current refreshes stale shapes before Enter reads them; the spans hold only until the registry
  // next changes.
  auto [colliders, bounds] = detail::ColliderRegistry::Current();
  detail::BoundsProbe probe(*s);
  Collider2D* nearest = nullptr;
  detail::SegmentEntry best{};
  for (size_t i = 0; i < colliders.size(); ++i) {
    float reach = probe.Reach(bounds[i]);
    // The bounds enclose the shape, so reach is the earliest it could be entered. With a best hit
    // at 3, a collider whose bounds start at 4 needs no exact test.
    if (reach < 0 || (nearest && reach >= best.distance) || !OnMask(*colliders[i], layerMask)) continue;
    auto e = colliders[i]->Enter(*s);
    // On equal distances the collider met first in registry order stays.
    if (e && (!nearest || e->distance < best.distance)) {
      nearest = colliders[i];
      best = *e;
    }
  }
  return nearest ? MakeHit(*s, best, nearest) : RaycastHit2D{};
}

std::vector<RaycastHit2D> All(const std::optional<detail::CastSegment>& s, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  if (!s) return hits;
  auto [colliders, bounds] = detail::ColliderRegistry::Current();
  detail::BoundsProbe probe(*s);
  for (size_t i = 0; i < colliders.size(); ++i)
    if (probe.Reach(bounds[i]) >= 0 && OnMask(*colliders[i], layerMask))
      if (auto e = colliders[i]->Enter(*s)) hits.push_back(MakeHit(*s, *e, colliders[i]));
  // Colliders were visited in registry order, so sorting is needed for nearest first; being
  // stable, it leaves equal distances in that order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  return First(MakeSegment(origin, direction, distance), layerMask);
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  return All(MakeSegment(origin, direction, distance), layerMask);
}

RaycastHit2D Linecast(Vec2 start, Vec2 end, uint32_t layerMask) {
  return First(LineSegment(start, end), layerMask);
}

std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, uint32_t layerMask) {
  return All(LineSegment(start, end), layerMask);
}

}  // namespace engine::Physics2D
