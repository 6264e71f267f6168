#pragma once
// AlbumThumbMc `p<s>` on boyfriend b's page: frame 1 is the locked look without a button;
// frame 2, labelled "on", the picture with the button `c<s>btn`, which opens the page's
// viewer `as<b>` on frame s + 1.
#include "stage/clip.hpp"

namespace lumi {

class Button;
class SaveRecord;

class AlbumThumbMc : public Clip {
 public:
  AlbumThumbMc(int b, int s);
  // Whether the record has this stage's picture won.
  bool won(const SaveRecord& rec) const;

  const int b, s;
  bool unlocked = false;  // `k<b>l<s>` as read
  Button* btn = nullptr;  // `c<s>btn`

 protected:
  void onFrame(int frame) override;
};

}  // namespace lumi
