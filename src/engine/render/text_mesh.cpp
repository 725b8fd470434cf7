/*
 * Draws world text by laying it out in output pixels at the size it will appear, then mapping each
 * glyph's corners back to local units and through the transform and camera.
 */
#include "engine/render/text_mesh.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/draw_batch.h"
#include "engine/scene/transform.h"

namespace engine {

void TextMesh::Draw(DrawBatch& batch, const Camera& camera) {
  if (text.empty() || fontSize <= 0 || characterSize <= 0) return;
  const Transform& t = transform();
  float ppu = camera.pixelsPerUnit();
  float emWorld = float(fontSize) * characterSize / 100.f;
  // The vertical scale counts here only to choose the raster size; abs keeps a mirrored object's
  // size positive. Font size 50 and character size 1 give an em of 0.5; at 100 pixels per unit and
  // scale 2 that is 100 pixels, so one layout pixel is 0.005 local units.
  float shown = emWorld * ppu * std::abs(t.lossyScale().y);
  // At least 1, as the size divides below.
  int pixelSize = std::max(1, int(std::lround(shown)));
  const TextLayout& layout = layout_.Get(text, {pixelSize, anchor, 0, lineSpacing});
  // Layout pixels back to local units: the transform's scale is applied by TransformPoint.
  float unit = emWorld / float(pixelSize);
  Rgba8 c = Rgba8::From(color);
  Texture& atlas = GlyphAtlas::Get().texture();
  // Layout y runs down and local y up, hence the minus.
  auto at = [&](float x, float y) { return camera.WorldToOutput(t.TransformPoint({x * unit, -y * unit, 0})); };
  for (const PlacedGlyph& g : layout.glyphs) {
    float x0 = g.x, y0 = g.y, x1 = g.x + float(g.glyph.width), y1 = g.y + float(g.glyph.height);
    Vec2 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    batch.Quad(atlas, corners, g.glyph.uv, c);
  }
}

void ReflectTextAnchor(Registry& r) {
  // The numbers must match the enum's declared order, which AnchorFractions computes with.
  r.Enum<TextAnchor>("TextAnchor", Assembly::Engine,
                     {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                      {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                      {"LowerRight", 8}});
}

void ReflectTextMesh(Registry& r) {
  r.Class<TextMesh>("TextMesh", Assembly::Engine)
      .Base<WorldRenderer>()
      .Field("text", &TextMesh::text)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("anchor", &TextMesh::anchor)
      .Field("lineSpacing", &TextMesh::lineSpacing)
      .Field("color", &TextMesh::color);
}

}  // namespace engine
