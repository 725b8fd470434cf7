#include "engine/platform/sdl/sdl_render_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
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
// other out and be scaled again every frame. The others are mostly tints a
// fade passed through and sizes a scaling animation passed through, seldom
// drawn again: a larger spare (8 MiB) costs its size in memory and saves no
// measurable time in play.
constexpr int64_t kScaledCacheBytes = 512 << 10;
// Never more than this, even for one frame's copies (a benchmark drawing
// thousands of sizes in one frame).
constexpr int64_t kScaledCacheMostBytes = 64 << 20;
// What a copy costs besides its pixels and runs: the cache's entry, its
// index and the allocator's headers (a fading particle's copy has fewer pixels).
constexpr int64_t kScaledCopyOverheadBytes = 256;

// The texel edge a texture coordinate names, if it names one.
bool TexelEdge(float uv, int size, int& texel) {
  float t = uv * float(size);
  float r = std::round(t);
  if (std::fabs(t - r) > 1e-3f) return false;
  texel = int(r);
  return true;
}

// The pixel every pixel of the picture is, if they are all alike (the white
// texture of plain-colour quads, a one-colour panel).
std::optional<Rgba8> UniformColour(const Bitmap& image) {
  const Rgba8 first = image.At(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!(image.At(x, y) == first)) return std::nullopt;
  return first;
}

// The output's channel layout, if the device can draw into it itself.
std::optional<bool> RedInHighByte(const SDL_Surface* s) {
  if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || s->format->Gmask != 0x0000ff00u) return std::nullopt;
  if (s->format->Rmask == 0x000000ffu && s->format->Bmask == 0x00ff0000u) return false;
  if (s->format->Rmask == 0x00ff0000u && s->format->Bmask == 0x000000ffu) return true;
  return std::nullopt;
}

}  // namespace

size_t SdlRenderDevice::ScaledKeyHash::operator()(const ScaledKey& k) const {
  size_t h = k.texture;
  const uint32_t colour =
      uint32_t(k.color.r) | uint32_t(k.color.g) << 8 | uint32_t(k.color.b) << 16 | uint32_t(k.color.a) << 24;
  for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.dstW, k.dstH, k.shownX, k.shownY, k.shownW, k.shownH, int(colour)})
    h = h * 1000003u ^ size_t(uint32_t(v));
  return h;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool filtering, SDL_Surface* surface)
    : renderer_(renderer), filtering_(filtering) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (!software_) return;
  window_ = surface ? nullptr : SDL_RenderGetWindow(renderer_);
  surface_ = window_ ? SDL_GetWindowSurface(window_) : surface;
  if (std::optional<bool> bgr = RedInHighByte(surface_)) direct_ = true, bgr_ = *bgr;
}

SdlRenderDevice::~SdlRenderDevice() {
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
  SDL_Texture* t = SDL_CreateTexture(renderer_, TextureFormat(), TextureAccess(), image.width(), image.height());
  if (!t) {
    Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, smooth && filtering_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  TextureHandle handle = nextHandle_++;
  DeviceTexture& texture = textures_[handle];
  texture.texture = t;
  texture.width = image.width();
  texture.height = image.height();
  Upload(texture, image);
  return handle;
}

void SdlRenderDevice::UpdateTexture(TextureHandle handle, const Bitmap& image) {
  auto it = textures_.find(handle);
  if (it == textures_.end() || image.empty()) return;
  DeviceTexture& dt = it->second;
  if (dt.width != image.width() || dt.height != image.height()) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(dt.texture, &mode);
    SDL_Texture* t = SDL_CreateTexture(renderer_, TextureFormat(), TextureAccess(), image.width(), image.height());
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
    SDL_DestroyTexture(dt.texture);
    dt.texture = t;
    dt.width = image.width();
    dt.height = image.height();
  }
  Upload(dt, image);
  if (software_) DropScaledCopies(handle);
}

// The picture in the texture's format; the device's own drawing keeps its
// opacity runs.
void SdlRenderDevice::Upload(DeviceTexture& texture, const Bitmap& image) {
  if (TextureFormat() == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(texture.texture, nullptr, image.data(), image.pitch());
  } else {
    // Converted straight into the texture's own pixels (a streaming texture
    // here): no picture-sized buffer in between, which the glyph atlas would
    // otherwise allocate, 1 MiB at a time, for every glyph it adds.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture.texture, nullptr, &pixels, &pitch) == 0) {
      SDL_ConvertPixels(image.width(), image.height(), SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch(),
                        TextureFormat(), pixels, pitch);
      SDL_UnlockTexture(texture.texture);
    }
  }
  texture.uniform.reset();
  if (std::optional<Rgba8> colour = UniformColour(image)) texture.uniform = Pack(*colour);
  if (!direct_) return;
  texture.runs = OpacityRuns(texture.width, texture.height);
}

