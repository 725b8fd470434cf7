#include "ball_looks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace ballart {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRadius = kSpriteSize * 0.46f;
const Vec2 kCentre = {kSpriteSize * 0.5f, kSpriteSize * 0.5f};

const Color kWhite = {1, 1, 1, 1};
const Color kInk = {0.1f, 0.1f, 0.14f, 1};

// The six ordinary colours, RED to TURQUOISE.
const std::array<Color, 6> kColours = {{
    {0.93f, 0.22f, 0.22f, 1},
    {1.00f, 0.82f, 0.12f, 1},
    {0.25f, 0.80f, 0.28f, 1},
    {0.22f, 0.47f, 0.96f, 1},
    {0.66f, 0.32f, 0.92f, 1},
    {0.12f, 0.82f, 0.82f, 1},
}};

Vec2 OnCircle(float radius, float angle) { return kCentre + Vec2{std::cos(angle), std::sin(angle)} * radius; }

void Gloss(Painter& p) {
  p.Fill(Ellipse(kCentre + Vec2{-0.3f, -0.42f} * kRadius, {kRadius * 0.36f, kRadius * 0.2f}),
         WithAlpha(kWhite, 0.55f));
}

void ShadedBall(Painter& p, Color base) {
  p.Fill(Circle(kCentre, kRadius), Shaded(base, kCentre, kRadius));
  Gloss(p);
}

std::vector<Vec2> StarCorners(Vec2 centre, float outer, float inner, int points);

void Star(Painter& p, Vec2 centre, float outer, float inner, Color c, int points = 5) {
  p.Fill(Polygon(StarCorners(centre, outer, inner, points)), c);
}

// The same shape `by` pixels bigger all round (an outline drawn under it).
Shape Grown(Shape shape, float by) {
  return [=](Vec2 q) { return shape(q) - by; };
}

// A shape in white on a dark outline, readable on any ball colour.
void Marked(Painter& p, const Shape& shape) {
  p.Fill(Grown(shape, 3.5f), WithAlpha(kInk, 0.85f));
  p.Fill(shape, kWhite);
}

// A paint drop: a round belly with a point on top.
Shape Drop(Vec2 belly, float radius) {
  Shape round = Circle(belly, radius);
  Shape point = Polygon({belly + Vec2{-radius * 0.86f, -radius * 0.5f}, belly + Vec2{0, -radius * 2},
                         belly + Vec2{radius * 0.86f, -radius * 0.5f}});
  return [=](Vec2 q) { return std::min(round(q), point(q)); };
}

std::vector<Vec2> StarCorners(Vec2 centre, float outer, float inner, int points) {
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    float angle = -kPi / 2 + i * kPi / points;
    corners.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * (i % 2 == 0 ? outer : inner));
  }
  return corners;
}

// Kinds -------------------------------------------------------------------

void RandomBall(Painter& p) {
  for (int i = 0; i < 6; ++i) {
    float a0 = i * kPi / 3, a1 = (i + 1) * kPi / 3;
    p.Fill(Intersect(Circle(kCentre, kRadius), Polygon({kCentre, OnCircle(kRadius * 2, a0), OnCircle(kRadius * 2, a1)})),
           kColours[i]);
  }
  p.Fill(Circle(kCentre, kRadius * 0.42f), kWhite);
  Star(p, kCentre, kRadius * 0.34f, kRadius * 0.15f, kInk);
  Gloss(p);
}

void StoneBall(Painter& p) {
  Color stone = {0.42f, 0.38f, 0.34f, 1};
  p.Fill(Polygon({OnCircle(kRadius, 0.1f), OnCircle(kRadius * 0.95f, 1.2f), OnCircle(kRadius, 2.2f),
                  OnCircle(kRadius * 0.97f, 3.1f), OnCircle(kRadius, 4.1f), OnCircle(kRadius * 0.94f, 5.2f)}),
         Shaded(stone, kCentre, kRadius));
  Color crack = {0.22f, 0.2f, 0.18f, 1};
  p.Fill(Capsule(kCentre + Vec2{-20, -30}, kCentre + Vec2{-4, -4}, 2.2f), crack);
  p.Fill(Capsule(kCentre + Vec2{-4, -4}, kCentre + Vec2{18, 6}, 2.2f), crack);
  p.Fill(Capsule(kCentre + Vec2{-4, -4}, kCentre + Vec2{-10, 26}, 2.2f), crack);
}

void BlackHole(Painter& p) {
  p.Fill(Circle(kCentre, kRadius), Color{0.05f, 0.02f, 0.1f, 1});
  for (int i = 0; i < 3; ++i)
    p.Fill(Ring(kCentre, kRadius * (0.35f + 0.2f * i), 3.f - i * 0.6f), Color{0.6f, 0.25f, 0.95f, 0.9f - 0.2f * i});
  p.Fill(Circle(kCentre, kRadius * 0.2f), Color{0, 0, 0, 1});
}

void Dandelion(Painter& p) {
  p.Fill(Circle(kCentre, kRadius), Shaded({0.55f, 0.78f, 0.35f, 1}, kCentre, kRadius));
  for (int i = 0; i < 12; ++i) {
    Vec2 tip = OnCircle(kRadius * 0.8f, i * kPi / 6);
    p.Fill(Capsule(kCentre, tip, 1.6f), kWhite);
    p.Fill(Circle(tip, 5), kWhite);
  }
  p.Fill(Circle(kCentre, 9), Color{1, 0.9f, 0.3f, 1});
}

void SlimeBomb(Painter& p) {
  p.Fill(Circle(kCentre, kRadius), Shaded({0.45f, 0.85f, 0.2f, 1}, kCentre, kRadius));
  for (Vec2 spot : {Vec2{-18, 10}, Vec2{16, 18}, Vec2{10, -16}, Vec2{-6, 30}})
    p.Fill(Circle(kCentre + spot, 7), Color{0.25f, 0.55f, 0.1f, 0.9f});
  p.Fill(Ellipse(kCentre + Vec2{0, kRadius * 0.88f}, {14, 8}), Color{0.45f, 0.85f, 0.2f, 1});
  Gloss(p);
}

