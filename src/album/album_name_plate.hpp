#pragma once
// The name plate `nam` of boyfriend b's album page: frame 1 someone not met yet, frame 2 the
// current boyfriend, frame 3 someone met before.
#include "stage/clip.hpp"

namespace lumi {

class AlbumNamePlateMc : public Clip {
 public:
  static constexpr int kUnknown = 1, kCurrent = 2, kMet = 3;
  explicit AlbumNamePlateMc(int b);

 protected:
  void onFrame(int) override { stop(); }
};

}  // namespace lumi
