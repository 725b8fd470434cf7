/*
 * Draws the pictures of items, coin packs, gift boxes and shop pieces, and hands them out as a
 * table of names, sizes and draw functions. Nothing is painted while ItemArt builds that table; a
 * picture appears when its entry's function is called with a painter. Shapes are functions from a
 * point to a signed distance, negative inside, and are joined, moved and cut as such before being
 * filled. Fills go over what is already there, so the code works from back to front: shadow, rim,
 * face, highlight. Items, packs and glyphs go through Pen's 128-unit square, while the tile and
 * the glow work in the painter's own pixels.
 */
#include "item_art.h"

#include <algorithm>
#include <cmath>

namespace uiart {

namespace {

using ballart::Box;
using ballart::Capsule;
using ballart::Circle;
using ballart::Color;
using ballart::Ellipse;
using ballart::Mix;
using ballart::Paint;
using ballart::Painter;
using ballart::Polygon;
using ballart::Ring;
using ballart::Shape;
using ballart::Vec2;
using ballart::WithAlpha;

constexpr float kPi = 3.14159265f;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha, ignoring any higher bits: 0xF5B921
// gives 245/255, 185/255 and 33/255.
Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1};
}

const Color kGold = Hex(0xF5B921);
const Color kShadow = {0.05f, 0.03f, 0.12f, 1};
const Color kInk = Hex(0x2A2340);

// Draws in a 128-unit square whatever the picture's size, so one drawing
// serves every size it is shown at.
class Pen {
 public:
  // The scale comes from the width alone, so pictures drawn through a Pen need to be square. A
  // width of 192 gives 1.5, so pixel 96 is looked up at unit 64.
  explicit Pen(Painter& p) : p_(p), k_(p.width() / 128.f) {}
  void Fill(Shape s, Paint paint) const {
    const float k = k_;
    // The point is scaled down to units before the shape is asked, and the distance is scaled back
    // up to pixels. The paint takes the same unit coordinates, so gradients stay lined up with
    // their shapes.
    p_.Fill([s = std::move(s), k](Vec2 q) { return s(q * (1 / k)) * k; },
            [paint = std::move(paint), k](Vec2 q) { return paint(q * (1 / k)); });
  }
  void Fill(Shape s, Color c) const { Fill(std::move(s), ballart::Solid(c)); }
  // The shape's soft drop shadow, then the shape in a darker rim and its face.
  void Solid3D(const Shape& s, Paint face, Color rim) const {
    // Subtracting 5 from the lookup point moves the shadow 5 units down, as y grows downward.
    // Taking 1 off the distance makes it 1 unit larger all round.
    Fill([s](Vec2 q) { return s(q - Vec2{0, 5}) - 1; }, WithAlpha(kShadow, 0.3f));
    // The rim grows outward by 2.5 units and the face keeps the shape's full size, so leave that
    // much room around the shape.
    Fill([s](Vec2 q) { return s(q) - 2.5f; }, rim);
    Fill(s, std::move(face));
  }

 private:
  Painter& p_;
  float k_;
};

// The nearest part decides the distance. An empty list gives 1e9, which is far outside everywhere,
// so it draws nothing.
Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Vec2 q) {
    float d = 1e9f;
    for (const Shape& s : parts) d = std::min(d, s(q));
    return d;
  };
}

Shape Moved(Shape s, Vec2 by) {
  return [s = std::move(s), by](Vec2 q) { return s(q - by); };
}

// Returns 2 * tips points, outer and inner radius in turn, starting straight up. With five tips
// the step is 36 degrees: the first point is `outer` above `c`, the next lies on the inner radius.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int tips = 5) {
  std::vector<Vec2> points;
  for (int i = 0; i < 2 * tips; ++i) {
    float a = -kPi / 2 + i * kPi / tips, r = i % 2 ? inner : outer;
    points.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return points;
}

void Sparkle(const Pen& pen, Vec2 c, float r) {
  pen.Fill(Polygon(StarPoints(c, r, r * 0.28f, 4)), WithAlpha(Color::White(), 0.95f));
}

// Layers a shadow, a dark disc and a shaded face 3 units smaller, so `r` has to be above 3. For r
// = 50 the highlight sits 17.5 left of and 20 above the centre, 14 by 9 in radius.
void Ball(const Pen& pen, Vec2 c, float r, Color base) {
  pen.Fill(Circle(c + Vec2{0, 4}, r), WithAlpha(kShadow, 0.3f));
  pen.Fill(Circle(c, r), Mix(base, Color::Black(), 0.3f));
  pen.Fill(Circle(c, r - 3), ballart::Shaded(base, c, r - 3));
  pen.Fill(Ellipse(c + Vec2{-r * 0.35f, -r * 0.4f}, {r * 0.28f, r * 0.18f}), WithAlpha(Color::White(), 0.55f));
}

