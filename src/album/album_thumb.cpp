/*
 * Draws one stage's thumbnail as two sets of children, the locked look on frame 1 and the picture
 * with its button on frame 2. Frame 1 checks the record and moves straight on to "on" if the
 * picture is unlocked. Frame 2 then gives the button its tap, which sends the page's viewer to
 * this stage's frame.
 */
#include "album/album_thumb.hpp"

#include <string>

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"
#include "story/stage_pictures.hpp"

namespace lumi {

namespace {
constexpr Rect kThumb{-84, -112, 168, 224};
// Starts at y 116, 4 below the picture's bottom edge at -112 + 224 = 112.
constexpr Rect kCaption{-100, 116, 200, 34};
}  // namespace

AlbumThumbMc::AlbumThumbMc(int boyfriendNo, int stageNo)
    : Clip("p" + std::to_string(stageNo), 2), boyfriend_(boyfriendNo), stage_(stageNo) {
  setLabel(2, "on");
  setFrameLook(1, Look::picture(kLockedPicture, kThumb));
  setHitShape(HitShape::nothing());  // a locked thumbnail ignores taps

  openButton_ = add<Button>("c" + std::to_string(stage_) + "btn",
                            Look::picture(stagePicture(boyfriend_, stage_), kThumb));
  openButton_->showOnFrame(2);
  auto frame = std::make_unique<Clip>("frame");
  // Reaches 6 beyond the picture on each side, so 168 x 224 becomes 180 x 236.
  frame->setLook(
      Look::picture("album/thumb_frame", {kThumb.x - 6, kThumb.y - 6, kThumb.w + 12, kThumb.h + 12}));
  frame->setHitShape(HitShape::nothing());
  frame->showOnFrame(2);
  addChild(std::move(frame));

  auto locked = std::make_unique<Clip>("lockedText");
  locked->setLook(Look::label("？？？", kCaption, 24, palette::outline));
  locked->setHitShape(HitShape::nothing());
  locked->showOnFrame(1);
  addChild(std::move(locked));
  auto caption = std::make_unique<Clip>("stageText");
  caption->setLook(Look::label(kStageNames[stage_ - 1], kCaption, 24, palette::deepRose));
  caption->setHitShape(HitShape::nothing());
  caption->showOnFrame(2);
  addChild(std::move(caption));
  stop();
}

void AlbumThumbMc::onFrame(int frame) {
  stop();
  if (frame == 1) {
    openButton_->clearTap();
    if (unlockedIn(stage()->record())) gotoAndStop("on");
    return;
  }
  // No sound and no animation: the picture itself is the answer.
  openButton_->onTap([this] {
    // The viewer is a sibling, found by name through the page. Its frame 1 is the closed state, so
    // stage 3 opens frame 4.
    if (Clip* viewer = parent() ? parent()->child("as" + std::to_string(boyfriend_)) : nullptr)
      viewer->gotoAndStop(stage_ + 1);
  });
}

bool AlbumThumbMc::unlockedIn(const SaveRecord& rec) const {
  return keys::pictureUnlocked(boyfriend_, stage_).read(rec);
}

}  // namespace lumi