void BombBall(Painter& p) {
  float r = kRadius * 0.82f;
  Vec2 c = kCentre + Vec2{0, 8};
  p.Fill(Circle(c, r), Shaded({0.18f, 0.18f, 0.22f, 1}, c, r));
  p.Fill(Box(c + Vec2{0, -r - 2}, {10, 7}, 2), Color{0.35f, 0.35f, 0.4f, 1});
  p.Fill(Capsule(c + Vec2{0, -r - 8}, c + Vec2{14, -r - 20}, 2.5f), Color{0.7f, 0.55f, 0.3f, 1});
  Star(p, c + Vec2{16, -r - 22}, 11, 5, Color{1, 0.75f, 0.1f, 1}, 6);
}

void PaintBall(Painter& p) {
  p.Fill(Circle(kCentre, kRadius), Shaded({0.96f, 0.96f, 0.96f, 1}, kCentre, kRadius));
  const std::array<Vec2, 6> spots = {{{-20, -14}, {14, -22}, {24, 8}, {4, 26}, {-24, 16}, {0, 0}}};
  for (int i = 0; i < 6; ++i)
    p.Fill(Intersect(Circle(kCentre, kRadius), Circle(kCentre + spots[i], 11)), kColours[i]);
  Gloss(p);
}

// A dye ball: a dashed white ring inside the rim and a white drop, over the
// colour it will give (pale before the launcher has a ball), so it never
// passes for an ordinary ball of that colour.
void DyeBall(Painter& p, Color colour) {
  p.Fill(Circle(kCentre, kRadius), Shaded(colour, kCentre, kRadius));
  for (int i = 0; i < 10; ++i) {
    float a = i * kPi / 5;
    p.Fill(Intersect(Ring(kCentre, kRadius * 0.8f, 3),
                     Polygon({kCentre, OnCircle(kRadius * 2, a), OnCircle(kRadius * 2, a + kPi / 9)})),
           WithAlpha(kWhite, 0.9f));
  }
  Marked(p, Drop(kCentre + Vec2{0, 12}, 17));
  p.Fill(Circle(kCentre + Vec2{-6, 8}, 4.5f), WithAlpha(colour, 0.8f));
  Gloss(p);
}

// Half colours: the lower half of the ball in the second colour ------------

void Half(Painter& p, Color c) {
  Shape lower = Intersect(Circle(kCentre, kRadius), Box(kCentre + Vec2{0, kRadius * 0.5f}, {kRadius, kRadius * 0.5f}));
  p.Fill(lower, Shaded(c, kCentre, kRadius));
  p.Fill(Intersect(Circle(kCentre, kRadius), Box(kCentre, {kRadius, 1.5f})), WithAlpha(kWhite, 0.8f));
}

// State overlays --------------------------------------------------------

void Radar(Painter& p) {
  Color c = {0.2f, 1, 0.9f, 0.9f};
  for (float r : {0.55f, 0.8f, 1.05f}) {
    Shape arc = Intersect(Ring(kCentre, kRadius * r, 2.5f), Polygon({kCentre, OnCircle(kRadius * 2, -2.4f), OnCircle(kRadius * 2, -0.74f)}));
    p.Fill(arc, c);
  }
  p.Fill(Circle(kCentre, 5), c);
}

void NumBadge(Painter& p) {
  p.Fill(Circle(kCentre, kRadius * 0.5f), WithAlpha(kWhite, 0.92f));
  p.Fill(Ring(kCentre, kRadius * 0.5f, 2.5f), kInk);
}

void Rocket(Painter& p) {
  Color body = {0.95f, 0.95f, 1, 1};
  p.Fill(Polygon({kCentre + Vec2{0, -40}, kCentre + Vec2{12, -18}, kCentre + Vec2{12, 18}, kCentre + Vec2{-12, 18},
                  kCentre + Vec2{-12, -18}}),
         body);
  p.Fill(Polygon({kCentre + Vec2{-12, 4}, kCentre + Vec2{-24, 26}, kCentre + Vec2{-12, 20}}), Color{0.9f, 0.2f, 0.2f, 1});
  p.Fill(Polygon({kCentre + Vec2{12, 4}, kCentre + Vec2{24, 26}, kCentre + Vec2{12, 20}}), Color{0.9f, 0.2f, 0.2f, 1});
  p.Fill(Circle(kCentre + Vec2{0, -12}, 6), Color{0.3f, 0.6f, 1, 1});
  p.Fill(Polygon({kCentre + Vec2{-8, 20}, kCentre + Vec2{0, 38}, kCentre + Vec2{8, 20}}), Color{1, 0.65f, 0.1f, 1});
}

// The window the next colour shows through: a pale disc in a dark rim with
// two turning arrows on it (the preview is drawn at 0.7 alpha, so a pale
// ground keeps its colour true). The overlay is shown at a third of the ball
// and grows over it when the colour changes, so the picture is drawn to the
// ball's full size; the preview ball sits inside the rim.
void Next(Painter& p) {
  p.Fill(Circle(kCentre, kRadius * 1.04f), Color{0.95f, 0.95f, 0.98f, 1});
  Shape gaps = [](Vec2 q) {
    Vec2 d = q - kCentre;
    float a = std::atan2(d.y, d.x);
    return std::min(std::abs(a - 0.35f), std::abs(a + kPi - 0.35f)) * kRadius - 7;
  };
  p.Fill(Subtract(Ring(kCentre, kRadius * 0.98f, 7), gaps), kInk);
  for (float a : {0.35f, 0.35f - kPi}) {
    Vec2 tip = OnCircle(kRadius * 0.98f, a);
    Vec2 along = {-std::sin(a), std::cos(a)};
    Vec2 out = {std::cos(a), std::sin(a)};
    p.Fill(Polygon({tip + out * 15, tip - out * 15, tip + along * 20}), kInk);
  }
}

