#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/platform/fonts.h"

namespace engine::Fonts {
namespace {

std::vector<std::string> DefaultList() {
  return {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
  };
}

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct Library {
  std::vector<std::string> paths = DefaultList();
  std::map<std::pair<size_t, int>, std::unique_ptr<TTF_Font, FontCloser>> open;  // (list index, size)
  std::vector<bool> missing;  // a path that failed once is not tried again
  bool initialised = false;
  bool warned = false;
};

Library& library() {
  static Library l;
  if (!l.initialised) {
    l.initialised = true;
    if (TTF_Init() != 0) Log::Error(std::string("The font library could not start: ") + TTF_GetError());
    l.missing.assign(l.paths.size(), false);
  }
  return l;
}

TTF_Font* FontAt(size_t index, int size) {
  Library& l = library();
  if (index >= l.paths.size() || l.missing[index]) return nullptr;
  auto key = std::make_pair(index, size);
  if (auto it = l.open.find(key); it != l.open.end()) return it->second.get();
  TTF_Font* f = TTF_OpenFont(l.paths[index].c_str(), size);
  if (!f) {
    l.missing[index] = true;
    return nullptr;
  }
  l.open.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f));
  return f;
}

int ClampSize(int size) { return std::clamp(size, 1, 512); }

// The first font that has the character, else the first font at all.
TTF_Font* FontFor(char32_t cp, int size) {
  TTF_Font* first = nullptr;
  for (size_t i = 0; i < library().paths.size(); ++i) {
    TTF_Font* f = FontAt(i, size);
    if (!f) continue;
    if (!first) first = f;
    if (TTF_GlyphIsProvided32(f, cp)) return f;
  }
  return first;
}

TTF_Font* PrimaryFont(int size) {
  for (size_t i = 0; i < library().paths.size(); ++i)
    if (TTF_Font* f = FontAt(i, size)) return f;
  return nullptr;
}

}  // namespace

bool Available() {
  bool any = PrimaryFont(16) != nullptr;
  if (!any && !library().warned) {
    library().warned = true;
    Log::Error("No font could be opened; texts are not drawn (install fonts-dejavu-core)");
  }
  return any;
}

FontMetrics Metrics(int pixelSize) {
  TTF_Font* f = PrimaryFont(ClampSize(pixelSize));
  if (!f) return {pixelSize, pixelSize};
  return {TTF_FontAscent(f), TTF_FontLineSkip(f)};
}

GlyphBitmap RenderGlyph(char32_t cp, int pixelSize) {
  int size = ClampSize(pixelSize);
  GlyphBitmap g;
  TTF_Font* primary = PrimaryFont(size);
  TTF_Font* f = FontFor(cp, size);
  if (!f || !primary) return g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance);
  g.advance = float(advance);
  if (cp == U' ' || cp == U'\t') return g;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
  if (!s) return g;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return g;
  g.width = argb->w;
  g.height = argb->h;
  // The rendered cell starts at the glyph's left overhang and at its own
  // font's top; a fallback font's baseline is aligned to the primary one's.
  g.offsetX = std::min(0, minx);
  g.offsetY = TTF_FontAscent(primary) - TTF_FontAscent(f);
  g.coverage.resize(size_t(g.width) * g.height);
  SDL_LockSurface(argb);
  for (int y = 0; y < g.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < g.width; ++x) g.coverage[size_t(y) * g.width + x] = uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return g;
}

void SetFallbackList(std::vector<std::string> paths) {
  Library& l = library();
  l.open.clear();
  l.paths = std::move(paths);
  l.missing.assign(l.paths.size(), false);
  l.warned = false;
}

}  // namespace engine::Fonts