// A coin seen from the front (`flat` 1) or lying down (`flat` < 1).
void Coin(const Pen& pen, Vec2 c, float r, float flat = 1) {
  Vec2 radii{r, r * flat};
  pen.Fill(Ellipse(c + Vec2{0, 4}, radii), WithAlpha(kShadow, 0.3f));
  // A lying coin shows its thickness: a darker ellipse 0.16 r lower, mostly hidden by the top
  // drawn next. For r = 30 a strip of about 4.8 units stays visible at the bottom.
  if (flat < 1) pen.Fill(Ellipse(c + Vec2{0, r * 0.16f}, radii), Mix(kGold, Color::Black(), 0.4f));
  pen.Fill(Ellipse(c, radii), Mix(kGold, Color::Black(), 0.28f));
  // The inset is squashed by `flat` as well, so the rim narrows at top and bottom like the rest of
  // a lying coin.
  pen.Fill(Ellipse(c - Vec2{0, 1.5f}, radii - Vec2{3.5f, 3.5f * flat}), ballart::Shaded(kGold, c, r));
  pen.Fill(Ellipse(c - Vec2{0, 1.5f}, radii * 0.68f), Mix(kGold, Color::Black(), 0.12f));
  // The star is built around the origin so that squashing y acts about the coin's own centre; only
  // then is it moved into place.
  std::vector<Vec2> star = StarPoints({0, 0}, r * 0.42f, r * 0.18f);
  for (Vec2& v : star) v = c - Vec2{0, 1.5f} + Vec2{v.x, v.y * flat};
  pen.Fill(Polygon(star), Mix(kGold, Color::White(), 0.5f));
}

// --- items -------------------------------------------------------------------

void DrawMoves(Painter& p) {
  Pen pen(p);
  Ball(pen, {64, 66}, 50, Hex(0x2E9BD6));
  // The added function is negative right of a slightly slanted line, which passes x = 58 at y =
  // 66. Intersecting keeps that side of the ring as the arc.
  Shape arc = ballart::Intersect(Ring({64, 66}, 28, 7), [](Vec2 q) { return -(q.x - 64) - (q.y - 66) * 0.2f - 6; });
  Shape head = Polygon({{46, 30}, {70, 44}, {44, 58}});
  pen.Fill(Union({arc, Moved(head, {-6, 2})}), Color::White());
  pen.Fill(Union({Capsule({76, 78}, {100, 78}, 5), Capsule({88, 66}, {88, 90}, 5)}), Color::White());
}

void DrawBomb(Painter& p) {
  Pen pen(p);
  // The fuse goes first so that the ball and its cap cover its lower end.
  pen.Fill(Capsule({82, 38}, {96, 20}, 5), Hex(0x8A6A3B));
  Ball(pen, {58, 72}, 44, Hex(0x3A3F55));
  pen.Fill(Box({80, 36}, {12, 9}, 3), Hex(0x5A607A));
  pen.Fill(Polygon(StarPoints({100, 17}, 16, 6, 6)), Hex(0xFF8A1F));
  pen.Fill(Polygon(StarPoints({100, 17}, 8, 3, 6)), Hex(0xFFE07A));
}

void DrawLightning(Painter& p) {
  Pen pen(p);
  Ball(pen, {64, 64}, 52, Hex(0x6A3FC7));
  Shape bolt = Polygon({{72, 12}, {34, 72}, {60, 72}, {50, 116}, {94, 52}, {66, 52}, {80, 12}});
  pen.Solid3D(bolt, ballart::Shaded(Hex(0xFFD23F), {60, 50}, 60), Hex(0xB97A00));
}

void DrawRainbow(Painter& p) {
  Pen pen(p);
  const Color colours[] = {Hex(0xE8413C), Hex(0xF59A23), Hex(0xF5D423), Hex(0x47B85A), Hex(0x2E8FE0), Hex(0x8A4FD8)};
  pen.Fill(Circle({64, 68}, 52), WithAlpha(kShadow, 0.3f));
  // Radii run 52, 44, 36, 28, 20, 12. Each disc hides the middle of the one before and leaves an
  // 8-unit band, so the largest must come first.
  for (int i = 0; i < 6; ++i) pen.Fill(Circle({64, 64}, 52 - i * 8.0f), colours[i]);
  pen.Fill(Circle({64, 64}, 8), Color::White());
  pen.Fill(Ellipse({46, 40}, {16, 9}), WithAlpha(Color::White(), 0.5f));
}

