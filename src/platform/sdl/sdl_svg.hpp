#pragma once
// The SVG art, read once per name and rasterised on demand at the pixel size asked for.
#include <SDL.h>

#include <map>
#include <string>
#include <string_view>

namespace lumi {

// The picture stretched to exactly w x h pixels, as a clip stretches it to its look's box
// (SDL_image alone would keep the picture's own aspect inside that size). A new surface, or
// null when the bytes are not a picture.
SDL_Surface* rasteriseSvg(std::string_view svg, int w, int h);
// Rows [fromRow, fromRow + rows) of that w x h picture alone, as a w x rows surface: a large
// picture made a part at a time. Null where the picture's root cannot be cut so.
SDL_Surface* rasteriseSvgRows(std::string_view svg, int w, int h, int fromRow, int rows);

class SvgLibrary {
 public:
  // The named picture (assets/art/<name>.svg) at w x h pixels, or null when the file is
  // missing or broken; each such picture is reported once on standard error.
  SDL_Surface* rasterise(std::string_view name, int w, int h);
  // Rows of it (see rasteriseSvgRows), or null, reporting nothing: the whole picture then says
  // what is wrong.
  SDL_Surface* rasteriseRows(std::string_view name, int w, int h, int fromRow, int rows);

 private:
  struct Source {
    bool ok = false;
    std::string bytes;
  };
  const Source& source(std::string_view name);

  std::map<std::string, Source, std::less<>> sources_;
};

}  // namespace lumi