void Lock(Painter& p, int chains) {
  Color chain = {0.75f, 0.75f, 0.8f, 1};
  p.Fill(Capsule(kCentre + Vec2{-kRadius, -kRadius * 0.5f}, kCentre + Vec2{kRadius, kRadius * 0.5f}, 4), chain);
  if (chains > 1) p.Fill(Capsule(kCentre + Vec2{-kRadius, kRadius * 0.5f}, kCentre + Vec2{kRadius, -kRadius * 0.5f}, 4), chain);
  p.Fill(Ring(kCentre + Vec2{0, -10}, 11, 3.5f), Color{0.55f, 0.55f, 0.6f, 1});
  p.Fill(Box(kCentre + Vec2{0, 8}, {17, 14}, 3), Color{0.95f, 0.75f, 0.2f, 1});
  p.Fill(Circle(kCentre + Vec2{0, 6}, 4), kInk);
}

void Water(Painter& p) {
  p.Fill(Circle(kCentre, kRadius * 1.02f), Color{0.3f, 0.6f, 1, 0.38f});
  p.Fill(Ring(kCentre, kRadius * 0.98f, 2), Color{0.7f, 0.9f, 1, 0.8f});
  for (float dx : {-22.f, 0.f, 22.f})
    p.Fill(Ellipse(kCentre + Vec2{dx, kRadius * 0.55f}, {9, 4}), Color{1, 1, 1, 0.5f});
}

void Frozen(Painter& p) {
  p.Fill(Polygon({OnCircle(kRadius * 1.04f, 0), OnCircle(kRadius * 1.04f, kPi / 3), OnCircle(kRadius * 1.04f, 2 * kPi / 3),
                  OnCircle(kRadius * 1.04f, kPi), OnCircle(kRadius * 1.04f, 4 * kPi / 3), OnCircle(kRadius * 1.04f, 5 * kPi / 3)}),
         Color{0.75f, 0.92f, 1, 0.6f});
  for (int i = 0; i < 3; ++i)
    p.Fill(Capsule(OnCircle(kRadius * 0.8f, i * kPi / 3), OnCircle(kRadius * 0.8f, i * kPi / 3 + kPi), 1.5f),
           Color{1, 1, 1, 0.8f});
}

void Cobweb(Painter& p) {
  Color c = {1, 1, 1, 0.85f};
  for (int i = 0; i < 8; ++i) p.Fill(Capsule(kCentre, OnCircle(kRadius * 1.05f, i * kPi / 4), 1.2f), c);
  for (float r : {0.35f, 0.65f, 0.95f})
    for (int i = 0; i < 8; ++i)
      p.Fill(Capsule(OnCircle(kRadius * r, i * kPi / 4), OnCircle(kRadius * r, (i + 1) * kPi / 4), 1.1f), c);
}

void Shield(Painter& p, int layers) {
  Color c = {1, 0.85f, 0.25f, 1};
  p.Fill(Ring(kCentre, kRadius * 1.0f, 4), c);
  if (layers > 1) p.Fill(Ring(kCentre, kRadius * 0.82f, 3), Color{1, 0.6f, 0.15f, 1});
}

void Fly(Painter& p) {
  Color wing = {1, 1, 1, 0.85f};
  p.Fill(Ellipse(kCentre + Vec2{-kRadius * 0.72f, -kRadius * 0.72f}, {20, 11}), wing);
  p.Fill(Ellipse(kCentre + Vec2{kRadius * 0.72f, -kRadius * 0.72f}, {20, 11}), wing);
  p.Fill(Ellipse(kCentre + Vec2{-kRadius * 0.55f, -kRadius * 0.5f}, {14, 8}), wing);
  p.Fill(Ellipse(kCentre + Vec2{kRadius * 0.55f, -kRadius * 0.5f}, {14, 8}), wing);
}

void Mouth(Painter& p, bool open) {
  Vec2 m = kCentre + Vec2{0, 14};
  p.Fill(Circle(kCentre + Vec2{-16, -12}, 7), kWhite);
  p.Fill(Circle(kCentre + Vec2{16, -12}, 7), kWhite);
  p.Fill(Circle(kCentre + Vec2{-15, -11}, 3.5f), kInk);
  p.Fill(Circle(kCentre + Vec2{17, -11}, 3.5f), kInk);
  if (open) {
    p.Fill(Ellipse(m, {22, 15}), Color{0.35f, 0.05f, 0.1f, 1});
    for (float dx : {-10.f, 0.f, 10.f}) p.Fill(Polygon({m + Vec2{dx - 5, -13}, m + Vec2{dx + 5, -13}, m + Vec2{dx, -4}}), kWhite);
  } else {
    p.Fill(Capsule(m + Vec2{-20, 0}, m + Vec2{20, 0}, 3), kInk);
  }
}

// Colour-blind marks: one white shape per ordinary colour, drawn between the
// ball and its state overlays.

Shape ColourMark(int colour) {
  const float r = kRadius * 0.36f;
  switch (colour) {
    case 1: return Circle(kCentre, r * 0.8f);
    case 2: return Polygon({kCentre + Vec2{0, -r * 1.05f}, kCentre + Vec2{r, r * 0.75f}, kCentre + Vec2{-r, r * 0.75f}});
    case 3: return Box(kCentre, {r * 0.75f, r * 0.75f}, 2);
    case 4: return Polygon({kCentre + Vec2{0, -r}, kCentre + Vec2{r * 0.8f, 0}, kCentre + Vec2{0, r}, kCentre + Vec2{-r * 0.8f, 0}});
    case 5: return Polygon(StarCorners(kCentre, r * 1.05f, r * 0.45f, 5));
    default: {
      Shape across = Box(kCentre, {r, r * 0.32f}, 2), down = Box(kCentre, {r * 0.32f, r}, 2);
      return [=](Vec2 q) { return std::min(across(q), down(q)); };
    }
  }
}

