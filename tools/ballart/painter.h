#pragma once
// A small antialiased painter for the ball art: shapes are signed distance
// functions in pixel units (negative inside), composited "over" the picture
// with one pixel of soft edge, so circles and strokes come out smooth.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bitmap.h"

namespace ballart {

using engine::Color;
using engine::Vec2;

// Distance from a point to the shape's edge; negative inside.
using Shape = std::function<float(Vec2)>;
// The colour of the shape at a point (gradients, patterns).
using Paint = std::function<Color(Vec2)>;

Shape Circle(Vec2 centre, float radius);
Shape Ring(Vec2 centre, float radius, float halfWidth);
Shape Capsule(Vec2 a, Vec2 b, float radius);  // a thick line with round ends
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape Box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0);
Shape Polygon(std::vector<Vec2> points);     // any simple polygon
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);           // a without b

Paint Solid(Color c);
// A ball-like shading: lighter towards `light`, darker at the rim.
Paint Shaded(Color base, Vec2 centre, float radius);

class Painter {
 public:
  explicit Painter(int size) : Painter(size, size) {}
  Painter(int width, int height) : image_(width, height) {}

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const Shape& shape, Color c) { Fill(shape, Solid(c)); }

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  Vec2 centre() const { return {width() * 0.5f, height() * 0.5f}; }
  const engine::Bitmap& image() const { return image_; }

 private:
  engine::Bitmap image_;
};

Color WithAlpha(Color c, float a);
Color Mix(Color a, Color b, float t);

}  // namespace ballart
