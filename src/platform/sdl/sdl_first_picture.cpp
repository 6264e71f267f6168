#include "platform/sdl/sdl_first_picture.hpp"

#include <cmath>
#include <system_error>

#include "platform/sdl/sdl_assets.hpp"
#include "platform/sdl/sdl_placement.hpp"
#include "stage/viewport.hpp"

namespace lumi {

bool firstFramePart(const Rect& box, int outputW, int outputH, int& pictureW, int& pictureH, SDL_Rect& part) {
  if (outputW <= 0 || outputH <= 0) return false;
  Viewport view = Viewport::fit(outputW, outputH);
  Placement p = place(Affine{view.scale, 0, 0, view.scale, view.offsetX, view.offsetY}, box);
  pictureW = int(std::lround(box.w * scaleStep(p.scaleX / view.scale) * view.scale));
  pictureH = int(std::lround(box.h * scaleStep(p.scaleY / view.scale) * view.scale));
  PixelPart shown;
  if (pictureW < 1 || pictureH < 1 || !shownPart(p, pictureW, pictureH, outputW, outputH, shown))
    return false;
  part = {shown.x, shown.y, shown.w, shown.h};
  return true;
}

SvgPartAhead startFirstPicture(const FirstPicture& picture, int outputW, int outputH) {
  SvgPartAhead ahead;
// A browser page has no thread to spare for it; on Android the file is read through Java, from
// threads SDL made.
#if !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
  if (picture.name.empty() || !firstFramePart(picture.box, outputW, outputH, ahead.w, ahead.h, ahead.part))
    return ahead;
  ahead.name = picture.name;
  try {
    // The thread owns everything it reads: its own copy of the name and the file's bytes.
    ahead.pixels =
        std::async(std::launch::async, [name = picture.name, w = ahead.w, h = ahead.h, part = ahead.part] {
          std::string bytes;
          SDL_Surface* made = nullptr;
          if (readWholeFile(assetPath("art/" + name + ".svg"), bytes))
            made = rasteriseSvgPart(bytes, w, h, part);
          SDL_TLSCleanup();  // what SDL keeps for a thread it did not make (its error text) goes with it
          return made;
        });
  } catch (const std::system_error&) {
    ahead = {};  // the first frame makes it, as without
  }
#else
  (void)picture, (void)outputW, (void)outputH;
#endif
  return ahead;
}

}  // namespace lumi