// Effect particles ------------------------------------------------------------

// Soft white light, brightest in the middle.
void Flash(Painter& p) {
  p.Fill(Circle(kCentre, kRadius), [](Vec2 q) {
    float t = std::clamp(Vec2::Distance(q, kCentre) / kRadius, 0.f, 1.f);
    return WithAlpha(kWhite, (1 - t) * (1 - t));
  });
}

void ShockRing(Painter& p) {
  p.Fill(Ring(kCentre, kRadius * 0.82f, 7), [](Vec2 q) {
    float t = std::abs(Vec2::Distance(q, kCentre) - kRadius * 0.82f) / 7;
    return WithAlpha(kWhite, 1 - t * t);
  });
}

// A glossy chip of a ball; tinted in the ball's colour.
void Shard(Painter& p) {
  p.Fill(Polygon({OnCircle(kRadius, -1.2f), OnCircle(kRadius * 0.8f, 0.9f), OnCircle(kRadius * 0.95f, 2.6f),
                  OnCircle(kRadius * 0.7f, 4.1f)}),
         Shaded({0.92f, 0.92f, 0.92f, 1}, kCentre, kRadius));
}

void Sparkle(Painter& p) {
  p.Fill(Polygon(StarCorners(kCentre, kRadius, kRadius * 0.18f, 4)), kWhite);
  Flash(p);
}

// Game scene furniture ------------------------------------------------------

// A faint hexagonal lattice: distance to the nearest cell edge, in pixels,
// for cells `cell` pixels across.
float HexEdgeDistance(Vec2 q, float cell) {
  const float w = cell, h = cell * 0.8660254f;
  auto centreOf = [&](float row, float col) { return Vec2{col * w + (static_cast<int>(row) % 2 ? w / 2 : 0), row * h}; };
  float row = std::round(q.y / h);
  float best = 1e9f, second = 1e9f;
  for (float r = row - 1; r <= row + 1; ++r) {
    float col = std::round((q.x - (static_cast<int>(r) % 2 ? w / 2 : 0)) / w);
    for (float c = col - 1; c <= col + 1; ++c) {
      float d = Vec2::Distance(q, centreOf(r, c));
      if (d < best) {
        second = best;
        best = d;
      } else if (d < second) {
        second = d;
      }
    }
  }
  return (second - best) * 0.5f;
}

// The play column's backdrop: deep blue falling to near black, a glow where
// the board hangs, a lattice that fades with depth and a vignette.
void Background(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.Fill(Box({w / 2, h / 2}, {w, h}), [w, h](Vec2 q) {
    float down = q.y / h;
    Color c = Mix(Color{0.13f, 0.17f, 0.38f, 1}, Color{0.04f, 0.05f, 0.13f, 1}, down);
    float glow = std::max(0.f, 1 - Vec2::Distance(q, {w * 0.5f, h * 0.3f}) / (w * 0.8f));
    c = Mix(c, Color{0.3f, 0.36f, 0.7f, 1}, glow * glow * 0.45f);
    float line = std::clamp(1.5f - HexEdgeDistance(q, w / 7.5f), 0.f, 1.f);
    c = Mix(c, Color{0.55f, 0.65f, 1, 1}, line * 0.07f * (1 - down));
    float side = std::abs(q.x / w - 0.5f) * 2;
    return Mix(c, Color::Black(), std::clamp((side - 0.7f) * 1.2f, 0.f, 0.4f));
  });
  for (int i = 0; i < 9; ++i) {
    Vec2 at = {w * (0.1f + 0.8f * std::fmod(i * 0.618f, 1.f)), h * (0.08f + 0.1f * i)};
    float r = w * (0.03f + 0.02f * (i % 3));
    p.Fill(Circle(at, r), [at, r](Vec2 q) {
      float t = std::clamp(Vec2::Distance(q, at) / r, 0.f, 1.f);
      return WithAlpha(Color{0.7f, 0.8f, 1, 1}, 0.08f * (1 - t * t));
    });
  }
}

// The margin beside the column on wide screens: darker, a diamond pattern,
// and a pillar along the edge that meets the column.
void Margin(Painter& p, bool left) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.Fill(Box({w / 2, h / 2}, {w, h}), [w, h](Vec2 q) {
    Color c = Mix(Color{0.08f, 0.1f, 0.24f, 1}, Color{0.03f, 0.03f, 0.09f, 1}, q.y / h);
    float u = std::fmod(q.x + q.y, 48.f), v = std::fmod(q.x - q.y + 4800.f, 48.f);
    float edge = std::min({u, 48 - u, v, 48 - v});
    return Mix(c, Color{0.4f, 0.45f, 0.85f, 1}, std::clamp(1.5f - edge, 0.f, 1.f) * 0.18f);
  });
  const float x = left ? w - 4 : 4;
  p.Fill(Box({x, h / 2}, {3, h}), [x](Vec2 q) {
    float t = (q.x - x) / 3;
    return Mix(Color{0.55f, 0.62f, 0.95f, 1}, Color{0.16f, 0.2f, 0.45f, 1}, std::abs(t));
  });
  p.Fill(Box({left ? w - 0.75f : 0.75f, h / 2}, {0.75f, h}), Color{0.85f, 0.9f, 1, 1});
}

