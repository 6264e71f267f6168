/*
 * Adds a shade, a panel picture and an optional title to a window, all shown over the same range
 * of frames.
 */
#include "app/window_frame.hpp"

#include "art/palette.hpp"

namespace lumi {

Clip* addWindowFrame(Clip& window, Rect panel, std::string title, int from, int to) {
  auto shade = std::make_unique<Clip>("shade");
  // Wide and tall enough for any screen shape around the stage.
  shade->setLook(Look::fill({-1000, -1500, 2640, 3960}, palette::shade));
  // Together with blocking input, this makes the shade catch taps anywhere, not just on its drawn
  // area.
  shade->setHitShape(HitShape::everywhere());
  shade->setBlocksInput(true);
  shade->showOnFrames(from, to);
  window.addChild(std::move(shade));

  auto body = std::make_unique<Clip>("panel");
  body->setLook(Look::picture("ui/panel", panel));
  body->showOnFrames(from, to);
  Clip* b = window.addChild(std::move(body));

  if (!title.empty()) {
    auto t = std::make_unique<Clip>("title");
    t->setLook(Look::heading(std::move(title), {panel.x, panel.y + 14, panel.w, 56}, 34, palette::deepRose));
    t->showOnFrames(from, to);
    window.addChild(std::move(t));
  }
  // The window owns the panel clip; the caller gets a plain pointer and must not delete it.
  return b;
}

}  // namespace lumi
