#include "album/album_viewer.hpp"

#include <string>

#include "album/album_stages.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr Rect kPicture{50, 20, 540, 720};
}  // namespace

AlbumViewerMc::AlbumViewerMc(int who) : Clip("as" + std::to_string(who), 6), b(who) {
  // Covers this page only: the pages lie 720 apart and the row may move while it is open.
  auto shade = std::make_unique<Clip>("shade");
  shade->setLook(Look::fill({-40, -500, 720, 2000}, palette::shade));
  shade->setBlocksInput(true);
  shade->showOnFrames(2, 6);
  addChild(std::move(shade));
  auto border = std::make_unique<Clip>("border");
  Look edge = Look::fill({kPicture.x - 8, kPicture.y - 8, kPicture.w + 16, kPicture.h + 16}, palette::white, 12);
  edge.outline = palette::rose;
  border->setLook(edge);
  border->setHitShape(HitShape::nothing());
  border->showOnFrames(2, 6);
  addChild(std::move(border));
  for (int s = 1; s <= 5; ++s) {
    auto pic = std::make_unique<Clip>("pic" + std::to_string(s));
    pic->setLook(Look::picture(albumPicture(b, s), kPicture));
    pic->setHitShape(HitShape::nothing());
    pic->showOnFrame(s + 1);
    addChild(std::move(pic));
    auto caption = std::make_unique<Clip>("captionText" + std::to_string(s));
    caption->setLook(Look::label(kStageNames[s - 1], {kPicture.x + 16, kPicture.y + 16, 260, 52}, 30,
                                 palette::white, Look::Align::Left));
    caption->setHitShape(HitShape::nothing());
    caption->showOnFrame(s + 1);
    auto ribbon = std::make_unique<Clip>("ribbon" + std::to_string(s));
    ribbon->setLook(Look::fill({kPicture.x, kPicture.y + 14, 250, 56}, rgb(0xc23a6b, 210), 0));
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
