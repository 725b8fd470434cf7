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

}  // namespace uiart
