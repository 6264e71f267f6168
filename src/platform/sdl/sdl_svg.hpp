#pragma once
// The SVG art, read once per name and rasterised on demand at the pixel size asked for.
#include <SDL.h>

#include <future>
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

// A part of a named picture being rasterised elsewhere (on a thread of its own as the program
// starts, for the window's first frame). Pixels never taken are freed with it, once made.
struct SvgPartAhead {
  std::string name;
  int w = 0, h = 0;
  SDL_Rect part{};
  std::future<SDL_Surface*> pixels;  // null: it could not be made

  SvgPartAhead() = default;
  SvgPartAhead(SvgPartAhead&&) = default;
  SvgPartAhead& operator=(SvgPartAhead&& other) noexcept;
  ~SvgPartAhead() { letGo(); }

 private:
  void letGo();
};

class SvgLibrary {
 public:
  // rasterisePart takes `ahead` when asked for exactly that part (waiting for it if need be)
  // instead of making it again.
  void expect(SvgPartAhead ahead);
  // Whether rasterisePart took the part made ahead.
  bool tookAhead() const { return aheadTaken_; }
  // Lets the part made ahead go (once its thread is done) unless it was taken.
  void forgetAhead();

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
  SvgPartAhead ahead_;
  bool aheadTaken_ = false;
};

}  // namespace lumi
