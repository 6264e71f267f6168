/*
 * Lays out a text block by rendering each line with SDL_ttf, then merging the lines' alpha into
 * one surface filled with the text's colour. Rendering and the glyph check both get their font
 * from one small cache, which opens fonts as needed and closes the least recently used. A failed
 * start of SDL_ttf or a failed open sets a lasting flag, after which no font is tried again.
 */
#include "platform/sdl/sdl_text.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_assets.hpp"

namespace lumi {

namespace {

// A few sizes and weights stay open (titles, captions, numbers); opening one is cheap, keeping
// dozens is not.
constexpr std::size_t kMaxFonts = 16;

}  // namespace

TextRasterizer::TextRasterizer(std::string fontFile)
    : fontFile_(fontFile.empty() ? assetPath("font.ttf") : std::move(fontFile)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "luminapo: no text: %s\n", TTF_GetError());
    fontMissing_ = true;
  }
}

TextRasterizer::~TextRasterizer() {
  // Fonts may only be closed while SDL_ttf is running, so if it has been shut down already they
  // are left alone.
  if (TTF_WasInit())
    for (auto& f : fonts_) TTF_CloseFont(f.font);
}

// The counter stamps each use, which gives the order for eviction. A returned font stays owned by
// the cache and may be closed by a later call, so it is not to be kept.
TTF_Font* TextRasterizer::font(int pixelSize, bool bold) {
  if (fontMissing_) return nullptr;
  ++uses_;
  for (auto& f : fonts_) {
    if (f.size == pixelSize && f.bold == bold) {
      f.used = uses_;
      return f.font;
    }
  }
  const std::string& path = fontFile_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    std::fprintf(stderr, "luminapo: cannot open the font %s: %s\n", path.c_str(), TTF_GetError());
    fontMissing_ = true;
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  // Evicting only after the new font has opened means a failed open costs no cached one.
  if (fonts_.size() >= kMaxFonts) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const Sized& a, const Sized& b) { return a.used < b.used; });
    TTF_CloseFont(oldest->font);
    fonts_.erase(oldest);
  }
  fonts_.push_back({pixelSize, bold, f, uses_});
  return f;
}

SDL_Surface* TextRasterizer::render(std::string_view text, int pixelSize, Look::Align align, Color color,
                                    bool bold) {
  if (text.empty() || pixelSize < 1) return nullptr;
  TTF_Font* f = font(pixelSize, bold);
  if (!f) return nullptr;

  std::vector<SDL_Surface*> lines;
  std::string line;
  int width = 0;
  // The last piece is added before the loop ends, so "a\n" gives two lines, the second empty.
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    line.assign(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    SDL_Surface* s = nullptr;
    if (!line.empty()) {
      // White is arbitrary here: only the alpha of these pixels is read below.
      if (SDL_Surface* raw = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255})) {
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
      }
    }
    if (s) width = std::max(width, s->w);
    lines.push_back(s);  // null: an empty line, it keeps its height
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  int skip = TTF_FontLineSkip(f), height = TTF_FontHeight(f);
  // The last line takes the full font height, the others one skip each: three lines with skip 30
  // and height 34 make 94.
  int total = int(lines.size() - 1) * skip + height;
  SDL_Surface* block =
      width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, total, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  if (block) {
    std::uint32_t rgb = (std::uint32_t(color.r) << 16) | (std::uint32_t(color.g) << 8) | color.b;
    // Transparent pixels carry the text's colour too, so filtering the picture does not pull dark
    // edges into the glyphs.
    SDL_FillRect(block, nullptr, rgb);
    auto* dst = static_cast<std::uint8_t*>(block->pixels);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SDL_Surface* s = lines[i];
      if (!s) continue;
      int x0 = align == Look::Align::Left    ? 0
               : align == Look::Align::Right ? width - s->w
                                             : (width - s->w) / 2;
      int y0 = int(i) * skip;
      // Lines may overlap when the font's line skip is tight: keep the stronger coverage
      // rather than letting the later line's transparent edge erase the earlier one.
      auto* src = static_cast<const std::uint8_t*>(s->pixels);
      for (int y = 0; y < s->h && y0 + y < total; ++y) {
        auto* sp = reinterpret_cast<const std::uint32_t*>(src + y * s->pitch);
        auto* dp = reinterpret_cast<std::uint32_t*>(dst + (y0 + y) * block->pitch) + x0;
        for (int x = 0; x < s->w; ++x) {
          // Coverage scaled by the colour's own alpha: 128 under alpha 128 gives 64.
          std::uint32_t a = (sp[x] >> 24) * color.a / 255;
          if (a > (dp[x] >> 24)) dp[x] = (a << 24) | rgb;
        }
      }
    }
  }
  for (SDL_Surface* s : lines)
    if (s) SDL_FreeSurface(s);
  return block;
}

char32_t TextRasterizer::missingGlyph(std::string_view text) {
  TTF_Font* f = font(24, false);
  if (!f) return 0;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length, and the mask keeps its payload bits: E3 81 82 has n = 3 and
    // starts from 3, then becomes 0xC1 and 0x3042.
    int n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
    // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k < n && i + k < text.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += std::size_t(n);
    if (cp != '\n' && cp != ' ' && !TTF_GlyphIsProvided32(f, cp)) return cp;
  }
  return 0;
}

}  // namespace lumi