void DrawRocket(Painter& p) {
  Pen pen(p);
  // The flames come before the body, which reaches down to y = 100 and hides their flat tops at
  // 98.
  pen.Fill(Polygon({{52, 98}, {64, 126}, {76, 98}}), Hex(0xFF8A1F));
  pen.Fill(Polygon({{57, 98}, {64, 116}, {71, 98}}), Hex(0xFFE07A));
  Shape fins = Union({Polygon({{44, 70}, {26, 100}, {46, 96}}), Polygon({{84, 70}, {102, 100}, {82, 96}})});
  pen.Solid3D(fins, ballart::Solid(Hex(0xD83A34)), Hex(0x8F1F1A));
  Shape body = Union({Ellipse({64, 56}, {22, 46}), Box({64, 90}, {18, 10}, 4)});
  pen.Solid3D(body, ballart::Shaded(Hex(0xF1F2F7), {56, 44}, 50), Hex(0x9EA3B5));
  pen.Fill(Circle({64, 50}, 12), Hex(0x2C5EA8));
  pen.Fill(Circle({64, 50}, 8), Hex(0x7FC4FF));
  // The nose is the body's own ellipse cut off below y = 28, so its outline matches the body
  // exactly. Change both ellipses together.
  pen.Fill(ballart::Intersect(Ellipse({64, 56}, {22, 46}), [](Vec2 q) { return q.y - 28; }), Hex(0xD83A34));
}

void DrawAim(Painter& p) {
  Pen pen(p);
  pen.Fill(Circle({64, 68}, 48), WithAlpha(kShadow, 0.25f));
  pen.Fill(Circle({64, 64}, 48), Color::White());
  Shape sight = Union({Ring({64, 64}, 36, 6), Ring({64, 64}, 16, 5), Capsule({64, 10}, {64, 36}, 5),
                       Capsule({64, 92}, {64, 118}, 5), Capsule({10, 64}, {36, 64}, 5),
                       Capsule({92, 64}, {118, 64}, 5)});
  pen.Fill(sight, Hex(0xD83A34));
  pen.Fill(Circle({64, 64}, 5), Hex(0xD83A34));
}

void DrawSwitch(Painter& p) {
  Pen pen(p);
  Ball(pen, {44, 74}, 30, Hex(0xE8413C));
  Ball(pen, {84, 54}, 30, Hex(0x2E8FE0));
  // The cut is negative from y = 40 downward and keeps the lower part of the ring; the triangle
  // sits on its right end as the arrow head.
  Shape arrows = Union({ballart::Intersect(Ring({64, 64}, 54, 5), [](Vec2 q) { return -(q.y - 40); }),
                        Polygon({{110, 30}, {120, 56}, {96, 50}})});
  pen.Fill(arrows, Color::White());
}

void DrawItemCoin(Painter& p) { Coin(Pen(p), {64, 64}, 52); }

// --- coin packs ----------------------------------------------------------------

// A pile: coins lying in rows, the bottom row widest, one standing in front.
void CoinPile(const Pen& pen, int rows, float r, Vec2 base) {
  // Rows are drawn from the bottom up so that higher coins overlap lower ones. Three rows hold 3,
  // 2 and 1 coins; with r = 20 the bottom three stand at -30, 0 and 30 from the base, and each row
  // is 14 higher.
  for (int row = 0; row < rows; ++row) {
    int n = rows - row;
    for (int i = 0; i < n; ++i) {
      float x = base.x + (i - (n - 1) / 2.f) * r * 1.5f;
      float y = base.y - row * r * 0.7f;
      Coin(pen, {x, y}, r, 0.45f);
    }
  }
}

