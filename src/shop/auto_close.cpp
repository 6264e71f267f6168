#include "shop/auto_close.hpp"

#include "art/palette.hpp"

namespace lumi {

namespace {
// Pop-in over the first frames, then still; a short fade before it closes.
constexpr double kPop[] = {0.6, 0.85, 1.06, 1.1, 1.03, 1.0};
}  // namespace

AutoCloseMc::AutoCloseMc() : Clip("autoClose", kFrames) {
  setLook(Look::picture("shop/not_enough", {-230, -150, 460, 300}));
  auto heart = std::make_unique<Clip>("brokenHeart");
  heart->setLook(Look::centred("shop/broken_heart", 110, 100));
  heart->y = -52;
  addChild(std::move(heart));
  auto message = std::make_unique<Clip>("msgText");
  message->setLook(Look::heading("ハートが足りません…", {-220, 20, 440, 50}, 34, palette::deepRose));
  addChild(std::move(message));
  auto hint = std::make_unique<Clip>("hintText");
  hint->setLook(Look::label("告白に挑戦してハートを集めよう", {-220, 78, 440, 36}, 24, palette::ink));
  addChild(std::move(hint));
  setBlocksInput(true);  // a tap on the notice is not a tap on the item under it
  stop();
}

void AutoCloseMc::onFrame(int frame) {
  int popFrames = int(sizeof kPop / sizeof kPop[0]);
  scaleX = scaleY = frame <= popFrames ? kPop[frame - 1] : 1.0;
  alpha = frame > kFrames - 4 ? (kFrames - frame + 1) / 5.0 : 1.0;
  if (frame == kFrames)
    if (Clip* window = parent()) window->gotoAndStop(1);
}

}  // namespace lumi
