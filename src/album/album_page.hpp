#pragma once
// AlbumPageMc `level<b>`: boyfriend b's page, with his name plate `nam`, the thumbnails
// `p1` .. `p5` of his five stages and the picture viewer `as<b>`.
#include "stage/clip.hpp"
#include "story/story_rules.hpp"

namespace lumi {

class AlbumNamePlateMc;
class SaveRecord;

class AlbumPageMc : public Clip {
 public:
  explicit AlbumPageMc(int boyfriendNo);
  // Reads the current boyfriend and whether this one has been met (`k<b>l1`) from the record,
  // and shows the name plate they call for.
  void showRecord(const SaveRecord& rec);

  const AlbumNamePlateMc* namePlate() const { return namePlate_; }

 protected:
  void onFrame(int frame) override;

 private:
  static constexpr int kDealTicks = 14;
  void dealIn(int tick);
  int boyfriend_;
  AlbumNamePlateMc* namePlate_ = nullptr;  // `nam`
  Clip* thumbs_[kStageCount] = {};
  Handle deal_ = 0;
  int dealt_ = 0;
};

}  // namespace lumi
