#pragma once
// AlbumViewerMc `as<b>`: the full-size picture of one stage of boyfriend b. Frame 1 shows
// nothing; frames 2 to 6 show stages 1 to 5 until the next release anywhere on the screen.
#include "stage/clip.hpp"

namespace lumi {

class AlbumViewerMc : public Clip {
 public:
  explicit AlbumViewerMc(int boyfriendNo);

 protected:
  void onFrame(int frame) override;

 private:
  Handle release_ = 0;
};

}  // namespace lumi
