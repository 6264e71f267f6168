#pragma once
// AlbumPageMc `level<b>`: boyfriend b's page, with his name plate `nam`, the thumbnails
// `p1` .. `p5` of his five stages and the picture viewer `as<b>`.
#include "stage/clip.hpp"

namespace lumi {

class AlbumNamePlateMc;
class SaveRecord;
class AlbumViewerMc;

class AlbumPageMc : public Clip {
 public:
  explicit AlbumPageMc(int b);
  // Reads kare and kl1 from the record and shows the name plate they call for.
  void showRecord(const SaveRecord& rec);

  const int b;
  int kare = 0;      // the current boyfriend, as read when the page is shown
  bool kl1 = false;  // `k<b>l1`: he has been met
  AlbumNamePlateMc* nam = nullptr;
  AlbumViewerMc* viewer = nullptr;  // `as<b>`

 protected:
  void onFrame(int frame) override;

 private:
  static constexpr int kDealTicks = 14;
  void dealIn(int tick);
  Clip* thumbs_[5] = {};
  Handle deal_ = 0;
  int dealt_ = 0;
};

}  // namespace lumi
