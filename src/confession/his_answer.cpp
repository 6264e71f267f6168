/*
 * Builds his round portrait and his speech bubble, each as a single clip added to the given
 * parent, so that the outcome animations and the result frames draw him alike. The parent owns the
 * clip; the returned pointer is for posing it.
 */
#include "confession/his_answer.hpp"

#include "art/palette.hpp"
#include "story/cast.hpp"
#include "story/story_art.hpp"
#include "story/story_script.hpp"
#include "ui/pieces.hpp"

namespace lumi::confession {

Clip* addHisFace(Clip& parent, std::string name, int boyfriend, Rect box) {
  auto face = std::make_unique<Clip>(std::move(name));
  face->setLook(Look::oval(box, palette::white));
  // The white rim is 3 percent of the width: a box of 200 leaves 6 on each side and a portrait of
  // 188.
  const double ring = box.w * 0.03;
  addPiece(
      *face, "portrait",
      Look::picture(story::portraitPicture(boyfriend >= 1 && boyfriend <= kBoyfriendCount ? boyfriend : 1),
                    {box.x + ring, box.y + ring, box.w - 2 * ring, box.h - 2 * ring}));
  return parent.addChild(std::move(face));
}

Clip* addHisBubble(Clip& parent, std::string name, int boyfriend, bool accepted, Rect box, double size,
                   Tail tail) {
  auto bubble = std::make_unique<Clip>(std::move(name));
  const bool up = tail == Tail::Up;
  bubble->setLook(Look::picture(up ? "confession/bubble" : "confession/bubble_left", box));
  // The body lies beside the tail (the top sixth, or the left twentieth); the text sits in it,
  // in his colour.
  const double top = box.y + (up ? box.h / 6 : 0);
  const double body = box.h - (up ? box.h / 6 : 0);
  const double left = box.x + (up ? 0 : box.w / 20);
  const double width = box.w - (up ? 0 : box.w / 20);
  const double pad = size * 0.8;
  const Boyfriend& him = lumi::boyfriend(boyfriend);
  // The wrap width is counted in characters of the text size: a box 540 wide at size 30 has a pad
  // of 24 and room for 16.4.
  const std::string text = wrapText(accepted ? him.saysYes : him.saysNo, (width - 2 * pad) / size);
  int rows = 1;
  // Rows are the line breaks plus one, needed to centre the block in the body.
  for (char c : text) rows += c == '\n';
  const double row = size * 1.3;
  addTextBlock(*bubble, "line", text, {left + pad, top + (body - rows * row) / 2, width - 2 * pad, row}, row,
               size, story::deepen(him.accent, 0.55));
  return parent.addChild(std::move(bubble));
}

}  // namespace lumi::confession
