#include "album/album_viewer.hpp"

#include <string>

#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/stage_pictures.hpp"
#include "story/story_rules.hpp"

namespace lumi {

namespace {
// Kept clear of the back button's row below it at every window shape.
constexpr Rect kPicture{65, 16, 510, 680};
constexpr double kCaptionSize = 30;

// A caption's width: its characters are all wide ones.
double captionWidth(std::string_view text) {
  double ems = 0;
  for (unsigned char c : text) ems += (c & 0xC0) != 0x80;
  return ems * kCaptionSize + 44;
}
}  // namespace

AlbumViewerMc::AlbumViewerMc(int boyfriendNo) : Clip("as" + std::to_string(boyfriendNo), kStageCount + 1) {
  // Covers this page only: the pages lie 720 apart and the row may move while it is open.
  auto shade = std::make_unique<Clip>("shade");
  shade->setLook(Look::fill({-40, -500, 720, 2000}, palette::shade));
  shade->setBlocksInput(true);
  shade->showOnFrames(2, kStageCount + 1);
  addChild(std::move(shade));
  auto border = std::make_unique<Clip>("border");
  Look edge =
      Look::fill({kPicture.x - 8, kPicture.y - 8, kPicture.w + 16, kPicture.h + 16}, palette::white, 12);
  edge.outline = palette::rose;
  border->setLook(edge);
  border->setHitShape(HitShape::nothing());
  border->showOnFrames(2, kStageCount + 1);
  addChild(std::move(border));
  for (int s = 1; s <= kStageCount; ++s) {
    auto pic = std::make_unique<Clip>("pic" + std::to_string(s));
    pic->setLook(Look::picture(stagePicture(boyfriendNo, s), kPicture));
    pic->setHitShape(HitShape::nothing());
    pic->showOnFrame(s + 1);
    addChild(std::move(pic));
    auto caption = std::make_unique<Clip>("captionText" + std::to_string(s));
    Rect pill{kPicture.x + 14, kPicture.y + 14, captionWidth(kStageNames[s - 1]), 56};
    caption->setLook(Look::heading(kStageNames[s - 1], pill, kCaptionSize, palette::white));
    caption->setHitShape(HitShape::nothing());
    caption->showOnFrame(s + 1);
    auto ribbon = std::make_unique<Clip>("ribbon" + std::to_string(s));
    Look round = Look::fill(pill, palette::deepRose, pill.h / 2);
    round.outline = palette::white;
    ribbon->setLook(round);
    ribbon->setHitShape(HitShape::nothing());
    ribbon->showOnFrame(s + 1);
    addChild(std::move(ribbon));
    addChild(std::move(caption));
  }
  stop();
}

void AlbumViewerMc::onFrame(int frame) {
  stop();
  stage()->removeListener(release_);
  if (frame == 1) return;
  // Added after the opening tap has been handled, so that tap's own release does not count.
  release_ = stage()->addReleaseListener(this, [this] {
    stage()->removeListener(release_);
    gotoAndStop(1);
  });
}

}  // namespace lumi
