#include "album/album_page.hpp"

#include <algorithm>
#include <string>

#include "album/album_name_plate.hpp"
#include "album/album_thumb.hpp"
#include "album/album_viewer.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"

namespace lumi {

namespace {
// Three thumbnails above, two below, centred.
constexpr Point kThumbAt[kStageCount] = {{112, 296}, {320, 296}, {528, 296}, {216, 572}, {424, 572}};
}  // namespace

AlbumPageMc::AlbumPageMc(int boyfriendNo)
    : Clip("level" + std::to_string(boyfriendNo)), boyfriend_(boyfriendNo) {
  // A soft card in his colour behind the thumbnails tells the pages apart while they slide.
  Look card = Look::fill({14, 176, 612, 556}, rgb(0xfff7f2, 235), 32);
  card.outline = boyfriend(boyfriend_).accent;
  setLook(card);
  setHitShape(HitShape::nothing());

  namePlate_ = add<AlbumNamePlateMc>(boyfriend_);
  namePlate_->x = 320;
  namePlate_->y = 92;
  for (int s = 1; s <= kStageCount; ++s) {
    auto* thumb = add<AlbumThumbMc>(boyfriend_, s);
    thumb->x = kThumbAt[s - 1].x;
    thumb->y = kThumbAt[s - 1].y;
    thumbs_[s - 1] = thumb;
  }
  add<AlbumViewerMc>(boyfriend_);
  dealIn(0);
}

void AlbumPageMc::dealIn(int tick) {
  for (int s = 0; s < kStageCount; ++s) {
    double shown = std::clamp((tick - 2.0 * s) / 5.0, 0.0, 1.0);
    thumbs_[s]->alpha = shown;
    thumbs_[s]->y = kThumbAt[s].y + 18 * (1 - shown) * (1 - shown);
  }
}

void AlbumPageMc::onFrame(int) {
  stop();
  // The thumbnails are dealt in one after another, which also spreads their first drawing over
  // several frames instead of one.
  if (!deal_ && dealt_ < kDealTicks)
    deal_ = addEnterFrame([this] {
      dealIn(++dealt_);
      if (dealt_ >= kDealTicks) removeEnterFrame(deal_);
    });
  showRecord(stage()->record());
}

void AlbumPageMc::showRecord(const SaveRecord& rec) {
  bool current = keys::boyfriend.read(rec) == boyfriend_;
  bool met = keys::pictureUnlocked(boyfriend_, 1).read(rec);
  namePlate_->gotoAndStop(current ? AlbumNamePlateMc::kCurrent
                          : met   ? AlbumNamePlateMc::kMet
                                  : AlbumNamePlateMc::kUnknown);
}

}  // namespace lumi