// The ceiling the board hangs from: a riveted beam along the bottom edge
// and the dark roof above it.
void Ceiling(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float beamTop = h - 56, beamBottom = h - 16;
  p.Fill(Box({w / 2, beamTop / 2}, {w, beamTop / 2 + 1}), [beamTop](Vec2 q) {
    return Mix(Color{0.03f, 0.04f, 0.1f, 1}, Color{0.08f, 0.1f, 0.24f, 1}, q.y / beamTop);
  });
  p.Fill(Box({w / 2, (beamTop + beamBottom) / 2}, {w, (beamBottom - beamTop) / 2}), [beamTop, beamBottom](Vec2 q) {
    float t = (q.y - beamTop) / (beamBottom - beamTop);
    Color c = Mix(Color{0.62f, 0.7f, 0.98f, 1}, Color{0.2f, 0.25f, 0.55f, 1}, t);
    return t < 0.12f ? Mix(c, kWhite, 0.4f) : c;
  });
  for (float x = 24; x < w; x += 64) {
    Vec2 rivet = {x, (beamTop + beamBottom) / 2};
    p.Fill(Circle(rivet, 5.5f), Shaded({0.75f, 0.8f, 1, 1}, rivet, 5.5f));
  }
  p.Fill(Box({w / 2, beamBottom + 8}, {w, 8}), [beamBottom](Vec2 q) {
    return WithAlpha(Color::Black(), 0.45f * (1 - (q.y - beamBottom) / 16));
  });
}

// The HUD's backing bar, across the top of the column: a panel with rounded
// lower corners, a light rim along its lower edge and a soft shadow below.
void HudBar(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float shadow = 14, bottom = h - shadow;
  p.Fill(Box({w / 2, bottom - 4}, {w / 2, bottom / 2 + 12}, 26), [bottom](Vec2 q) {
    return WithAlpha(Color::Black(), 0.5f * std::clamp(1 - (q.y - bottom + 10) / 14, 0.f, 1.f));
  });
  p.Fill(Box({w / 2, bottom / 2 - 20}, {w / 2, bottom / 2 + 20}, 22), [bottom](Vec2 q) {
    return Mix(Color{0.2f, 0.25f, 0.55f, 1}, Color{0.11f, 0.13f, 0.32f, 1}, q.y / bottom);
  });
  p.Fill(Subtract(Box({w / 2, bottom / 2 - 20}, {w / 2, bottom / 2 + 20}, 22),
                  Box({w / 2, bottom / 2 - 23}, {w / 2, bottom / 2 + 20}, 22)),
         Color{0.55f, 0.68f, 1, 1});
}

// A dark inset capsule for a HUD value.
void Badge(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  Shape pill = Box({w / 2, h / 2}, {w / 2 - 3, h / 2 - 3}, h / 2 - 3);
  p.Fill(pill, [h](Vec2 q) { return Mix(Color{0.03f, 0.04f, 0.12f, 0.9f}, Color{0.08f, 0.1f, 0.25f, 0.9f}, q.y / h); });
  p.Fill(Subtract(pill, Grown(pill, -2.5f)), Color{0.45f, 0.55f, 0.95f, 0.9f});
}

// The swap button: a raised glossy capsule, brighter than the HUD's inset
// badges so it reads as something to press; a darker lip below gives it
// depth, a gloss band lights its upper half. Its label is drawn over it.
void SwapButton(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float lip = 8, r = (h - lip) / 2 - 3;
  Shape lower = Box({w / 2, h / 2 + lip / 2}, {w / 2 - 3, r}, r);
  Shape face = Box({w / 2, h / 2 - lip / 2}, {w / 2 - 3, r}, r);
  p.Fill(Grown(lower, 2), WithAlpha(kInk, 0.45f));
  p.Fill(lower, Color{0.1f, 0.2f, 0.55f, 1});
  p.Fill(face, [h](Vec2 q) { return Mix(Color{0.42f, 0.66f, 1, 1}, Color{0.16f, 0.36f, 0.86f, 1}, q.y / h); });
  Shape gloss = Box({w / 2, h * 0.22f}, {w / 2 - r * 0.8f, r * 0.28f}, r * 0.28f);
  p.Fill(gloss, [h](Vec2 q) { return WithAlpha(kWhite, 0.3f * std::clamp(1 - q.y / (h * 0.38f), 0.f, 1.f)); });
  p.Fill(Subtract(face, Grown(face, -3)), Color{0.7f, 0.84f, 1, 1});
}

// The launcher's direction arrow, pointing right (the aim turns it): a
// tapering shaft and a head, white with a soft dark edge.
void AimArrow(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  Shape head = Polygon({{w - 6, h / 2}, {w - 46, h / 2 - 26}, {w - 46, h / 2 + 26}});
  Shape shaft = Polygon({{10, h / 2 - 5}, {w - 44, h / 2 - 11}, {w - 44, h / 2 + 11}, {10, h / 2 + 5}});
  Shape arrow = [=](Vec2 q) { return std::min(head(q), shaft(q)); };
  p.Fill(Grown(arrow, 3), WithAlpha(kInk, 0.5f));
  p.Fill(arrow, [w](Vec2 q) { return WithAlpha(kWhite, 0.35f + 0.65f * q.x / w); });
}

// Board furniture ---------------------------------------------------------

void Launcher(Painter& p) {
  p.Fill(Circle(kCentre, kRadius * 1.05f), Color{0.12f, 0.16f, 0.3f, 0.9f});
  p.Fill(Ring(kCentre, kRadius * 1.02f, 4), Color{0.55f, 0.75f, 1, 1});
}

void SwitchArt(Painter& p) {
  p.Fill(Box(kCentre, {kRadius * 1.05f, kRadius * 0.5f}, 14), Color{0.12f, 0.16f, 0.3f, 0.85f});
  p.Fill(Capsule(kCentre + Vec2{-12, -8}, kCentre + Vec2{12, -8}, 2.5f), Color{0.55f, 0.75f, 1, 1});
  p.Fill(Polygon({kCentre + Vec2{12, -15}, kCentre + Vec2{22, -8}, kCentre + Vec2{12, -1}}), Color{0.55f, 0.75f, 1, 1});
  p.Fill(Capsule(kCentre + Vec2{-12, 8}, kCentre + Vec2{12, 8}, 2.5f), Color{0.55f, 0.75f, 1, 1});
  p.Fill(Polygon({kCentre + Vec2{-12, 1}, kCentre + Vec2{-22, 8}, kCentre + Vec2{-12, 15}}), Color{0.55f, 0.75f, 1, 1});
}

