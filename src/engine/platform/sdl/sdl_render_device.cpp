#include "engine/platform/sdl/sdl_render_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine::sdl {

// Batches go to SDL without copying, so our vertex must be SDL's.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

// Scaled copies kept for the software renderer beyond those the last two
// frames drew, which are always kept: a frame's own copies (three layers of
// full-screen backdrop are 6 MiB at 540 x 960) would otherwise push each
// other out and be scaled again every frame.
constexpr int64_t kScaledCacheBytes = 8 << 20;
// Never more than this, even for one frame's copies (a benchmark drawing
// thousands of sizes in one frame).
constexpr int64_t kScaledCacheMostBytes = 64 << 20;
// What a copy costs besides its pixels: SDL's texture, surface and blit map,
// and the cache's own entry (a fading particle's copy has fewer pixels).
constexpr int64_t kScaledCopyOverheadBytes = 2048;

// The texel edge a texture coordinate names, if it names one.
bool TexelEdge(float uv, int size, int& texel) {
  float t = uv * float(size);
  float r = std::round(t);
  if (std::fabs(t - r) > 1e-3f) return false;
  texel = int(r);
  return true;
}

// Whether every pixel of the picture is the same (the white texture of
// plain-colour quads, a one-colour panel).
bool IsUniform(const Bitmap& image) {
  const Rgba8 first = image.At(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!(image.At(x, y) == first)) return false;
  return true;
}

// Multiplies every pixel by the colour, as SDL's colour and alpha
// modulation does (each channel c · m / 255), so the copy blits unmodulated.
void Tint(SDL_Surface* s, Rgba8 colour) {
  if (colour == Rgba8{255, 255, 255, 255}) return;
  const uint8_t m[4] = {colour.r, colour.g, colour.b, colour.a};
  for (int y = 0; y < s->h; ++y) {
    uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int i = 0; i < s->w * 4; ++i) p[i] = uint8_t(p[i] * m[i % 4] / 255);
  }
}

// The largest rectangle of fully opaque pixels (the tallest bar of each
// row's run-length histogram, widened by a stack).
PixelRect OpaqueCore(const SDL_Surface* s) {
  std::vector<int> heights(size_t(s->w) + 1, 0);
  std::vector<int> stack;
  PixelRect best;
  for (int y = 0; y < s->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) heights[size_t(x)] = row[x * 4 + 3] == 255 ? heights[size_t(x)] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= s->w; ++x) {
      while (!stack.empty() && heights[size_t(stack.back())] >= heights[size_t(x)]) {
        int h = heights[size_t(stack.back())];
        stack.pop_back();
        int left = stack.empty() ? 0 : stack.back() + 1;
        if (h * (x - left) > best.width * best.height) best = {left, y - h + 1, x - left, h};
      }
      stack.push_back(x);
    }
  }
  return best;
}

}  // namespace

size_t SdlRenderDevice::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = k.texture;
  uint32_t colour =
      uint32_t(k.color.r) | uint32_t(k.color.g) << 8 | uint32_t(k.color.b) << 16 | uint32_t(k.color.a) << 24;
  for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.dstW, k.dstH, k.shownX, k.shownY, k.shownW, k.shownH, int(colour)})
    h = h * 1000003u ^ size_t(uint32_t(v));
  return h;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool filtering) : renderer_(renderer), filtering_(filtering) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderDevice::~SdlRenderDevice() {
  for (ScaledCopy& copy : scaled_) Release(copy);
  for (auto& [handle, t] : textures_) {
    SDL_DestroyTexture(t.texture);
  }
  SDL_DestroyRenderer(renderer_);
}

int SdlRenderDevice::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderDevice::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

TextureHandle SdlRenderDevice::CreateTexture(const Bitmap& image, bool smooth) {
  if (image.empty()) return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, TextureAccess(), image.width(), image.height());
  if (!t) {
    Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, smooth && filtering_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(t, nullptr, image.data(), image.pitch());
  TextureHandle handle = nextHandle_++;
  textures_[handle] = {t, image.width(), image.height(), IsUniform(image)};
  return handle;
}

