#pragma once
// Text with SDL_ttf and the game's Japanese font: one block per text, pixel size and colour,
// lines laid out by the alignment.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "stage/look.hpp"

namespace lumi {

class TextRasterizer {
 public:
  TextRasterizer();  // initialises SDL_ttf when nobody has yet
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // The text in colour on transparent, lines split at '\n' and aligned to each other; null when
  // there is nothing to draw or no font.
  SDL_Surface* render(std::string_view text, int pixelSize, Look::Align align, Color color);

 private:
  TTF_Font* font(int pixelSize);

  struct Sized {
    int size;
    TTF_Font* font;
    std::uint64_t used;
  };
  std::vector<Sized> fonts_;
  std::uint64_t uses_ = 0;
  bool fontMissing_ = false;
};

}  // namespace lumi
