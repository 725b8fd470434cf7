#include "ball_looks.h"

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

void Star(Painter& p, Vec2 centre, float outer, float inner, Color c, int points = 5) {
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    float angle = -kPi / 2 + i * kPi / points;
    float r = i % 2 == 0 ? outer : inner;
    corners.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  p.Fill(Polygon(corners), c);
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

void DyeBall(Painter& p) {
  p.Fill(Circle(kCentre, kRadius), Shaded({0.9f, 0.9f, 0.95f, 1}, kCentre, kRadius));
  // A drop: a circle with a point on top.
  Vec2 c = kCentre + Vec2{0, 8};
  p.Fill(Circle(c, 20), kColours[4]);
  p.Fill(Polygon({c + Vec2{-17, -10}, c + Vec2{0, -40}, c + Vec2{17, -10}}), kColours[4]);
  p.Fill(Circle(c + Vec2{-7, -4}, 5), WithAlpha(kWhite, 0.7f));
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

void Next(Painter& p) {
  Color c = {1, 1, 1, 0.95f};
  // Three quarters of a ring, open at the top right, with an arrow head.
  Shape gap = Polygon({kCentre, kCentre + Vec2{0, -kRadius * 2}, kCentre + Vec2{kRadius * 2, -kRadius * 2},
                       kCentre + Vec2{kRadius * 2, 0}});
  p.Fill(Subtract(Ring(kCentre, kRadius * 0.85f, 3.5f), gap), c);
  Vec2 tip = kCentre + Vec2{kRadius * 0.85f, 0};
  p.Fill(Polygon({tip + Vec2{-11, 2}, tip + Vec2{11, 2}, tip + Vec2{0, -14}}), c);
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

void BarBack(Painter& p) { p.Fill(Box(kCentre, {kRadius, kRadius * 0.3f}, kRadius * 0.28f), Color{0.15f, 0.17f, 0.3f, 1}); }

void BarFill(Painter& p) {
  p.Fill(Box(kCentre, {kRadius * 0.95f, kRadius * 0.22f}, kRadius * 0.2f),
         [](Vec2 q) { return Mix(Color{1, 0.9f, 0.35f, 1}, Color{1, 0.55f, 0.1f, 1}, q.y / kSpriteSize); });
}

void Hand(Painter& p) {
  Color skin = {1, 0.86f, 0.72f, 1};
  p.Fill(Capsule(kCentre + Vec2{-6, -34}, kCentre + Vec2{-6, 4}, 9), skin);
  p.Fill(Box(kCentre + Vec2{4, 22}, {24, 22}, 12), skin);
  p.Fill(Ring(kCentre + Vec2{-6, -40}, 16, 2.5f), Color{1, 1, 1, 0.8f});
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
  kind(16, DyeBall);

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
           {"bar_back", BarBack}, {"bar_fill", BarFill}, {"hand", Hand}})
    looks.push_back({std::string("Board/") + name, draw});
  return looks;
}

}  // namespace ballart