void SdlRenderDevice::UpdateTexture(TextureHandle handle, const Bitmap& image) {
  auto it = textures_.find(handle);
  if (it == textures_.end() || image.empty()) return;
  DeviceTexture& dt = it->second;
  if (dt.width != image.width() || dt.height != image.height()) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(dt.texture, &mode);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, TextureAccess(), image.width(), image.height());
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
    SDL_DestroyTexture(dt.texture);
    dt.texture = t;
    dt.width = image.width();
    dt.height = image.height();
  }
  SDL_UpdateTexture(dt.texture, nullptr, image.data(), image.pitch());
  dt.uniform = IsUniform(image);
  if (software_) DropScaledCopies(handle);
}

// On the software renderer a streaming texture can be locked for reading
// its pixels in place: the source of the scaled copies, without a copy.
int SdlRenderDevice::TextureAccess() const {
  return software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

void SdlRenderDevice::DestroyTexture(TextureHandle handle) {
  auto it = textures_.find(handle);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
  DropScaledCopies(handle);
}

void SdlRenderDevice::DropScaledCopies(TextureHandle handle) {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (it->key.texture != handle) {
      ++it;
      continue;
    }
    Release(*it);
    scaledBytes_ -= it->bytes;
    scaledIndex_.erase(it->key);
    it = scaled_.erase(it);
  }
}

const SdlRenderDevice::ScaledCopy* SdlRenderDevice::Scaled(const DeviceTexture& source, const ScaledKey& key) {
  const int64_t frame = CurrentTime().frameCount;
  if (auto found = scaledIndex_.find(key); found != scaledIndex_.end()) {
    scaled_.splice(scaled_.begin(), scaled_, found->second);
    found->second->lastFrame = frame;
    return &*found->second;
  }
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, key.dstW, key.dstH, 32, SDL_PIXELFORMAT_RGBA32);
  if (!copy) return nullptr;
  SDL_Rect src{key.srcX, key.srcY, key.srcW, key.srcH};
  // The same nearest-texel scaling the renderer itself uses.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(source.texture, nullptr, &pixels, &pitch) != 0) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  SDL_Surface* whole =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, source.width, source.height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
  if (whole) SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
  const bool scaled = whole && SDL_BlitScaled(whole, &src, copy, nullptr) == 0;
  if (whole) SDL_FreeSurface(whole);
  SDL_UnlockTexture(source.texture);
  if (!scaled) {
    SDL_FreeSurface(copy);
    return nullptr;
  }
  if (key.shownW != key.dstW || key.shownH != key.dstH) {
    SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, key.shownW, key.shownH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect part{key.shownX, key.shownY, key.shownW, key.shownH};
    SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
    if (!shown || SDL_BlitSurface(copy, &part, shown, nullptr) != 0) {
      if (shown) SDL_FreeSurface(shown);
      SDL_FreeSurface(copy);
      return nullptr;
    }
    SDL_FreeSurface(copy);
    copy = shown;
  }
  Tint(copy, key.color);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, copy->w, copy->h);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(t, nullptr, copy->pixels, copy->pitch);
  }
  PixelRect coreRect = OpaqueCore(copy);
  // Worth the four extra blits around it only when it is a good part of the copy.
  if (coreRect.width * coreRect.height < std::max(256, copy->w * copy->h / 4)) coreRect = {};
  SDL_FreeSurface(copy);
  if (!t) return nullptr;
  int64_t bytes = int64_t(key.shownW) * key.shownH * 4 + kScaledCopyOverheadBytes;
  scaled_.push_front({key, t, coreRect, bytes, frame});
  scaledIndex_[key] = scaled_.begin();
  scaledBytes_ += bytes;
  // Least recently used first, down to the copies the last two frames drew.
  while (scaledBytes_ > kScaledCacheBytes && scaled_.size() > 1 &&
         (scaled_.back().lastFrame + 1 < frame || scaledBytes_ > kScaledCacheMostBytes)) {
    ScaledCopy& last = scaled_.back();
    Release(last);
    scaledBytes_ -= last.bytes;
    scaledIndex_.erase(last.key);
    scaled_.pop_back();
  }
  return &scaled_.front();
}

void SdlRenderDevice::Release(ScaledCopy& copy) {
  SDL_DestroyTexture(copy.texture);
}