void StarIcon(Painter& p) { Star(p, kCentre + Vec2{0, 4}, kRadius, kRadius * 0.45f, Color{1, 0.82f, 0.15f, 1}); }

void StarSlot(Painter& p) { Star(p, kCentre + Vec2{0, 4}, kRadius, kRadius * 0.45f, Color{0.3f, 0.32f, 0.45f, 1}); }

// The star bar's groove and its fill, drawn at the bar's own proportions
// (the images are not stretched out of shape).
void BarBack(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  Shape pill = Box({w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, h / 2 - 2);
  p.Fill(pill, Color{0.03f, 0.04f, 0.12f, 0.95f});
  p.Fill(Subtract(pill, Grown(pill, -2.5f)), Color{0.45f, 0.55f, 0.95f, 1});
}

void BarFill(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.Fill(Box({w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, h / 2 - 1), [h](Vec2 q) {
    Color c = Mix(Color{1, 0.9f, 0.35f, 1}, Color{1, 0.5f, 0.08f, 1}, q.y / h);
    return q.y < h * 0.35f ? Mix(c, kWhite, 0.35f) : c;
  });
}

// Rays behind the flying star, faded out as it lands.
void StarGlow(Painter& p) {
  for (int i = 0; i < 12; ++i) {
    float a = i * kPi / 6;
    p.Fill(Polygon({kCentre, OnCircle(kRadius * 1.05f, a - 0.12f), OnCircle(kRadius * 1.05f, a + 0.12f)}),
           [](Vec2 q) { return WithAlpha(Color{1, 0.95f, 0.6f, 1}, 0.5f * (1 - Vec2::Distance(q, kCentre) / kRadius)); });
  }
  p.Fill(Circle(kCentre, kRadius * 0.7f), [](Vec2 q) {
    float t = std::clamp(Vec2::Distance(q, kCentre) / (kRadius * 0.7f), 0.f, 1.f);
    return WithAlpha(Color{1, 0.9f, 0.4f, 1}, 0.7f * (1 - t));
  });
}

void Hand(Painter& p) {
  Color skin = {1, 0.86f, 0.72f, 1};
  p.Fill(Capsule(kCentre + Vec2{-6, -34}, kCentre + Vec2{-6, 4}, 9), skin);
  p.Fill(Box(kCentre + Vec2{4, 22}, {24, 22}, 12), skin);
  p.Fill(Ring(kCentre + Vec2{-6, -40}, 16, 2.5f), Color{1, 1, 1, 0.8f});
}

// Booster balls: the ball a fired booster shows on the launcher and in its
// button. Each is a glossy ball in the booster's tint (the tint of its hit
// effects) with a white sign, so it never passes for an ordinary colour.

void BoosterBase(Painter& p, Color tint) {
  p.Fill(Circle(kCentre, kRadius), Shaded(tint, kCentre, kRadius));
  p.Fill(Ring(kCentre, kRadius * 0.86f, 2.5f), WithAlpha(kWhite, 0.7f));
}

void BoosterBomb(Painter& p) {
  BoosterBase(p, {1, 0.35f, 0.015f, 1});
  const float r = kRadius * 0.46f;
  const Vec2 c = kCentre + Vec2{-3, 7};
  p.Fill(Circle(c, r + 3), WithAlpha(kWhite, 0.9f));
  p.Fill(Circle(c, r), Shaded({0.14f, 0.12f, 0.16f, 1}, c, r));
  p.Fill(Box(c + Vec2{r * 0.55f, -r * 0.8f}, {7, 5}, 2), Color{0.4f, 0.38f, 0.44f, 1});
  p.Fill(Capsule(c + Vec2{r * 0.7f, -r - 3}, c + Vec2{r + 10, -r - 14}, 2.5f), Color{0.95f, 0.8f, 0.5f, 1});
  Star(p, c + Vec2{r + 12, -r - 16}, 11, 4.5f, Color{1, 0.95f, 0.3f, 1}, 6);
  Gloss(p);
}

void BoosterLightning(Painter& p) {
  BoosterBase(p, {0.16f, 0.7f, 1, 1});
  Shape bolt = Polygon({kCentre + Vec2{8, -40}, kCentre + Vec2{-20, 6}, kCentre + Vec2{-2, 6}, kCentre + Vec2{-10, 40},
                        kCentre + Vec2{20, -8}, kCentre + Vec2{2, -8}});
  p.Fill(Grown(bolt, 3), WithAlpha(Color{0.05f, 0.2f, 0.45f, 1}, 0.8f));
  p.Fill(bolt, Color{1, 0.98f, 0.75f, 1});
  Gloss(p);
}

void BoosterRainbow(Painter& p) {
  p.Fill(Circle(kCentre, kRadius), Shaded({0.99f, 0.8f, 0.14f, 1}, kCentre, kRadius));
  const Vec2 foot = kCentre + Vec2{0, 18};
  for (int i = 0; i < 6; ++i)
    p.Fill(Intersect(Intersect(Circle(kCentre, kRadius * 0.9f), Ring(foot, 40 - i * 6.f, 3.2f)),
                     Box(foot + Vec2{0, -30}, {50, 30})),
           kColours[(i + 0) % 6]);
  Star(p, kCentre + Vec2{0, 4}, 13, 5.5f, kWhite);
  p.Fill(Ring(kCentre, kRadius * 0.86f, 2.5f), WithAlpha(kWhite, 0.7f));
  Gloss(p);
}

// Drawn with its nose 64° above the x axis; the game turns it with the aim.
void BoosterRocket(Painter& p) {
  BoosterBase(p, {0.1f, 0.78f, 0.1f, 1});
  const float a = -64 * kPi / 180;  // y grows downwards in the picture
  const Vec2 along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
  auto at = [&](float u, float v) { return kCentre + along * u + across * v; };
  Shape body = Polygon({at(38, 0), at(20, 11), at(-20, 11), at(-20, -11), at(20, -11)});
  p.Fill(Grown(body, 3), WithAlpha(Color{0.02f, 0.25f, 0.05f, 1}, 0.8f));
  p.Fill(body, Color{0.97f, 0.97f, 1, 1});
  for (float side : {1.f, -1.f})
    p.Fill(Polygon({at(-4, 11 * side), at(-26, 22 * side), at(-20, 11 * side)}), Color{0.9f, 0.2f, 0.2f, 1});
  p.Fill(Circle(at(12, 0), 5.5f), Color{0.3f, 0.6f, 1, 1});
  p.Fill(Polygon({at(-20, 7), at(-36, 0), at(-20, -7)}), Color{1, 0.65f, 0.1f, 1});
  Gloss(p);
}

void BoosterAim(Painter& p) {
  BoosterBase(p, {0.55f, 0.3f, 0.9f, 1});
  p.Fill(Ring(kCentre, 24, 3.5f), kWhite);
  for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
    p.Fill(Capsule(kCentre + d * 14, kCentre + d * 38, 3.5f), kWhite);
  p.Fill(Circle(kCentre, 5), Color{1, 0.4f, 0.4f, 1});
  Gloss(p);
}

void BoosterSwitch(Painter& p) {
  BoosterBase(p, {0.2f, 0.5f, 0.95f, 1});
  for (int i = 0; i < 3; ++i) {
    const Vec2 c = OnCircle(22, -kPi / 2 + i * 2 * kPi / 3);
    p.Fill(Circle(c, 11.5f), WithAlpha(kWhite, 0.95f));
    p.Fill(Circle(c, 8.5f), Shaded(kColours[i * 2], c, 8.5f));
  }
  for (int i = 0; i < 3; ++i) {
    const float a0 = -kPi / 2 + i * 2 * kPi / 3 + 0.5f;
    p.Fill(Intersect(Ring(kCentre, 36, 2.5f),
                     Polygon({kCentre, OnCircle(80, a0), OnCircle(80, a0 + 1.1f)})),
           kWhite);
    const Vec2 tip = OnCircle(36, a0 + 1.1f);
    p.Fill(Circle(tip, 4.5f), kWhite);
  }
  Gloss(p);
}

// The booster button ------------------------------------------------------

// The plate: a rounded square, dark and deep, with a light rim.
void BoostPlate(Painter& p) {
  const Vec2 c = p.centre();
  const float h = p.width() * 0.5f - 6;
  p.Fill(Box(c + Vec2{0, 5}, {h, h}, 34), WithAlpha(Color::Black(), 0.45f));
  p.Fill(Box(c, {h, h}, 34), [h, c](Vec2 q) {
    return Mix(Color{0.24f, 0.3f, 0.62f, 1}, Color{0.1f, 0.12f, 0.3f, 1}, (q.y - c.y + h) / (2 * h));
  });
  p.Fill(Subtract(Box(c, {h, h}, 34), Box(c, {h - 5, h - 5}, 30)), Color{0.58f, 0.7f, 1, 1});
}

// What the charge looks like as it rises: white (tinted in the booster's
// colour by the button), brighter towards its top edge.
void BoostFill(Painter& p) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.Fill(Box({w / 2, h / 2}, {w / 2, h / 2}), [h](Vec2 q) { return WithAlpha(kWhite, 0.55f + 0.35f * (1 - q.y / h)); });
  p.Fill(Box({w / 2, 5}, {w / 2, 5}), kWhite);
}

// The rim over the well, with rounded inner corners that round off the bar.
void BoostFrame(Painter& p) {
  const Vec2 c = p.centre();
  const float h = p.width() * 0.5f - 6;
  p.Fill(Subtract(Box(c, {h, h}, 34), Box(c, {h - 16, h - 16}, 24)), Color{0.1f, 0.12f, 0.3f, 1});
  p.Fill(Subtract(Box(c, {h - 14, h - 14}, 26), Box(c, {h - 16, h - 16}, 24)), WithAlpha(Color{0.58f, 0.7f, 1, 1}, 0.6f));
}

// A full charge: a warm glow around the plate.
void BoostFull(Painter& p) {
  const Vec2 c = p.centre();
  const float h = p.width() * 0.5f;
  p.Fill(Box(c, {h - 2, h - 2}, 44), [c, h](Vec2 q) {
    const float edge = std::max(std::abs(q.x - c.x), std::abs(q.y - c.y)) / h;
    return WithAlpha(Color{1, 0.85f, 0.25f, 1}, std::clamp((edge - 0.7f) / 0.3f, 0.f, 1.f) *
                                                  std::clamp((1 - edge) / 0.12f, 0.f, 1.f));
  });
}

// The selected button: a thick bright ring with a halo, in white and gold.
void BoostSelected(Painter& p) {
  const Vec2 c = p.centre();
  const float h = p.width() * 0.5f;
  p.Fill(Subtract(Box(c, {h - 2, h - 2}, 46), Box(c, {h - 30, h - 30}, 30)), [c, h](Vec2 q) {
    const float edge = std::max(std::abs(q.x - c.x), std::abs(q.y - c.y)) / h;
    return WithAlpha(Color{1, 0.9f, 0.35f, 1}, 0.85f * std::clamp((1 - edge) / 0.1f, 0.f, 1.f));
  });
  p.Fill(Subtract(Box(c, {h - 16, h - 16}, 38), Box(c, {h - 27, h - 27}, 30)), kWhite);
}

// "Buy one": a white plus for the count badge.
void BoostPlus(Painter& p) {
  p.Fill(Capsule(kCentre + Vec2{-30, 0}, kCentre + Vec2{30, 0}, 9), kWhite);
  p.Fill(Capsule(kCentre + Vec2{0, -30}, kCentre + Vec2{0, 30}, 9), kWhite);
}

// The count badge: a red disc with a white rim.
void BoostBadge(Painter& p) {
  p.Fill(Circle(kCentre, kRadius), Color{0.9f, 0.2f, 0.25f, 1});
  p.Fill(Ring(kCentre, kRadius - 4, 4), kWhite);
}

// "Board/ball_05": the kind's number in two digits, as the skins name them too.
std::string KindSpriteName(int kind) {
  char name[32];
  std::snprintf(name, sizeof name, "Board/ball_%02d", kind);
  return name;
}

}  // namespace

