// The level flow's icons and the level map's art: the path tile, the point
// badges cycled by level, the star rows, the markers and the level-up burst.
#include <algorithm>
#include <cmath>

#include "theme_art.h"

namespace uiart {

namespace {

using ballart::Box;
using ballart::Capsule;
using ballart::Circle;
using ballart::Color;
using ballart::Mix;
using ballart::Painter;
using ballart::Shape;
using ballart::Vec2;
using ballart::WithAlpha;

constexpr float kPi = 3.14159265f;

Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1};
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Vec2 q) {
    float d = 1e9f;
    for (const Shape& s : parts) d = std::min(d, s(q));
    return d;
  };
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
    points.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return points;
}

const Color kGold = Hex(0xF5B921);
const Color kInk = Hex(0x1B1F3B);

// --- icons -------------------------------------------------------------------

// White glyphs with a faint shadow, as the theme's icons are drawn.
void Glyph(Painter& p, const Shape& glyph) {
  p.Fill([=](Vec2 q) { return glyph(q - Vec2{0, 4}); }, WithAlpha(kInk, 0.35f));
  p.Fill(glyph, Hex(0xFFFFFF));
}

Shape PauseBars() { return Union({Box({44, 64}, {12, 38}, 6), Box({84, 64}, {12, 38}, 6)}); }

Shape ReplayArrow() {
  Shape arc = ballart::Subtract(ballart::Ring({64, 66}, 36, 9), ballart::Polygon({{64, 66}, {128, 0}, {128, 40}}));
  Shape head = ballart::Polygon({{96, 10}, {112, 50}, {72, 46}});
  return Union({arc, head});
}

void DrawCheck(Painter& p) {
  p.Fill(Circle({64, 67}, 58), WithAlpha(kInk, 0.35f));
  p.Fill(Circle({64, 64}, 58), Hex(0xFFFFFF));
  p.Fill(Circle({64, 64}, 50), Hex(0x237A33));
  p.Fill(Union({Capsule({38, 66}, {56, 84}, 9), Capsule({56, 84}, {92, 44}, 9)}), Hex(0xFFFFFF));
}

void DrawPlus(Painter& p) {
  p.Fill(Circle({64, 67}, 58), WithAlpha(kInk, 0.35f));
  p.Fill(Circle({64, 64}, 58), Hex(0xFFFFFF));
  p.Fill(Circle({64, 64}, 50), Hex(0x237A33));
  p.Fill(Union({Capsule({64, 38}, {64, 90}, 9), Capsule({38, 64}, {90, 64}, 9)}), Hex(0xFFFFFF));
}