void DrawCoinsPack(Painter& p, int size) {
  Pen pen(p);
  switch (size) {
    case 1:
      // Stacks three lying coins at y = 96, 84 and 72, lowest first, so each covers part of the
      // one below.
      for (int i = 0; i < 3; ++i) Coin(pen, {64, 96 - i * 12.f}, 30, 0.45f);
      Coin(pen, {86, 70}, 26);
      break;
    case 2:
      CoinPile(pen, 3, 20, {64, 100});
      Coin(pen, {94, 78}, 22);
      Sparkle(pen, {36, 38}, 12);
      break;
    case 3: {
      Shape sack = Union({Ellipse({64, 86}, {44, 36}), Polygon({{46, 56}, {82, 56}, {74, 36}, {54, 36}})});
      pen.Solid3D(sack, ballart::Shaded(Hex(0xB8824A), {54, 72}, 56), Hex(0x6E4520));
      pen.Fill(Capsule({50, 42}, {78, 42}, 5), Hex(0x6E4520));
      Coin(pen, {64, 86}, 22);
      Coin(pen, {64, 28}, 16, 0.45f);
      Sparkle(pen, {100, 40}, 12);
      break;
    }
    // Takes any size other than 1 to 3; ItemArt asks for 4 and 5.
    default: {
      // A chest, open and full of coins; the biggest pack overflows.
      const bool overflowing = size >= 5;
      // The pile is drawn before the chest, whose front then hides the lower coins. The chest
      // starts at y = 58; the four-row pile has its top row at 26.5, the three-row one at 41.
      if (overflowing) CoinPile(pen, 4, 15, {64, 58});
      else CoinPile(pen, 3, 15, {64, 62});
      Shape chest = Box({64, 86}, {46, 28}, 8);
      pen.Solid3D(chest, ballart::Shaded(Hex(0x9A5A2C), {54, 78}, 60), Hex(0x58301A));
      pen.Fill(Box({64, 66}, {48, 6}, 3), Hex(0xE2A92E));
      pen.Fill(Box({64, 88}, {7, 10}, 3), Hex(0xE2A92E));
      pen.Fill(Box({30, 86}, {4, 26}, 2), Hex(0xE2A92E));
      pen.Fill(Box({98, 86}, {4, 26}, 2), Hex(0xE2A92E));
      if (overflowing) {
        Coin(pen, {20, 104}, 14, 0.45f);
        Coin(pen, {108, 108}, 14, 0.45f);
        Sparkle(pen, {24, 34}, 13);
      }
      Sparkle(pen, {104, 30}, 12);
      break;
    }
  }
}

// --- item packs: gift boxes --------------------------------------------------

void DrawGift(Painter& p, Color box, Color ribbon, float scale) {
  Pen pen(p);
  // Scales offsets, sizes and most corners about `c`, so the box shrinks towards (64, 70). The
  // rims from Solid3D, the ribbon's corners and the sparkle keep their size.
  const float s = scale;
  Vec2 c{64, 70};
  Shape body = Box(c + Vec2{0, 14 * s}, Vec2{40, 30} * s, 6 * s);
  Shape lid = Box(c - Vec2{0, 18 * s}, Vec2{46, 10} * s, 5 * s);
  pen.Solid3D(body, ballart::Shaded(box, c, 60 * s), Mix(box, Color::Black(), 0.4f));
  pen.Solid3D(lid, ballart::Shaded(Mix(box, Color::White(), 0.12f), c, 60 * s), Mix(box, Color::Black(), 0.4f));
  // The ribbon follows body and lid so that it crosses both, and the bow and knot then cover its
  // top end.
  pen.Fill(Box(c + Vec2{0, 4 * s}, Vec2{7, 42} * s, 2), ribbon);
  Shape bow = Union({Ellipse(c + Vec2{-14, -36} * s, Vec2{14, 9} * s), Ellipse(c + Vec2{14, -36} * s, Vec2{14, 9} * s)});
  pen.Solid3D(bow, ballart::Solid(ribbon), Mix(ribbon, Color::Black(), 0.35f));
  pen.Fill(Circle(c + Vec2{0, -34} * s, 6 * s), Mix(ribbon, Color::Black(), 0.2f));
  Sparkle(pen, {104, 30}, 11);
}

// --- shop pieces ---------------------------------------------------------------

// The card behind a shop offer: white with a soft edge and shadow, sliced (border 48).
void DrawTile(Painter& p) {
  const float w = float(p.width()), h = float(p.height());
  // For the 128-pixel tile this gives a box from x = 14 to 114. Its corners end at 14 + 30 = 44,
  // inside the 48-pixel border, so stretching the middle does not bend them.
  Vec2 c{w / 2, h / 2 - 3}, half{w / 2 - 14, h / 2 - 14};
  // The filled shape is 6 pixels larger than the box to give the fade room: alpha is 0.22 at the
  // box's edge, 0.11 three pixels out and 0 at six.
  p.Fill([=](Vec2 q) { return Box(c + Vec2{0, 6}, half, 30)(q) - 6; },
         [=](Vec2 q) { return WithAlpha(kShadow, 0.22f * std::clamp(-Box(c + Vec2{0, 6}, half, 30)(q) / 6 + 1, 0.f, 1.f)); });
  p.Fill(Box(c, half, 30), Hex(0xE9DCC4));
  p.Fill(Box(c, half - Vec2{3, 3}, 27), Hex(0xFFFDF8));
}