// Drawing into the output itself, the device keeps its textures in the
// output's channel order.
uint32_t SdlRenderDevice::TextureFormat() const {
  if (!direct_) return SDL_PIXELFORMAT_RGBA32;
  return bgr_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888;
}

uint32_t SdlRenderDevice::Pack(Rgba8 c) const {
  const uint32_t low = bgr_ ? c.b : c.r, high = bgr_ ? c.r : c.b;
  return low | uint32_t(c.g) << 8 | high << 16 | uint32_t(c.a) << 24;
}

// On the software renderer a streaming texture can be locked for reading
// its pixels in place: the source of the device's own drawing, without a copy.
int SdlRenderDevice::TextureAccess() const {
  return software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

const uint32_t* SdlRenderDevice::PixelsOf(const DeviceTexture& texture, int& stride) const {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_UnlockTexture(texture.texture);
  stride = pitch / 4;
  return static_cast<const uint32_t*>(pixels);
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
    scaledBytes_ -= it->bytes;
    scaledIndex_.erase(it->key);
    it = scaled_.erase(it);
  }
  std::erase_if(lastTint_, [handle](const auto& entry) { return entry.first.texture == handle; });
}

bool SdlRenderDevice::SteadyTint(const ScaledKey& key, Rgba8 colour) {
  // Quads drawn in this many places at once are more than a screen holds.
  constexpr size_t kMostTintsRemembered = 4096;
  auto [it, fresh] = lastTint_.try_emplace(key, colour);
  if (fresh) {
    if (lastTint_.size() > kMostTintsRemembered) {
      lastTint_.clear();
      lastTint_.emplace(key, colour);
    }
    return false;
  }
  return std::exchange(it->second, colour) == colour;
}

SdlRenderDevice::ScaledCopy* SdlRenderDevice::Scaled(const DeviceTexture& source, const ScaledKey& key) {
  const int64_t frame = CurrentTime().frameCount;
  if (auto found = scaledIndex_.find(key); found != scaledIndex_.end()) {
    scaled_.splice(scaled_.begin(), scaled_, found->second);
    found->second->lastFrame = frame;
    return &*found->second;
  }
  int stride = 0;
  const uint32_t* pixels = PixelsOf(source, stride);
  if (!pixels) return nullptr;
  std::vector<uint32_t> copy(size_t(key.shownW) * size_t(key.shownH));
  Scale(pixels, stride, {key.srcX, key.srcY, key.srcW, key.srcH}, key.dstW, key.dstH,
        {key.shownX, key.shownY, key.shownW, key.shownH}, copy);
  if (const uint32_t tint = Pack(key.color); tint != kNoTint)
    for (uint32_t& p : copy) p = Modulate(p, tint);
  OpacityRuns runs(copy.data(), key.shownW, key.shownH, key.shownW);
  const int64_t bytes = int64_t(copy.size() * sizeof(uint32_t)) + runs.bytes() + kScaledCopyOverheadBytes;
  scaled_.push_front({key, std::move(copy), std::move(runs), bytes, frame});
  scaledIndex_[key] = scaled_.begin();
  scaledBytes_ += bytes;
  // The list runs from the latest use back, so the last two frames' copies
  // lead it.
  int64_t recentBytes = 0;
  for (const ScaledCopy& c : scaled_) {
    if (c.lastFrame + 1 < frame) break;
    recentBytes += c.bytes;
  }
  // Least recently used first, down to the copies the last two frames drew.
  while ((scaledBytes_ - recentBytes > kScaledCacheBytes || scaledBytes_ > kScaledCacheMostBytes) &&
         scaled_.size() > 1) {
    ScaledCopy& last = scaled_.back();
    if (last.lastFrame + 1 >= frame) recentBytes -= last.bytes;
    scaledBytes_ -= last.bytes;
    scaledIndex_.erase(last.key);
    scaled_.pop_back();
  }
  return &scaled_.front();
}

PixelView SdlRenderDevice::Output() {
  if (sdlQueued_) SDL_RenderFlush(renderer_);
  sdlQueued_ = false;
  // A window's surface is made again when the window changes size.
  if (window_) surface_ = SDL_GetWindowSurface(window_);
  if (!surface_) return {};
  return {static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch / 4};
}