void DrawBadge(Painter& p) {
  const float w = float(p.width()), h = float(p.height());
  p.Fill(Box({w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, h / 2 - 2), Hex(0xFFFFFF));
  p.Fill(Box({w / 2, h / 2}, {w / 2 - 6, h / 2 - 6}, h / 2 - 6), Hex(0xC23A2B));
}

void DrawBrokenStar(Painter& p) {
  Shape crack = ballart::Polygon({{58, 0}, {74, 40}, {56, 62}, {76, 90}, {62, 128}, {70, 128}, {84, 90}, {64, 62},
                                  {82, 40}, {66, 0}});
  Shape star = ballart::Polygon(StarPoints({64, 68}, 58, 25));
  p.Fill([=](Vec2 q) { return star(q - Vec2{0, 4}); }, WithAlpha(kInk, 0.3f));
  p.Fill(ballart::Subtract(star, crack), Hex(0x8E88A6));
  p.Fill(ballart::Subtract(ballart::Polygon(StarPoints({64, 68}, 50, 21)), crack),
         ballart::Shaded(Hex(0xB9B4C9), {64, 68}, 50));
}

// A big orange ball the moves count is written on.
void DrawMoves(Painter& p) {
  p.Fill(Circle({64, 68}, 60), WithAlpha(kInk, 0.35f));
  p.Fill(Circle({64, 64}, 60), Hex(0xFFFFFF));
  p.Fill(Circle({64, 64}, 53), ballart::Shaded(Hex(0xE0712B), {64, 64}, 53));
}

void DrawShine(Painter& p) {
  const Vec2 c = p.centre();
  const float r = p.width() / 2.f;
  p.Fill(Circle(c, r), [=](Vec2 q) {
    float t = std::clamp(1 - (q - c).Length() / r, 0.f, 1.f);
    return WithAlpha(Hex(0xFFE9A0), 0.6f * t * t);
  });
}

// --- the map -----------------------------------------------------------------

constexpr int kTileWidth = 1080, kTileHeight = 413;
constexpr float kWave = 300;

// The path's centre line: x (from the middle) at a height inside the tile
// (0 at its bottom). The four level points of a tile sit on it at heights
// 413 × (k + 0.5) / 4: right, middle, left, middle.
float PathX(float y) { return kWave * std::sin(2 * kPi * y / kTileHeight + kPi / 4); }
float PathSlope(float y) { return kWave * 2 * kPi / kTileHeight * std::cos(2 * kPi * y / kTileHeight + kPi / 4); }

// Distance to the centre line in tile pixels (y down from the tile's top).
float PathDistance(Vec2 q) {
  const float y = kTileHeight - q.y;
  const float dx = q.x - (kTileWidth / 2.f + PathX(y));
  return std::abs(dx) / std::sqrt(1 + PathSlope(y) * PathSlope(y));
}

// Faint bubbles and sparkles that scroll with the path, kept off the
// tile's top and bottom edges so the tiles meet without a seam.
void DrawScenery(Painter& p) {
  uint32_t seed = 4242;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / float(1 << 24);
  };
  for (int i = 0; i < 14; ++i) {
    const float r = 10 + next() * 34;
    const Vec2 c{next() * kTileWidth, r + 4 + next() * (kTileHeight - 2 * r - 8)};
    if (PathDistance(c) < r + 90) continue;
    const float a = 0.05f + next() * 0.08f;
    p.Fill(ballart::Ring(c, r, 2.5f), WithAlpha(Hex(0xFFFFFF), a * 1.6f));
    p.Fill(Circle(c - Vec2{r * 0.35f, r * 0.35f}, r * 0.22f), WithAlpha(Hex(0xFFFFFF), a * 2));
  }
}

void DrawPathTile(Painter& p) {
  DrawScenery(p);
  auto band = [](float half) { return [half](Vec2 q) { return PathDistance(q) - half; }; };
  p.Fill(band(54), WithAlpha(kInk, 0.35f));           // soft edge under the road
  p.Fill(band(46), Hex(0xC9A46A));                    // the road's kerb
  p.Fill(band(38), Hex(0xF3DDB0));                    // the road
  // Dashes along the middle, four to a tile so they meet across tiles.
  p.Fill(
      [](Vec2 q) {
        const float y = kTileHeight - q.y;
        const float phase = std::fmod(y + kTileHeight, kTileHeight / 8.f) / (kTileHeight / 8.f);
        const float gap = std::abs(phase - 0.5f) < 0.22f ? 1e3f : 0.f;
        return PathDistance(q) - 5 + gap;
      },
      WithAlpha(Hex(0xFFFFFF), 0.85f));
}

// A round point badge; the number is the point's text.
void DrawPoint(Painter& p, Color face) {
  const Vec2 c{80, 78};
  p.Fill(Circle(c + Vec2{0, 6}, 70), WithAlpha(kInk, 0.45f));
  p.Fill(Circle(c, 70), Hex(0xFFFFFF));
  p.Fill(Circle(c, 61), Mix(face, Hex(0x000000), 0.25f));
  p.Fill(Circle(c - Vec2{0, 3}, 57), ballart::Shaded(face, c - Vec2{12, 14}, 70));
  p.Fill(ballart::Ellipse(c - Vec2{14, 30}, {26, 12}), WithAlpha(Hex(0xFFFFFF), 0.35f));
}

