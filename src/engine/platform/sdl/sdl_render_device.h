#pragma once
// The render device on an SDL renderer (a window's, or a software renderer
// drawing into a picture in memory). Only platform/sdl/ sees this header.
//
// On the software renderer the device draws most quads itself, straight
// into the output's pixels (engine/render/software_blit.h): SDL fills scaled
// or colour-modulated copies pixel by pixel in plain C and blends every
// pixel of a picture, opaque or clear. Each axis-aligned, unmirrored, evenly
// coloured textured quad (sprites, images, glyphs) covers the pixels SDL
// would cover copying it as a rectangle (each corner cut to whole pixels,
// nearest texel), drawn from the texture itself when it shows texel for
// pixel, else from a copy already scaled to the quad's pixel size. A colour
// the quad keeps from one draw to the next is multiplied into a copy once;
// one that changes (a fade) is multiplied in as the pixels are drawn, so a
// fade makes no copy per step; a picture of one colour is a
// filled or blended rectangle and needs no copy (a fade over the whole
// screen makes none). Textures and copies keep their opacity runs: opaque
// stretches are copied, translucent ones blended, clear ones skipped. The
// copies live in a least-recently-used cache bounded in bytes. The pixels
// are the ones SDL's own copies of those rectangles give. Everything
// else (rotated or mirrored quads, colour that varies across a quad,
// untextured triangles) goes to SDL's triangle drawing, and SDL's queue is
// drawn out before the device next draws itself. The textures are kept in
// the output's channel order, so a picture's rows copy as they stand.
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/software_blit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine::sdl {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Takes ownership of the renderer. Without `filtering` every texture takes
  // the nearest pixel (offscreen: the software renderer's pixels, and no
  // filtering cost on a CPU rasteriser). `surface` is what a software
  // renderer made for a surface draws into (a window's renderer draws into
  // the window's surface).
  SdlRenderDevice(SDL_Renderer* renderer, bool filtering, SDL_Surface* surface = nullptr);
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
    std::optional<uint32_t> uniform;  // the pixel, when every pixel is alike
    OpacityRuns runs;                 // when the device draws it itself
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
  struct ScaledCopy {
    ScaledKey key;
    std::vector<uint32_t> pixels;  // shownW × shownH
    OpacityRuns runs;
    int64_t bytes;
    int64_t lastFrame;  // the frame that last drew it
  };
  // A quad the device draws itself: the part `from` of a picture with its
  // top-left corner at dst's, in a tint, or a rectangle of one colour.
  struct Blit {
    PixelRect dst;
    std::optional<uint32_t> solid;
    const uint32_t* pixels = nullptr;
    int stride = 0;
    OpacityRuns* runs = nullptr;
    PixelRect from;
    uint32_t tint = kNoTint;
  };
  // How to draw the quad vertices[quad[0..5]] itself, if that covers the
  // pixels SDL's own drawing of its triangles would; nothing leaves it to them.
  std::optional<Blit> PlanBlit(DeviceTexture& texture, TextureHandle handle, std::span<const Vertex> vertices,
                               const int* quad);
  ScaledCopy* Scaled(const DeviceTexture& texture, const ScaledKey& key);
  void Draw(const Blit& blit);
  // The output's pixels, with SDL's queued drawing done.
  PixelView Output();
  void DrawWithSdl(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  // The texture's pixels in the output's order (the software renderer keeps
  // a streaming texture's pixels in place for the texture's life).
  const uint32_t* PixelsOf(const DeviceTexture& texture, int& stride) const;
  void Upload(DeviceTexture& texture, const Bitmap& image);
  uint32_t Pack(Rgba8 colour) const;
  uint32_t TextureFormat() const;
  int TextureAccess() const;
  void DropScaledCopies(TextureHandle texture);
  // Whether the quad (its key in white) was drawn in this colour the last
  // time too; remembers the colour for the next time.
  bool SteadyTint(const ScaledKey& key, Rgba8 colour);

  SDL_Renderer* renderer_;
  bool filtering_;
  bool software_ = false;
  // The output a software renderer draws into, when the device may draw
  // there itself: 32-bit pixels of 8-bit channels, red in the low or the
  // high byte (then `bgr_`).
  SDL_Surface* surface_ = nullptr;
  SDL_Window* window_ = nullptr;  // whose surface it is, if a window's
  bool direct_ = false;
  bool bgr_ = false;
  bool sdlQueued_ = false;  // SDL has drawing queued that is not in the pixels yet
  std::optional<PixelRect> clip_;
  std::unordered_map<TextureHandle, DeviceTexture> textures_;
  TextureHandle nextHandle_ = 1;
  // Most recently used first; bounded by kScaledCacheBytes beyond what the
  // last two frames drew.
  std::list<ScaledCopy> scaled_;
  std::unordered_map<ScaledKey, std::list<ScaledCopy>::iterator, ScaledKeyHash> scaledIndex_;
  std::unordered_map<ScaledKey, Rgba8, ScaledKeyHash> lastTint_;
  int64_t scaledBytes_ = 0;
};

}  // namespace engine::sdl
