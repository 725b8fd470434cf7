#pragma once
// The pictures of the panel theme (docs/look.md): one entry per sprite, with
// its size and how it is drawn. Frames and buttons are drawn to be sliced:
// their corners (kFrameBorder, kButtonBorder pixels) keep their shape however
// the image is stretched.
#include <functional>
#include <string>
#include <vector>

#include "painter.h"

namespace uiart {

constexpr int kFrameBorder = 64;   // UI/frame, UI/frame_band
constexpr int kButtonBorder = 52;  // UI/button_*

struct Art {
  std::string name;  // below the sprite folder, without ".png"
  int width, height;
  std::function<void(ballart::Painter&)> draw;
};

std::vector<Art> AllArt();
// The level flow's icons and the map's art (flow_art.cpp).
std::vector<Art> FlowArt();

// Drawing helpers of the theme, shared by both.
ballart::Color Hex(uint32_t rgb);
// `glyph` in white over a faint shadow of itself.
void Glyph(ballart::Painter& p, const ballart::Shape& glyph);
ballart::Shape Union(std::vector<ballart::Shape> parts);
std::vector<ballart::Vec2> StarPoints(ballart::Vec2 c, float outer, float inner);
void DrawStar(ballart::Painter& p, ballart::Color base);
// A soft shadow of a rounded box: full `alpha` inside, fading out over `blur` pixels.
void SoftShadow(ballart::Painter& p, ballart::Vec2 centre, ballart::Vec2 half, float radius, float blur, float alpha);
ballart::Paint Vertical(ballart::Color top, ballart::Color bottom, float y0, float y1);

}  // namespace uiart