void DrawGlow(Painter& p) {
  const Vec2 c = p.centre();
  const float r = p.width() / 2.f;
  p.Fill(Circle(c, r), [=](Vec2 q) {
    // Falls from 1 at the centre to 0 at the rim. Squaring it makes the glow drop faster: halfway
    // out alpha is 0.75 * 0.25, about 0.19.
    float t = std::clamp(1 - std::hypot(q.x - c.x, q.y - c.y) / r, 0.f, 1.f);
    return WithAlpha(Hex(0xFFD86B), 0.75f * t * t);
  });
  // Twelve thin wedges, 30 degrees apart and 0.2 radians wide, lie over the glow and fade evenly
  // towards the rim.
  for (int i = 0; i < 12; ++i) {
    float a = i * kPi / 6;
    Vec2 d{std::cos(a), std::sin(a)};
    p.Fill(Polygon({c, c + Vec2{std::cos(a - 0.1f), std::sin(a - 0.1f)} * r * 0.95f,
                    c + Vec2{std::cos(a + 0.1f), std::sin(a + 0.1f)} * r * 0.95f}),
           [=](Vec2 q) {
             float t = std::clamp(1 - std::hypot(q.x - c.x, q.y - c.y) / r, 0.f, 1.f);
             return WithAlpha(Color::White(), 0.35f * t);
           });
    (void)d;
  }
}

// White glyphs with a faint shadow, like the theme's icons.
void Glyph(Painter& p, const Shape& glyph) {
  Pen pen(p);
  pen.Fill([=](Vec2 q) { return glyph(q - Vec2{0, 4}); }, WithAlpha(kShadow, 0.35f));
  pen.Fill(glyph, Color::White());
}

Shape VideoGlyph() {
  // The triangle is a hole, not a painted mark, so whatever lies behind the icon shows through it,
  // with a sliver of the shadow along its upper edge.
  return ballart::Subtract(Box({64, 64}, {48, 36}, 12), Polygon({{52, 44}, {86, 64}, {52, 84}}));
}

// A shopping cart: the basket, its handle and two wheels.
Shape ShopGlyph() {
  Shape basket = Polygon({{34, 40}, {112, 40}, {100, 80}, {44, 80}});
  // The three strokes share their end points, (30, 26) and (46, 88), so the handle stays in one
  // piece. Move both copies of a joint together.
  Shape handle = Union({Capsule({12, 26}, {30, 26}, 6), Capsule({30, 26}, {46, 88}, 6), Capsule({46, 88}, {102, 88}, 6)});
  return Union({basket, handle, Circle({52, 106}, 10), Circle({96, 106}, 10)});
}

}  // namespace

std::vector<Art> ItemArt() {
  // main writes each entry to its name plus ".png", so a name also used in another table would
  // overwrite that picture. A prefix such as "UI/" becomes a folder.
  std::vector<Art> art{
      {"item_coin", 192, 192, DrawItemCoin},
      {"item_moves", 192, 192, DrawMoves},
      {"item_bomb", 192, 192, DrawBomb},
      {"item_lightning", 192, 192, DrawLightning},
      {"item_rainbow", 192, 192, DrawRainbow},
      {"item_rocket", 192, 192, DrawRocket},
      {"item_aim", 192, 192, DrawAim},
      {"item_switch", 192, 192, DrawSwitch},
      {"package_starter", 256, 256, [](Painter& p) { DrawGift(p, Hex(0x2FA35A), Hex(0xF5D423), 0.82f); }},
      {"package_small", 256, 256, [](Painter& p) { DrawGift(p, Hex(0x2E7FD6), Hex(0xF2F2F2), 0.86f); }},
      {"package_medium", 256, 256, [](Painter& p) { DrawGift(p, Hex(0x8A4FD8), Hex(0xF5B921), 0.93f); }},
      {"package_big", 256, 256, [](Painter& p) { DrawGift(p, Hex(0xD83A34), Hex(0xF5D423), 1.0f); }},
      {"UI/tile", 2 * 48 + 32, 2 * 48 + 32, DrawTile},
      {"UI/glow", 256, 256, DrawGlow},
      {"UI/icon_video", 128, 128, [](Painter& p) { Glyph(p, VideoGlyph()); }},
      {"UI/icon_shop", 128, 128, [](Painter& p) { Glyph(p, ShopGlyph()); }},
  };
  // `size` is captured by value because the function runs long after this loop has ended.
  for (int size = 1; size <= 5; ++size)
    art.push_back({"coins_pack_" + std::to_string(size), 256, 256, [size](Painter& p) { DrawCoinsPack(p, size); }});
  return art;
}

}  // namespace uiart
