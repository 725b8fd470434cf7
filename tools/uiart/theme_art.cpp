/*
 * Draws the panel theme: frames, buttons, icons, the spinner and the backdrop. AllArt returns them
 * as names, sizes and draw functions, and the painting happens later, when a function is called
 * with a painter of the listed size. Frames, buttons and the backdrop work out their measures from
 * the painter, while the icons and the spinner use fixed pixel coordinates without scaling, so
 * those entries must stay 128 by 128. Shapes are signed distances, negative inside; the glyph
 * functions only build them, and Glyph gives them their shadow and white fill. Later fills cover
 * earlier ones, so shadows and rims come first.
 */
#include "theme_art.h"

#include <algorithm>
#include <cmath>

namespace uiart {

namespace {

using ballart::Box;
using ballart::Capsule;
using ballart::Circle;
using ballart::Color;
using ballart::Mix;
using ballart::Paint;
using ballart::Painter;
using ballart::Shape;
using ballart::Vec2;
using ballart::WithAlpha;

constexpr float kPi = 3.14159265f;

Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1};
}

// The palette (docs/look.md lists it with its contrast figures).
const Color kCream = Hex(0xFFF7EA);      // panel body, under the body text
const Color kCreamTop = Hex(0xFFFCF6);
const Color kFrameLine = Hex(0xE6CFA8);
const Color kBand = Hex(0xB8560F);       // title band, under white titles
const Color kGold = Hex(0xF5B921);
const Color kShadow = {0.05f, 0.03f, 0.12f, 1};

// `name` becomes part of the sprite names "UI/button_<name>" and "UI/button_<name>_pressed".
struct ButtonColour {
  std::string name;
  Color face;  // the colour under the white label
};
// AllArt makes a normal and a pressed picture from each entry. kBand has to stay defined above
// this table, because its value is copied when the table is initialised.
const ButtonColour kButtons[] = {
    {"green", Hex(0x237A33)}, {"blue", Hex(0x1F66C2)}, {"red", Hex(0xC23A2B)}, {"orange", kBand}};
// Also used, darkened, for the lock's keyhole, so a change here shows in both places.
const Color kDisabled = Hex(0x6E7280);

// A soft shadow of a rounded box: full `alpha` inside, fading out over `blur` pixels.
void SoftShadow(Painter& p, Vec2 centre, Vec2 half, float radius, float blur, float alpha) {
  // The fade straddles the edge of the box. With blur 14 and alpha 0.45, full strength starts 14
  // pixels inside, the edge has a quarter of it (about 0.11), and it reaches 0 at 14 pixels
  // outside, which is why the filled shape is grown by `blur`.
  Shape box = Box(centre, half, radius);
  p.Fill([=](Vec2 q) { return box(q) - blur; },
         [=](Vec2 q) {
           float t = std::clamp(0.5f - box(q) / (2 * blur), 0.f, 1.f);
           return WithAlpha(kShadow, alpha * t * t);
         });
}

