#include "ui/window_frame.hpp"

#include "art/palette.hpp"
#include "ui/wash.hpp"

namespace lumi {

Clip* addWindowFrame(Clip& window, Rect panel, std::string title, int from, int to) {
  auto shade = std::make_unique<Clip>("shade");
  shade->setLook(wash(palette::shade));
  shade->setHitShape(HitShape::everywhere());
  shade->setBlocksInput(true);
  shade->showOnFrames(from, to);
  window.addChild(std::move(shade));

  auto body = std::make_unique<Clip>("panel");
  body->setLook(Look::picture("ui/panel", panel));
  body->showOnFrames(from, to);
  Clip* b = window.addChild(std::move(body));

  if (!title.empty()) addWindowTitle(window, panel, std::move(title), from, to);
  return b;
}

Clip* addWindowTitle(Clip& window, Rect panel, std::string title, int from, int to) {
  // The panel's art stretches with it, and its band spans 20 to 80 of its 700 units of height:
  // the title stays on the band's middle however tall the panel.
  constexpr double kBandMiddle = 50.0 / 700, kTitleHeight = 56;
  auto t = std::make_unique<Clip>("title");
  t->setLook(Look::heading(
      std::move(title), {panel.x, panel.y + panel.h * kBandMiddle - kTitleHeight / 2, panel.w, kTitleHeight},
      34, palette::deepRose));
  t->showOnFrames(from, to);
  return window.addChild(std::move(t));
}

}  // namespace lumi