void SdlRenderDevice::Draw(const Blit& blit) {
  if (blit.modulation) {
    const Rgba8 m = *blit.modulation;
    SDL_SetTextureColorMod(blit.source, m.r, m.g, m.b);
    SDL_SetTextureAlphaMod(blit.source, m.a);
  }
  // A translucent modulation blends the opaque core too.
  const bool whole = !blit.copy || IsEmpty(blit.copy->coreRect) || (blit.modulation && blit.modulation->a < 255);
  if (whole) {
    SDL_Rect src{blit.src.x, blit.src.y, blit.src.width, blit.src.height};
    SDL_Rect dst{blit.dst.x, blit.dst.y, blit.dst.width, blit.dst.height};
    SDL_RenderCopy(renderer_, blit.source, &src, &dst);
  }
  if (!whole) DrawAroundCore(blit);
  if (blit.modulation) {
    SDL_SetTextureColorMod(blit.source, 255, 255, 255);
    SDL_SetTextureAlphaMod(blit.source, 255);
  }
}

void SdlRenderDevice::DrawAroundCore(const Blit& blit) {
  auto copy = [&](SDL_Texture* t, PixelRect from, int x, int y) {
    if (from.width <= 0 || from.height <= 0) return;
    SDL_Rect src{from.x, from.y, from.width, from.height};
    SDL_Rect dst{x, y, from.width, from.height};
    SDL_RenderCopy(renderer_, t, &src, &dst);
  };
  // The core unblended; above, below, left and right of it blended. The
  // copy is the quad's size, so its pixels map one to one.
  const PixelRect& c = blit.copy->coreRect;
  int w = blit.dst.width, h = blit.dst.height, x = blit.dst.x, y = blit.dst.y;
  copy(blit.source, {0, 0, w, c.y}, x, y);
  copy(blit.source, {0, c.y + c.height, w, h - c.y - c.height}, x, y + c.y + c.height);
  copy(blit.source, {0, c.y, c.x, c.height}, x, y + c.y);
  copy(blit.source, {c.x + c.width, c.y, w - c.x - c.width, c.height}, x + c.x + c.width, y + c.y);
  // Each queued copy keeps the blend mode its texture had when queued.
  SDL_SetTextureBlendMode(blit.source, SDL_BLENDMODE_NONE);
  copy(blit.source, c, x + c.x, y + c.y);
  SDL_SetTextureBlendMode(blit.source, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::Clear(Color color) {
  Rgba8 c = Rgba8::From(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  // SDL's clear ignores the clip rectangle.
  if (!SDL_RenderIsClipEnabled(renderer_)) {
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_Rect clip;
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::DrawTriangles(TextureHandle handle, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
  if (vertices.empty()) return;
  const DeviceTexture* texture = nullptr;
  if (handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    texture = &it->second;
  }
  SDL_Texture* sdlTexture = texture ? texture->texture : nullptr;
  auto triangles = [&](size_t from, size_t to) {
    if (from == to) return;
    SDL_RenderGeometry(renderer_, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       int(vertices.size()), indices.data() + from, int(to - from));
    if (software_) ForgetTriangleTint(sdlTexture);
  };
  if (!software_ || !texture || indices.size() % 6 != 0) {
    SDL_RenderGeometry(renderer_, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       int(vertices.size()), indices.empty() ? nullptr : indices.data(), int(indices.size()));
    if (software_ && sdlTexture) ForgetTriangleTint(sdlTexture);
    return;
  }
  // Quads that cannot be blitted go to the triangles together, keeping the
  // batch's order around the blits.
  size_t pending = 0;
  for (size_t i = 0; i < indices.size(); i += 6) {
    std::optional<Blit> blit = PlanBlit(*texture, handle, vertices, indices.data() + i);
    if (!blit) continue;
    triangles(pending, i);
    pending = i + 6;
    Draw(*blit);
  }
  triangles(pending, indices.size());
}

std::optional<SdlRenderDevice::Blit> SdlRenderDevice::PlanBlit(const DeviceTexture& texture, TextureHandle handle,
                                                               std::span<const Vertex> vertices, const int* q) {
  // Two triangles a b c, a c d (the batch's quad order).
  if (q[3] != q[0] || q[4] != q[2]) return std::nullopt;
  for (int k : {0, 1, 2, 5})
    if (q[k] < 0 || size_t(q[k]) >= vertices.size()) return std::nullopt;
  const Vertex& a = vertices[size_t(q[0])];
  const Vertex& b = vertices[size_t(q[1])];
  const Vertex& c = vertices[size_t(q[2])];
  const Vertex& d = vertices[size_t(q[5])];
  // a-b horizontal, b-c vertical, axis-aligned texture coordinates alike.
  if (a.position.y != b.position.y || b.position.x != c.position.x || c.position.y != d.position.y ||
      d.position.x != a.position.x)
    return std::nullopt;
  if (a.uv.y != b.uv.y || b.uv.x != c.uv.x || c.uv.y != d.uv.y || d.uv.x != a.uv.x) return std::nullopt;
  if (a.color != b.color || a.color != c.color || a.color != d.color) return std::nullopt;

  // Running left to right and top to bottom on screen and in the texture.
  if (!(a.position.x < b.position.x && a.position.y < c.position.y && a.uv.x < b.uv.x && a.uv.y < c.uv.y))
    return std::nullopt;
  int u0, u1, v0, v1;
  if (!TexelEdge(a.uv.x, texture.width, u0) || !TexelEdge(b.uv.x, texture.width, u1) ||
      !TexelEdge(a.uv.y, texture.height, v0) || !TexelEdge(c.uv.y, texture.height, v1))
    return std::nullopt;
  // The pixels SDL's own drawing of the triangles fills: it cuts each
  // corner to whole pixels on its own, so two quads sharing an edge (the
  // pieces of a sliced frame at a fractional scale) meet without a gap.
  int px = int(a.position.x), py = int(a.position.y);
  int pw = int(b.position.x) - px, ph = int(c.position.y) - py;
  if (pw <= 0 || ph <= 0 || u0 < 0 || v0 < 0 || u1 > texture.width || v1 > texture.height) return std::nullopt;
  Blit blit{texture.texture, {u0, v0, u1 - u0, v1 - v0}, {px, py, pw, ph}};
  if (u1 - u0 != pw || v1 - v0 != ph || a.color != Rgba8{255, 255, 255, 255}) {
    // The copy keeps only the part on the output (a backdrop overhanging
    // the screen needs no copy of what hangs over).
    PixelRect shown = Intersection({px, py, pw, ph}, {0, 0, width(), height()});
    if (shown.width <= 0 || shown.height <= 0) return std::nullopt;
    // A picture of one colour is copied once at a size and tinted as it is
    // drawn: a fade over the whole screen makes no copy per step.
    const Rgba8 white{255, 255, 255, 255};
    if (texture.uniform && a.color != white) blit.modulation = a.color;
    ScaledKey key{handle, u0, v0, u1 - u0, v1 - v0, pw, ph, shown.x - px, shown.y - py, shown.width, shown.height,
                  blit.modulation ? white : a.color};
    blit.copy = Scaled(texture, key);
    if (!blit.copy) return std::nullopt;
    blit.source = blit.copy->texture;
    blit.src = {0, 0, shown.width, shown.height};
    blit.dst = shown;
  }
  return blit;
}

// The software renderer's textured triangles leave their vertex colour on
// the texture's surface, and a later plain copy from it (a white text after
// a blue one, from the same glyph atlas) would come out in that colour. A
// copy with another colour modulation makes the renderer set the surface up
// anew; this one, of one texel at no opacity, changes no pixel.
void SdlRenderDevice::ForgetTriangleTint(SDL_Texture* texture) {
  if (!texture) return;
  SDL_Rect texel{0, 0, 1, 1};
  SDL_SetTextureColorMod(texture, 0, 0, 0);
  SDL_SetTextureAlphaMod(texture, 0);
  SDL_RenderCopy(renderer_, texture, &texel, &texel);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
}

void SdlRenderDevice::SetClip(std::optional<PixelRect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &r);
}

Bitmap SdlRenderDevice::ReadPixels() {
  Bitmap image(width(), height());
  if (image.empty()) return image;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch()) != 0)
    Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
  return image;
}

Rgba8 SdlRenderDevice::ReadPixel(int x, int y) {
  Rgba8 p;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, &p, 4);
  return p;
}

std::string SdlRenderDevice::name() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

}  // namespace engine::sdl