// Blends from `top` at y0 to `bottom` at y1 and holds the end colours beyond them. y0 and y1 must
// differ, since their difference is the divisor.
Paint Vertical(Color top, Color bottom, float y0, float y1) {
  return [=](Vec2 q) { return Mix(top, bottom, std::clamp((q.y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// --- frames ----------------------------------------------------------------

void DrawFrame(Painter& p) {
  // Across the width, margin plus radius is 22 + 42 = 64, exactly kFrameBorder. Raising either
  // would push the curve into the part that gets stretched.
  const float w = float(p.width()), h = float(p.height()), margin = 22, radius = 42;
  Vec2 centre{w / 2, h / 2 - 3}, half{w / 2 - margin, h / 2 - margin};
  SoftShadow(p, centre + Vec2{0, 8}, half, radius, 14, 0.45f);
  p.Fill(Box(centre, half, radius), kFrameLine);
  // Half size and radius shrink by the same 5 pixels, so the frame line keeps one width around the
  // corners too.
  p.Fill(Box(centre, half - Vec2{5, 5}, radius - 5),
         Vertical(kCreamTop, kCream, centre.y - half.y, centre.y + half.y));
}

void DrawBand(Painter& p) {
  const float w = float(p.width()), h = float(p.height()), margin = 10, radius = 30;
  // At 160 by 128 the shadow ends at 62 + 5 + 54 + 7 = 128, the very bottom of the picture, so
  // there is no room for a larger offset or blur.
  Vec2 centre{w / 2, h / 2 - 2}, half{w / 2 - margin, h / 2 - margin};
  SoftShadow(p, centre + Vec2{0, 5}, half, radius, 7, 0.35f);
  p.Fill(Box(centre, half, radius), Mix(kBand, Color::Black(), 0.25f));
  // Moving the face up 3 while shrinking it by 3 leaves no dark edge at the top, 3 pixels at the
  // sides and 6 at the bottom, which reads as thickness.
  p.Fill(Box(centre - Vec2{0, 3}, half - Vec2{3, 3}, radius - 3),
         Vertical(Mix(kBand, Color::White(), 0.12f), kBand, centre.y - half.y, centre.y + half.y));
}

// --- buttons ---------------------------------------------------------------

enum class ButtonState { Normal, Pressed, Disabled };

// A face over a darker lip; pressed, the face sinks onto the lip.
void DrawButton(Painter& p, Color face, ButtonState state) {
  // Margin plus radius is 12 + 40 = 52, which is kButtonBorder, so the corners stay out of the
  // stretched middle. Change them together.
  const float w = float(p.width()), margin = 12, radius = 40, lip = 10;
  // The height is shared between two margins, the lip and the face. At 136 by 124 the face is 90
  // high, from y = 12 to 102, and the lip shows 10 pixels below it.
  Vec2 half{w / 2 - margin, (p.height() - 2 * margin - lip) / 2.f};
  Vec2 faceCentre{w / 2, margin + half.y};
  Vec2 lipCentre = faceCentre + Vec2{0, lip};
  // A pressed face drops 7 of the lip's 10 pixels, leaving 3 in view. The lip itself does not
  // move, so the button keeps its place on screen.
  float sink = state == ButtonState::Pressed ? lip - 3 : 0;
  // Darkened before any fill, so that the lip and the gradient, both mixed from `face`, follow
  // along.
  if (state == ButtonState::Pressed) face = Mix(face, Color::Black(), 0.12f);
  SoftShadow(p, lipCentre + Vec2{0, 4}, half, radius, 6, state == ButtonState::Pressed ? 0.25f : 0.4f);
  p.Fill(Box(lipCentre, half, radius), Mix(face, Color::Black(), 0.35f));
  Vec2 c = faceCentre + Vec2{0, sink};
  p.Fill(Box(c, half, radius),
         Vertical(Mix(face, Color::White(), 0.14f), Mix(face, Color::Black(), 0.08f), c.y - half.y, c.y + half.y));
  // A disabled button keeps its shadow, lip and face and goes without the highlight.
  if (state == ButtonState::Disabled) return;
  // The highlight: a soft band across the upper part of the face.
  Vec2 glossHalf{half.x - 14, half.y * 0.32f};
  Vec2 glossCentre = c - Vec2{0, half.y * 0.52f};
  // A radius equal to half the height gives the band round ends. It is placed from `c`, so it
  // sinks with a pressed face.
  p.Fill(Box(glossCentre, glossHalf, glossHalf.y),
         Vertical(WithAlpha(Color::White(), 0.38f), WithAlpha(Color::White(), 0.08f), glossCentre.y - glossHalf.y,
                  glossCentre.y + glossHalf.y));
}

// --- icons (white glyphs with a faint drop shadow, 128 px) -------------------

// Draws `glyph` in white over a shadow of itself.
void Glyph(Painter& p, const Shape& glyph) {
  // The lambda looks 4 pixels higher than the point it is asked about, which puts the shadow 4
  // pixels below the glyph.
  p.Fill([=](Vec2 q) { return glyph(q - Vec2{0, 4}); }, WithAlpha(kShadow, 0.35f));
  p.Fill(glyph, Color::White());
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Vec2 q) {
    float d = 1e9f;
    for (const Shape& s : parts) d = std::min(d, s(q));
    return d;
  };
}

// Negative right of `x`: for x = 80, a point at 90 gives -10. Meant for Intersect, to keep only
// the right part of a shape.
Shape HalfPlaneRight(float x) {
  return [=](Vec2 q) { return x - q.x; };
}

Shape Speaker() {
  Shape body = ballart::Polygon({{18, 48}, {42, 48}, {70, 24}, {70, 104}, {42, 80}, {18, 80}});
  // Both rings are centred on the middle of the speaker's open side; cutting them at x = 80 and 84
  // leaves two arcs that spread from it.
  Shape wave1 = ballart::Intersect(ballart::Ring({70, 64}, 20, 5), HalfPlaneRight(80));
  Shape wave2 = ballart::Intersect(ballart::Ring({70, 64}, 38, 5), HalfPlaneRight(84));
  return Union({body, wave1, wave2});
}

Shape Note() {
  // The right note sits 10 pixels higher than the left, and the beam rises by the same 10, from y
  // = 24 to 14.
  return Union({ballart::Ellipse({38, 92}, {17, 13}), ballart::Ellipse({92, 82}, {17, 13}),
                Capsule({53, 90}, {53, 30}, 5), Capsule({107, 80}, {107, 22}, 5),
                ballart::Polygon({{48, 24}, {112, 14}, {112, 32}, {48, 42}})});
}

// The colour-blind switch: four of the shapes the ball marks use.
Shape MarkShapes() {
  return Union({Circle({38, 40}, 22), ballart::Polygon({{90, 16}, {115, 60}, {65, 60}}), Box({38, 90}, {20, 20}, 3),
                ballart::Polygon({{90, 66}, {114, 90}, {90, 114}, {66, 90}})});
}

Shape Slash() { return Capsule({22, 22}, {106, 106}, 7); }

Shape CrossedOut(Shape s) {
  // A gap around the slash keeps it readable over the glyph.
  return Union({ballart::Subtract(std::move(s), Capsule({22, 22}, {106, 106}, 14)), Slash()});
}

Shape Gear() {
  std::vector<Shape> parts{Circle({64, 64}, 36)};
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    Vec2 dir{std::cos(a), std::sin(a)};
    // Teeth start on the disc's edge, 36 from the centre, so they join it without a gap.
    parts.push_back(Capsule(Vec2{64, 64} + dir * 36, Vec2{64, 64} + dir * 48, 9));
  }
  return ballart::Subtract(Union(std::move(parts)), Circle({64, 64}, 15));
}

Shape Cross() { return Union({Capsule({32, 32}, {96, 96}, 10), Capsule({96, 32}, {32, 96}, 10)}); }

Shape Arrow() {
  return ballart::Polygon({{20, 64}, {62, 24}, {62, 48}, {106, 48}, {106, 80}, {62, 80}, {62, 104}});
}

// Gives ten points, outer and inner in turn every 36 degrees, beginning straight up. Around (64,
// 68) with outer 58 the first tip is at y = 10.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
  std::vector<Vec2> points;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
    points.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return points;
}

void DrawStar(Painter& p, Color base) {
  // Centred at y = 68 because a five-pointed star reaches less far down than up: this one spans
  // about y = 10 to 115.
  Shape star = ballart::Polygon(StarPoints({64, 68}, 58, 25));
  p.Fill([=](Vec2 q) { return star(q - Vec2{0, 4}); }, WithAlpha(kShadow, 0.35f));
  p.Fill(star, Mix(base, Color::Black(), 0.3f));
  p.Fill(ballart::Polygon(StarPoints({64, 68}, 50, 21)), ballart::Shaded(base, {64, 68}, 50));
}

void DrawCoin(Painter& p) {
  p.Fill(Circle({64, 68}, 56), WithAlpha(kShadow, 0.35f));
  p.Fill(Circle({64, 64}, 56), Mix(kGold, Color::Black(), 0.3f));
  // The face is 4 smaller and 2 higher than the rim, so the rim shows 2 pixels at the top and 6 at
  // the bottom.
  p.Fill(Circle({64, 62}, 52), ballart::Shaded(kGold, {64, 62}, 52));
  p.Fill(ballart::Ring({64, 62}, 38, 3), Mix(kGold, Color::Black(), 0.22f));
  p.Fill(ballart::Polygon(StarPoints({64, 62}, 26, 11)), Mix(kGold, Color::White(), 0.45f));
}

void DrawLock(Painter& p) {
  // Negative above y = 60, keeping the top of the ring. Its cut ends are hidden in the body, which
  // begins at y = 56.
  Shape upperHalf = [](Vec2 q) { return q.y - 60; };
  Glyph(p, Union({ballart::Intersect(ballart::Ring({64, 56}, 24, 8), upperHalf), Box({64, 84}, {38, 28}, 8)}));
  p.Fill(Circle({64, 82}, 7), Mix(kDisabled, Color::Black(), 0.3f));
}

void DrawSpinner(Painter& p) {
  for (int i = 0; i < 10; ++i) {
    // Dots go clockwise from the top in steps of 36 degrees, growing from radius 6 to 11.4 and
    // from alpha 0.25 to 0.925.
    float a = -kPi / 2 + i * 2 * kPi / 10;
    Vec2 at = Vec2{64, 64} + Vec2{std::cos(a), std::sin(a)} * 46;
    p.Fill(Circle(at, 6 + i * 0.6f), WithAlpha(Color::White(), 0.25f + 0.075f * i));
  }
}

// --- scene backdrop --------------------------------------------------------

// Deep blue to violet, with faint bubbles at fixed places.
void DrawBackdrop(Painter& p) {
  const float w = float(p.width()), h = float(p.height());
  // The box is 2 pixels larger than the picture on each side, which keeps its edge out of view.
  p.Fill(Box({w / 2, h / 2}, {w / 2 + 2, h / 2 + 2}), Vertical(Hex(0x2A3366), Hex(0x4B2C6F), 0, h));
  // The fixed start value makes the bubbles come out the same on every run.
  uint32_t seed = 12345;
  // Steps a 32-bit generator that wraps on overflow, drops the low 8 bits and divides the other 24
  // by 2^24, giving a value from 0 up to but not including 1.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / float(1 << 24);
  };
  for (int i = 0; i < 26; ++i) {
    // Each bubble takes four values in a fixed order: x, y, radius, alpha. The braces guarantee x
    // before y. One call more or fewer would change the bubbles that follow.
    Vec2 c{next() * w, next() * h};
    float r = 10 + next() * 46;
    float a = 0.04f + next() * 0.07f;
    p.Fill(Circle(c, r), WithAlpha(Color::White(), a));
    p.Fill(Circle(c - Vec2{r * 0.35f, r * 0.35f}, r * 0.25f), WithAlpha(Color::White(), a));
  }
}

}  // namespace

