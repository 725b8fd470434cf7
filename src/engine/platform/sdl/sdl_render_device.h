#pragma once
// The render device on an SDL renderer (a window's, or a software renderer
// drawing into a picture in memory). Only platform/sdl/ sees this header.
//
// On the software renderer, scaled or colour-modulated copies are filled
// pixel by pixel in plain C, which is slow; an unscaled blended blit is fast,
// and an unblended one is a copy of rows. So there the device draws each
// axis-aligned, unmirrored, evenly coloured textured quad (sprites, images,
// glyphs) the way SDL itself would copy it as a rectangle (each corner
// cut to whole pixels, nearest texel), but from a copy already scaled to the
// quad's pixel size with the quad's colour multiplied in (a picture of one
// colour is copied white and drawn with SDL's colour modulation, so a fade
// reuses one copy). The copies live in
// a least-recently-used cache bounded in bytes; each keeps its largest fully
// opaque rectangle, drawn from it without blending, and only the
// rest is blended. The pixels are SDL's own but for the blend's rounding
// (within 2 of 255 where the texture or colour is translucent). Everything
// else (rotated or mirrored quads, colour that varies across a quad,
// untextured triangles) goes to SDL's triangle drawing as before.
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>

#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Takes ownership of the renderer. Without `filtering` every texture takes
  // the nearest pixel (offscreen: the software renderer's pixels, and no
  // filtering cost on a CPU rasteriser).
  SdlRenderDevice(SDL_Renderer* renderer, bool filtering);
  ~SdlRenderDevice() override;

  int width() const override;
  int height() const override;
  TextureHandle CreateTexture(const Bitmap& image, bool smooth) override;
  void UpdateTexture(TextureHandle texture, const Bitmap& image) override;
  void DestroyTexture(TextureHandle texture) override;
  void Clear(Color color) override;
  void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void SetClip(std::optional<PixelRect> clip) override;
  Bitmap ReadPixels() override;
  Rgba8 ReadPixel(int x, int y) override;
  std::string name() const override;
  bool keepsPixels() const override { return software_; }

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  struct DeviceTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool uniform = false;  // every pixel alike
  };
  // A texture's source rectangle drawn at a pixel size in a colour, of
  // which the part `shown` (within the drawn size) is on the output.
  struct ScaledKey {
    TextureHandle texture;
    int srcX, srcY, srcW, srcH, dstW, dstH;
    int shownX, shownY, shownW, shownH;
    Rgba8 color;
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
  };
  // The copy, and its largest fully opaque rectangle, which is drawn from
  // it without blending (a plain copy of rows); the rest of the copy is
  // blended around it.
  struct ScaledCopy {
    ScaledKey key;
    SDL_Texture* texture;
    PixelRect coreRect;  // empty when the opaque part is too small to pay
    int64_t bytes;
    int64_t lastFrame;  // the frame that last drew it
  };

  // A quad drawn as a copy of a texture rectangle.
  struct Blit {
    SDL_Texture* source;
    PixelRect src, dst;
    const ScaledCopy* copy = nullptr;  // when drawn from a copy: src is all of it
    std::optional<Rgba8> modulation;   // SDL's colour modulation while drawn
  };
  // How to blit the quad vertices[quad[0..5]], if a blit draws the same
  // pixels as SDL's own drawing of its triangles; nothing leaves it to them.
  std::optional<Blit> PlanBlit(const DeviceTexture& texture, TextureHandle handle, std::span<const Vertex> vertices,
                               const int* quad);
  const ScaledCopy* Scaled(const DeviceTexture& texture, const ScaledKey& key);
  void Draw(const Blit& blit);
  // The opaque core unblended, the rest of the copy blended around it.
  void DrawAroundCore(const Blit& blit);
  void ForgetTriangleTint(SDL_Texture* texture);
  static void Release(ScaledCopy& copy);
  int TextureAccess() const;
  void DropScaledCopies(TextureHandle texture);

  SDL_Renderer* renderer_;
  bool filtering_;
  bool software_ = false;
  std::unordered_map<TextureHandle, DeviceTexture> textures_;
  TextureHandle nextHandle_ = 1;
  // Most recently used first; bounded by kScaledCacheBytes beyond what the
  // last two frames drew.
  std::list<ScaledCopy> scaled_;
  std::unordered_map<ScaledKey, std::list<ScaledCopy>::iterator, ScaledKeyHash> scaledIndex_;
  int64_t scaledBytes_ = 0;
};

}  // namespace engine::sdl