void SdlRenderDevice::Draw(const Blit& blit) {
  const PixelView output = Output();
  const PixelRect clip = clip_ ? Intersection(*clip_, blit.dst) : blit.dst;
  if (blit.solid) return DrawSolid(output, Intersection(clip, {0, 0, output.width, output.height}), *blit.solid);
  DrawPicture(output, clip, blit.dst.x, blit.dst.y, blit.pixels, blit.stride, *blit.runs, blit.from, blit.tint);
}

void SdlRenderDevice::Clear(Color color) {
  Rgba8 c = Rgba8::From(color);
  if (direct_) {
    const PixelView output = Output();
    const PixelRect whole{0, 0, output.width, output.height};
    return FillRect(output, clip_ ? Intersection(*clip_, whole) : whole, Pack(c));
  }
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
  DeviceTexture* texture = nullptr;
  if (handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    texture = &it->second;
  }
  SDL_Texture* sdlTexture = texture ? texture->texture : nullptr;
  if (!direct_ || !texture || indices.size() % 6 != 0) return DrawWithSdl(sdlTexture, vertices, indices);
  // Quads that cannot be blitted go to the triangles together, keeping the
  // batch's order around the blits.
  size_t pending = 0;
  for (size_t i = 0; i < indices.size(); i += 6) {
    std::optional<Blit> blit = PlanBlit(*texture, handle, vertices, indices.data() + i);
    if (!blit) continue;
    if (i > pending) DrawWithSdl(sdlTexture, vertices, indices.subspan(pending, i - pending));
    pending = i + 6;
    Draw(*blit);
  }
  if (pending < indices.size()) DrawWithSdl(sdlTexture, vertices, indices.subspan(pending));
}

void SdlRenderDevice::DrawWithSdl(SDL_Texture* sdlTexture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
  SDL_RenderGeometry(renderer_, sdlTexture, reinterpret_cast<const SDL_Vertex*>(vertices.data()), int(vertices.size()),
                     indices.empty() ? nullptr : indices.data(), int(indices.size()));
  sdlQueued_ = true;
}

std::optional<SdlRenderDevice::Blit> SdlRenderDevice::PlanBlit(DeviceTexture& texture, TextureHandle handle,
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
  if (!texture.uniform && texture.runs.height() != texture.height) return std::nullopt;
  const Rgba8 white{255, 255, 255, 255};
  Blit blit;
  blit.dst = {px, py, pw, ph};
  // Nothing of it shows (a picture parked beside the screen): it is drawn
  // as nothing, where SDL's triangles would still walk all its rows.
  const PixelRect output{0, 0, width(), height()};
  if (IsEmpty(Intersection(blit.dst, clip_ ? Intersection(*clip_, output) : output))) {
    blit.solid = 0;
    return blit;
  }
  if (texture.uniform) {
    blit.solid = a.color == white ? *texture.uniform : Modulate(*texture.uniform, Pack(a.color));
    return blit;
  }
  // The copy keeps only the part on the output (a backdrop overhanging
  // the screen needs no copy of what hangs over).
  const PixelRect shown = Intersection(blit.dst, output);
  ScaledKey key{handle, u0, v0, u1 - u0, v1 - v0, pw, ph, shown.x - px, shown.y - py, shown.width, shown.height, white};
  // A colour the quad keeps from one draw to the next is multiplied into a
  // copy once; one that changes (a fade) is multiplied in as it is drawn,
  // so a fade makes no copy per step.
  if (a.color != white && SteadyTint(key, a.color)) {
    key.color = a.color;
  } else {
    blit.tint = Pack(a.color);
    if (u1 - u0 == pw && v1 - v0 == ph) {
      blit.pixels = PixelsOf(texture, blit.stride);
      blit.runs = &texture.runs;
      blit.from = {u0, v0, pw, ph};
      return blit.pixels ? std::optional(blit) : std::nullopt;
    }
  }
  ScaledCopy* copy = Scaled(texture, key);
  if (!copy) return std::nullopt;
  blit.dst = shown;
  blit.pixels = copy->pixels.data();
  blit.stride = shown.width;
  blit.runs = &copy->runs;
  blit.from = {0, 0, shown.width, shown.height};
  return blit;
}

void SdlRenderDevice::SetClip(std::optional<PixelRect> clip) {
  clip_ = clip;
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
