/*
 * Draws antialiased shapes into a bitmap. Shape builders return closures giving a signed distance
 * in pixels, paint builders return closures giving a colour, and Painter::Fill evaluates both at
 * the centre of each pixel. Shapes combine by nesting closures, and each Fill blends over what
 * earlier calls left, so the order of calls decides what lies on top.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>

namespace ballart {

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  // The floor of 1e-6 avoids dividing by zero when a and b coincide; t is then 0 and the result is
  // the distance to a.
  float t = std::clamp(Vec2::Dot(p - a, ab) / std::max(ab.SqrLength(), 1e-6f), 0.f, 1.f);
  return Vec2::Distance(p, a + ab * t);
}

}  // namespace

Shape Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return Vec2::Distance(p, centre) - radius; };
}

Shape Ring(Vec2 centre, float radius, float halfWidth) {
  return [=](Vec2 p) { return std::abs(Vec2::Distance(p, centre) - radius) - halfWidth; };
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

// Scaling the space to a circle is exact on the axes and close enough
// elsewhere for the moderate eccentricities the art uses.
Shape Ellipse(Vec2 centre, Vec2 radii) {
  // The smaller radius turns the scaled distance back into pixels: with radii 10 and 5, a point 6
  // below the centre gives (1.2 - 1) * 5 = 1. Neither radius may be zero.
  float k = std::min(radii.x, radii.y);
  return [=](Vec2 p) {
    Vec2 q = {(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (q.Length() - 1) * k;
  };
}

Shape Box(Vec2 centre, Vec2 halfSize, float cornerRadius) {
  return [=](Vec2 p) {
    Vec2 d = {std::abs(p.x - centre.x) - halfSize.x + cornerRadius,
              std::abs(p.y - centre.y) - halfSize.y + cornerRadius};
    Vec2 outside = {std::max(d.x, 0.f), std::max(d.y, 0.f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.f) - cornerRadius;
  };
}

Shape Polygon(std::vector<Vec2> points) {
  return [points = std::move(points)](Vec2 p) {
    float nearest = 1e9f;
    bool inside = false;
    // Even-odd test: j trails i, starting at the last point to close the outline. The height
    // comparison skips horizontal edges, so the slope never divides by zero.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      Vec2 a = points[i], b = points[j];
      nearest = std::min(nearest, SegmentDistance(p, a, b));
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  };
}

Shape Intersect(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

Paint Solid(Color c) {
  return [=](Vec2) { return c; };
}

Paint Shaded(Color base, Vec2 centre, float radius) {
  const Vec2 light = centre + Vec2{-0.35f, -0.4f} * radius;
  return [=](Vec2 p) {
    float toLight = Vec2::Distance(p, light) / (radius * 1.6f);
    float rim = Vec2::Distance(p, centre) / radius;
    Color c = Mix(Mix(base, Color::White(), 0.35f), Mix(base, Color::Black(), 0.35f), std::clamp(toLight, 0.f, 1.f));
    return Mix(c, Mix(base, Color::Black(), 0.5f), std::clamp((rim - 0.85f) * 4, 0.f, 1.f));
  };
}

void Painter::Fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      Vec2 p = {x + 0.5f, y + 0.5f};
      // An edge through the pixel's centre gives half coverage; half a pixel further in gives full
      // coverage.
      float coverage = std::clamp(0.5f - shape(p), 0.f, 1.f);
      if (coverage <= 0) continue;
      Color src = paint(p);
      src.a *= coverage;
      Color dst = image_.At(x, y).ToColor();
      float a = src.a + dst.a * (1 - src.a);
      Color out = a > 0 ? Color{(src.r * src.a + dst.r * dst.a * (1 - src.a)) / a,
                                (src.g * src.a + dst.g * dst.a * (1 - src.a)) / a,
                                (src.b * src.a + dst.b * dst.a * (1 - src.a)) / a, a}
                        : Color::Clear();
      image_.Set(x, y, engine::Rgba8::From(out));
    }
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

}  // namespace ballart
