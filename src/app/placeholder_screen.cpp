/*
 * Builds a clip named after its label, with that label written over a fill spanning x -1000 to
 * 1640 and y -1500 to 2460.
 */
#include "app/placeholder_screen.hpp"

#include "art/palette.hpp"

namespace lumi {

std::unique_ptr<Clip> makePlaceholderScreen(const std::string& label) {
  auto screen = std::make_unique<Clip>(label);
  screen->setLook(Look::fill({-1000, -1500, 2640, 3960}, palette::blush));
  auto text = std::make_unique<Clip>("labelText");
  text->setLook(Look::label(label, {0, 420, 640, 120}, 72, palette::deepRose));
  screen->addChild(std::move(text));
  return screen;
}

}  // namespace lumi
