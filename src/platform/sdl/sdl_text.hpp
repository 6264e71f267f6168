#pragma once
// Text with SDL_ttf and the game's Japanese font: one block per text, pixel size and colour,
// lines laid out by the alignment.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "stage/look.hpp"

namespace lumi {

class TextRasterizer {
 public:
  // Initialises SDL_ttf when nobody has yet; the font is the game's own beside the binary unless
  // a file is given.
  explicit TextRasterizer(std::string fontFile = {});
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // The text in colour on transparent, lines split at '\n' and aligned to each other; null when
  // there is nothing to draw or no font. Bold is the font's own outline thickened: the rounded
  // font ships one weight.
  SDL_Surface* render(std::string_view text, int pixelSize, Look::Align align, Color color,
                      bool bold = false);
  // The first character of text that the font has no glyph for (it would show as a box or a
  // dot), 0 when it has them all or there is no font.
  char32_t missingGlyph(std::string_view text);

 private:
  TTF_Font* font(int pixelSize, bool bold);

  struct Sized {
    int size;
    bool bold;
    TTF_Font* font;
    std::uint64_t used;
  };
  std::vector<Sized> fonts_;
  std::uint64_t uses_ = 0;
  std::string fontFile_;
  bool fontMissing_ = false;
};

}  // namespace lumi