// Three small stars in an arc, the first `count` gold.
void DrawStarRow(Painter& p, int count) {
  const Vec2 at[] = {{44, 58}, {110, 44}, {176, 58}};
  for (int i = 0; i < 3; ++i) {
    const float r = i == 1 ? 38 : 32;
    Shape star = ballart::Polygon(StarPoints(at[i], r, r * 0.45f));
    Shape inner = ballart::Polygon(StarPoints(at[i], r * 0.84f, r * 0.38f));
    const Color base = i < count ? kGold : Hex(0x8E88A6);
    p.Fill([=](Vec2 q) { return star(q - Vec2{0, 3}); }, WithAlpha(kInk, 0.4f));
    p.Fill(star, Mix(base, Hex(0x000000), 0.3f));
    p.Fill(inner, ballart::Shaded(base, at[i], r));
  }
}

// The marker over the highest opened level: a gold pin pointing down.
void DrawMarker(Painter& p) {
  Shape pin = Union({Circle({70, 62}, 52), ballart::Polygon({{30, 92}, {110, 92}, {70, 156}})});
  p.Fill([=](Vec2 q) { return pin(q - Vec2{0, 5}); }, WithAlpha(kInk, 0.4f));
  p.Fill(pin, Mix(kGold, Hex(0x000000), 0.3f));
  p.Fill(Union({Circle({70, 60}, 46), ballart::Polygon({{36, 88}, {104, 88}, {70, 146}})}),
         ballart::Shaded(kGold, {70, 60}, 52));
  p.Fill(ballart::Polygon(StarPoints({70, 62}, 30, 13)), Hex(0xFFFFFF));
}

// The glow under the marked point.
void DrawMarkerBottom(Painter& p) {
  const Vec2 c = p.centre();
  p.Fill(ballart::Ellipse(c, {118, 54}), [=](Vec2 q) {
    const Vec2 d{(q.x - c.x) / 118, (q.y - c.y) / 54};
    float t = std::clamp(1 - d.Length(), 0.f, 1.f);
    return WithAlpha(kGold, 0.75f * std::sqrt(t));
  });
  p.Fill(ballart::Subtract(ballart::Ellipse(c, {100, 42}), ballart::Ellipse(c, {92, 36})), WithAlpha(Hex(0xFFFFFF), 0.8f));
}

// Rays of light behind a point that has just opened.
void DrawLevelUp(Painter& p) {
  const Vec2 c = p.centre();
  const float r = p.width() / 2.f - 2;
  for (int i = 0; i < 12; ++i) {
    const float a = i * 2 * kPi / 12;
    const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
    p.Fill(ballart::Polygon({c + side * 10, c + dir * r + side * 34, c + dir * r - side * 34, c - side * 10}),
           [=](Vec2 q) {
             float t = std::clamp(1 - (q - c).Length() / r, 0.f, 1.f);
             return WithAlpha(Hex(0xFFE9A0), 0.7f * t);
           });
  }
  DrawShine(p);
}

}  // namespace

std::vector<Art> FlowArt() {
  std::vector<Art> art{
      {"UI/icon_pause", 128, 128, [](Painter& p) { Glyph(p, PauseBars()); }},
      {"UI/icon_replay", 128, 128, [](Painter& p) { Glyph(p, ReplayArrow()); }},
      {"UI/icon_check", 128, 128, DrawCheck},
      {"UI/icon_plus", 128, 128, DrawPlus},
      {"UI/icon_broken_star", 128, 128, DrawBrokenStar},
      {"UI/icon_moves", 128, 128, DrawMoves},
      {"UI/badge", 88, 60, DrawBadge},
      {"Map/star_shine", 256, 256, DrawShine},
      {"Map/path", kTileWidth, kTileHeight, DrawPathTile},
      {"Map/marker", 140, 170, DrawMarker},
      {"Map/marker_bottom", 240, 120, DrawMarkerBottom},
      {"Map/levelup", 360, 360, DrawLevelUp},
  };
  const uint32_t faces[] = {0x1F66C2, 0x237A33, 0xB8560F, 0x6B3FA0};
  for (int i = 0; i < 4; ++i) {
    const Color face = Hex(faces[i]);
    art.push_back({"Map/point_" + std::to_string(i + 1), 160, 160, [face](Painter& p) { DrawPoint(p, face); }});
  }
  for (int n = 1; n <= 3; ++n)
    art.push_back({"Map/stars_" + std::to_string(n), 220, 96, [n](Painter& p) { DrawStarRow(p, n); }});
  return art;
}

}  // namespace uiart
