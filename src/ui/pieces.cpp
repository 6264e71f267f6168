/*
 * Builds child clips along one path: each helper prepares a look, and the first addPiece wraps it
 * in a new clip, gives it the hit shape and moves it into the parent. The returned raw pointer is
 * for further setup, while the parent receives the owning pointer.
 */
#include "ui/pieces.hpp"

namespace lumi {

Clip* addPiece(Clip& parent, std::string name, Look look, HitShape hit) {
  auto c = std::make_unique<Clip>(std::move(name));
  c->setLook(std::move(look));
  c->setHitShape(hit);
  return parent.addChild(std::move(c));
}

Clip* addPiece(Clip& parent, std::string name, Look look, int from, int to) {
  // No hit shape is passed on, so the default applies and taps go through.
  Clip* c = addPiece(parent, std::move(name), std::move(look));
  c->showOnFrames(from, to);
  return c;
}

Clip* addText(Clip& parent, std::string name, std::string text, Rect box, double size, Color color,
              TextOptions options) {
  Look look = Look::label(std::move(text), box, size, color, options.align);
  look.bold = options.bold;
  return addPiece(parent, std::move(name), std::move(look), options.hit);
}

Clip* addPicture(Clip& parent, std::string name, std::string image, Rect box, HitShape hit) {
  return addPiece(parent, std::move(name), Look::picture(std::move(image), box), hit);
}

Clip* addTextBlock(Clip& parent, std::string name, const std::string& text, Rect firstRow, double rowHeight,
                   double size, Color color, Look::Align align) {
  Clip* block = addPiece(parent, std::move(name), Look::none());
  int row = 0;
  // With `<=`, empty text still gives one empty row, as does a trailing line break. For "a\nb"
  // start runs 0, 2, 4 and stops past size 3.
  for (std::size_t start = 0; start <= text.size(); ++row) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Rect r = firstRow;
    r.y += row * rowHeight;
    addPiece(*block, "row" + std::to_string(row + 1),
             Look::label(text.substr(start, end - start), r, size, color, align));
    start = end + 1;
  }
  return block;
}

}  // namespace lumi
