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
// Only the part of that picture inside `part` (in its w x h pixels), with the same pixels the
// whole one has there; null when the picture's frame cannot be read or part lies outside it.
SDL_Surface* rasteriseSvgPart(std::string_view svg, int w, int h, const SDL_Rect& part);

class SvgLibrary {
 public:
  // The named picture (assets/art/<name>.svg) at w x h pixels, or null when the file is
  // missing or broken; each such picture is reported once on standard error.
  SDL_Surface* rasterise(std::string_view name, int w, int h);
  // Its part (see rasteriseSvgPart); null, and nothing reported, where it cannot be cut.
  SDL_Surface* rasterisePart(std::string_view name, int w, int h, const SDL_Rect& part);

 private:
  struct Source {
    bool ok = false;
    std::string bytes;
  };
  const Source& source(std::string_view name);

  std::map<std::string, Source, std::less<>> sources_;
};

}  // namespace lumi
