#pragma once
// ShopConfirmMc `h1w`, one per page. Frame 1 is closed; one confirm frame per item of the page
// (buy `get<N>Btn`, cancel `can<N>Btn`); the last frame says there are too few hearts and
// closes itself through its AutoCloseMc.
#include <map>
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

class AutoCloseMc;
class Button;

class ShopConfirmMc : public Clip {
 public:
  // The levels on this page, in the order of their confirm frames 2, 3, ...
  explicit ShopConfirmMc(std::vector<int> levels);

  int notEnoughFrame() const { return totalFrames(); }

 protected:
  void onFrame(int frame) override;

 private:
  struct Choice {
    Button* buy;     // `get<N>Btn`
    Button* cancel;  // `can<N>Btn`
  };
  void buy(int level);
  void cancel(int level);
  void stopListening(int level);

  std::vector<int> levels_;
  std::map<int, Choice> choices_;
  AutoCloseMc* notice_ = nullptr;
};

}  // namespace lumi
