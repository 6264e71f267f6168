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
  AlbumThumbMc(int boyfriendNo, int stageNo);
  // Whether the record has this stage's picture unlocked (`k<b>l<s>`).
  bool unlockedIn(const SaveRecord& rec) const;

  const Button* openButton() const { return openButton_; }

 protected:
  void onFrame(int frame) override;

 private:
  int boyfriend_, stage_;
  Button* openButton_ = nullptr;  // `c<s>btn`
};

}  // namespace lumi