std::vector<Look> AllLooks() {
  std::vector<Look> looks;
  auto kind = [&](int k, std::function<void(Painter&)> draw) {
    looks.push_back({KindSpriteName(k), std::move(draw)});
  };
  for (int k = 1; k <= 6; ++k) {
    kind(k, [k](Painter& p) { ShadedBall(p, kColours[k - 1]); });
    looks.push_back({KindSpriteName(k) + "_half", [k](Painter& p) { Half(p, kColours[k - 1]); }});
  }
  kind(7, RandomBall);
  kind(8, RandomBall);
  kind(9, [](Painter& p) { ShadedBall(p, {0.6f, 0.6f, 0.62f, 1}); });
  kind(10, StoneBall);
  kind(11, BlackHole);
  kind(12, Dandelion);
  kind(13, SlimeBomb);
  kind(14, BombBall);
  kind(15, PaintBall);
  kind(16, [](Painter& p) { DyeBall(p, {0.92f, 0.92f, 0.96f, 1}); });
  char name[32];
  for (int k = 1; k <= 6; ++k) {
    std::snprintf(name, sizeof name, "Board/dye_%02d", k);
    looks.push_back({name, [k](Painter& p) { DyeBall(p, kColours[k - 1]); }});
    std::snprintf(name, sizeof name, "Board/mark_%02d", k);
    looks.push_back({name, [k](Painter& p) { Marked(p, ColourMark(k)); }});
  }

  auto state = [&](const char* name, std::function<void(Painter&)> draw) {
    looks.push_back({std::string("Board/state_") + name, std::move(draw)});
  };
  state("radar", Radar);
  state("num", NumBadge);
  state("rocket", Rocket);
  state("next", Next);
  state("lock1", [](Painter& p) { Lock(p, 1); });
  state("lock2", [](Painter& p) { Lock(p, 2); });
  state("water", Water);
  state("frozen", Frozen);
  state("cobweb", Cobweb);
  state("shield1", [](Painter& p) { Shield(p, 1); });
  state("shield2", [](Painter& p) { Shield(p, 2); });
  state("fly", Fly);
  state("mouth_open", [](Painter& p) { Mouth(p, true); });
  state("mouth_closed", [](Painter& p) { Mouth(p, false); });

  for (auto& [name, draw] : std::initializer_list<std::pair<const char*, void (*)(Painter&)>>{
           {"launcher", Launcher}, {"switch", SwitchArt}, {"star", StarIcon}, {"star_slot", StarSlot},
           {"star_glow", StarGlow}, {"hand", Hand}})
    looks.push_back({std::string("Board/") + name, draw});
  for (auto& [name, draw] : std::initializer_list<std::pair<const char*, void (*)(Painter&)>>{
           {"bomb", BoosterBomb}, {"lightning", BoosterLightning}, {"rainbow", BoosterRainbow},
           {"rocket", BoosterRocket}, {"aim", BoosterAim}, {"switch", BoosterSwitch}})
    looks.push_back({std::string("Board/booster_") + name, draw});
  for (auto& [name, draw] : std::initializer_list<std::pair<const char*, void (*)(Painter&)>>{
           {"plate", BoostPlate}, {"frame", BoostFrame}, {"full", BoostFull}, {"selected", BoostSelected}})
    looks.push_back({std::string("Board/boost_") + name, draw, 256, 256});
  looks.push_back({"Board/boost_fill", BoostFill, 128, 128});
  looks.push_back({"Board/boost_badge", BoostBadge});
  looks.push_back({"Board/boost_plus", BoostPlus});
  looks.push_back({"Board/ball_white", [](Painter& p) { ShadedBall(p, {0.95f, 0.95f, 0.95f, 1}); }});
  for (auto& [name, draw] : std::initializer_list<std::pair<const char*, void (*)(Painter&)>>{
           {"flash", Flash}, {"ring", ShockRing}, {"shard", Shard}, {"sparkle", Sparkle}})
    looks.push_back({std::string("Effects/") + name, draw});

  // Pictures at the proportions of what shows them.
  looks.push_back({"Board/aim_arrow", AimArrow, 192, 64});
  looks.push_back({"Board/bar_back", BarBack, 512, 48});
  looks.push_back({"Board/bar_fill", BarFill, 512, 32});
  looks.push_back({"Board/hud_bar", HudBar, 720, 128});
  looks.push_back({"Board/hud_badge", Badge, 256, 96});
  looks.push_back({"Board/swap_button", SwapButton, 256, 118});
  looks.push_back({"Board/background", Background, 360, 800});
  looks.push_back({"Board/margin_left", [](Painter& p) { Margin(p, true); }, 320, 384});
  looks.push_back({"Board/margin_right", [](Painter& p) { Margin(p, false); }, 320, 384});
  looks.push_back({"Board/ceiling", Ceiling, 512, 256});
  return looks;
}

}  // namespace ballart
