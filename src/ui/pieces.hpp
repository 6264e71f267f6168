#pragma once
// Child clips that only show something: a look, a text, a picture, a block of text rows. Most
// let taps through to whatever lies under them; a caller whose piece is hit by its own box says
// so with the hit shape it passes.
#include <string>

#include "stage/clip.hpp"

namespace lumi {

// For a piece that is hit by the box of its look, so that a tap on it reaches nothing under it.
inline constexpr HitShape kHitByLook{};

// A plain child clip with a look; by default input passes through it.
Clip* addPiece(Clip& parent, std::string name, Look look, HitShape hit = HitShape::nothing());
// The same, shown only while the parent stands on frames [from, to].
Clip* addPiece(Clip& parent, std::string name, Look look, int from, int to);

struct TextOptions {
  Look::Align align = Look::Align::Center;
  bool bold = false;  // buttons' captions and headings
  HitShape hit = HitShape::nothing();
};

Clip* addText(Clip& parent, std::string name, std::string text, Rect box, double size, Color color,
              TextOptions options = {});

Clip* addPicture(Clip& parent, std::string name, std::string image, Rect box,
                 HitShape hit = HitShape::nothing());

// Text with a row height of our own (the font's line skip is tight for Japanese): one label per
// row, the rows of `text` split at its line breaks, the first row's box `firstRow`.
Clip* addTextBlock(Clip& parent, std::string name, const std::string& text, Rect firstRow, double rowHeight,
                   double size, Color color, Look::Align align = Look::Align::Center);

}  // namespace lumi
