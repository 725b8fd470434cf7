#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/platform/fonts.h"

namespace engine::Fonts {
namespace {

std::vector<FontFace> DefaultFaces() {
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const std::string notoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  // The collection's faces draw the Han characters each region's way; the
  // Simplified Chinese one comes first for a character another language shows.
  return {
      {dejaVu, 0, {}},
      {notoCjk, 2, {"zh-Hans"}},
      {notoCjk, 3, {"zh-Hant"}},
      {notoCjk, 0, {"ja"}},
      {notoCjk, 1, {"ko"}},
  };
}

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// One open face, set to one size at a time: SDL_ttf would open the file
// again, with its own tables and caches, for every size.
struct OpenFace {
  std::unique_ptr<TTF_Font, FontCloser> font;
  int size = 0;
};

struct Library {
  std::vector<FontFace> faces = DefaultFaces();
  std::string language;
  std::vector<OpenFace> open;  // by table index; no font until first asked for
  std::vector<bool> missing;   // a face that failed once is not tried again
  // The primary face's metrics by size: every text layout asks for them.
  std::unordered_map<int, FontMetrics> metrics;
  uint64_t generation = 0;
  bool initialised = false;
  bool warned = false;

  void Reset() {
    open.clear();
    open.resize(faces.size());
    missing.assign(faces.size(), false);
    metrics.clear();
    ++generation;
  }
};

Library& library() {
  static Library l;
  if (!l.initialised) {
    l.initialised = true;
    if (TTF_Init() != 0) Log::Error(std::string("The font library could not start: ") + TTF_GetError());
    l.Reset();
  }
  return l;
}

// "zh-Hans" is needed by "zh-Hans" and by "zh-Hans-CN", not by "zh-Hant".
bool LanguageNeeds(std::string_view language, const FontFace& face) {
  if (face.languages.empty()) return true;
  for (const std::string& tag : face.languages)
    if (language == tag || (language.size() > tag.size() && language.starts_with(tag) && language[tag.size()] == '-'))
      return true;
  return false;
}

// The face at `index` set to `size`, opening it on first use.
TTF_Font* FaceAt(size_t index, int size) {
  Library& l = library();
  if (index >= l.faces.size() || l.missing[index]) return nullptr;
  OpenFace& face = l.open[index];
  if (!face.font) {
    const FontFace& f = l.faces[index];
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), size, f.index);
    if (!font) {
      l.missing[index] = true;
      return nullptr;
    }
    face.font.reset(font);
    face.size = size;
  } else if (face.size != size) {
    if (TTF_SetFontSize(face.font.get(), size) != 0) return nullptr;
    face.size = size;
  }
  return face.font.get();
}

int ClampSize(int size) { return std::clamp(size, 1, 512); }

// The first face the language needs that has the character, else the first
// other face that has it, else the language's first face. Of the other
// faces, one per file is asked: a collection's faces cover the same
// characters, and a character none has would otherwise open all of them.
TTF_Font* FaceFor(char32_t cp, int size) {
  Library& l = library();
  TTF_Font* first = nullptr;
  std::vector<std::string_view> asked;
  for (bool needed : {true, false})
    for (size_t i = 0; i < l.faces.size(); ++i) {
      if (LanguageNeeds(l.language, l.faces[i]) != needed) continue;
      if (!needed && std::find(asked.begin(), asked.end(), l.faces[i].path) != asked.end()) continue;
      asked.push_back(l.faces[i].path);
      TTF_Font* f = FaceAt(i, size);
      if (!f) continue;
      if (!first) first = f;
      if (TTF_GlyphIsProvided32(f, cp)) return f;
    }
  return first;
}

TTF_Font* PrimaryFace(int size) {
  Library& l = library();
  for (size_t i = 0; i < l.faces.size(); ++i)
    if (LanguageNeeds(l.language, l.faces[i]))
      if (TTF_Font* f = FaceAt(i, size)) return f;
  return nullptr;
}

}  // namespace

bool Available() {
  bool any = PrimaryFace(16) != nullptr;
  if (!any && !library().warned) {
    library().warned = true;
    Log::Error("No font could be opened; texts are not drawn (install fonts-dejavu-core)");
  }
  return any;
}

FontMetrics Metrics(int pixelSize) {
  const int size = ClampSize(pixelSize);
  Library& l = library();
  if (auto it = l.metrics.find(size); it != l.metrics.end()) return it->second;
  TTF_Font* f = PrimaryFace(size);
  if (!f) return {pixelSize, pixelSize};
  return l.metrics[size] = {TTF_FontAscent(f), TTF_FontLineSkip(f)};
}

GlyphBitmap RenderGlyph(char32_t cp, int pixelSize) {
  int size = ClampSize(pixelSize);
  GlyphBitmap g;
  TTF_Font* f = FaceFor(cp, size);
  if (!f) return g;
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
  // face's top; a fallback face's baseline is aligned to the primary one's.
  g.offsetX = std::min(0, minx);
  g.offsetY = Metrics(size).ascent - TTF_FontAscent(f);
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

void SetLanguage(std::string_view tag) {
  Library& l = library();
  bool sameFaces = true;
  for (const FontFace& face : l.faces) sameFaces &= LanguageNeeds(l.language, face) == LanguageNeeds(tag, face);
  l.language = std::string(tag);
  // Including a face opened for a character of another language; the atlas
  // keeps the glyphs it drew.
  for (size_t i = 0; i < l.faces.size(); ++i)
    if (!LanguageNeeds(l.language, l.faces[i])) l.open[i].font.reset();
  if (sameFaces) return;  // Russian after English: the same faces draw the same glyphs
  l.metrics.clear();
  ++l.generation;
}

uint64_t generation() { return library().generation; }

void SetFaces(std::vector<FontFace> faces) {
  Library& l = library();
  l.faces = std::move(faces);
  l.warned = false;
  l.Reset();
}

std::vector<std::string> OpenFaces() {
  Library& l = library();
  std::vector<std::string> names;
  for (size_t i = 0; i < l.faces.size(); ++i)
    if (l.open[i].font) names.push_back(l.faces[i].path + "#" + std::to_string(l.faces[i].index));
  return names;
}

}  // namespace engine::Fonts