std::vector<Art> AllArt() {
  std::vector<Art> art{
      {"UI/frame", 2 * kFrameBorder + 32, 2 * kFrameBorder + 32, DrawFrame},
      {"UI/frame_band", 2 * kFrameBorder + 32, 2 * 48 + 32, DrawBand},
      {"UI/button_disabled", 2 * kButtonBorder + 32, 2 * kButtonBorder + 20,
       [](Painter& p) { DrawButton(p, kDisabled, ButtonState::Disabled); }},
      {"UI/icon_sound", 128, 128, [](Painter& p) { Glyph(p, Speaker()); }},
      {"UI/icon_sound_off", 128, 128, [](Painter& p) { Glyph(p, CrossedOut(Speaker())); }},
      {"UI/icon_music", 128, 128, [](Painter& p) { Glyph(p, Note()); }},
      {"UI/icon_music_off", 128, 128, [](Painter& p) { Glyph(p, CrossedOut(Note())); }},
      {"UI/icon_colour_marks", 128, 128, [](Painter& p) { Glyph(p, MarkShapes()); }},
      {"UI/icon_colour_marks_off", 128, 128, [](Painter& p) { Glyph(p, CrossedOut(MarkShapes())); }},
      {"UI/icon_settings", 128, 128, [](Painter& p) { Glyph(p, Gear()); }},
      {"UI/icon_close", 128, 128, [](Painter& p) { Glyph(p, Cross()); }},
      {"UI/icon_back", 128, 128, [](Painter& p) { Glyph(p, Arrow()); }},
      {"UI/icon_coin", 128, 128, DrawCoin},
      {"UI/icon_star", 128, 128, [](Painter& p) { DrawStar(p, kGold); }},
      {"UI/icon_star_empty", 128, 128, [](Painter& p) { DrawStar(p, Hex(0xB9B4C9)); }},
      {"UI/icon_lock", 128, 128, DrawLock},
      {"UI/spinner", 128, 128, DrawSpinner},
      {"UI/backdrop", 540, 960, DrawBackdrop},
  };
  for (const ButtonColour& b : kButtons) {
    int w = 2 * kButtonBorder + 32, h = 2 * kButtonBorder + 20;
    Color face = b.face;
    // The colour is captured by value, so the stored function does not depend on the loop. Both
    // states share one size, so swapping sprites on a press does not shift the button.
    art.push_back({"UI/button_" + b.name, w, h, [face](Painter& p) { DrawButton(p, face, ButtonState::Normal); }});
    art.push_back(
        {"UI/button_" + b.name + "_pressed", w, h, [face](Painter& p) { DrawButton(p, face, ButtonState::Pressed); }});
  }
  return art;
}

}  // namespace uiart
