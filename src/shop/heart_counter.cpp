/*
 * Draws the player's hearts on a pill that lets taps through, and pulses the icon from a scale
 * table while its timeline loops; the constructor never stops it, so the beat starts by itself.
 */
#include "shop/heart_counter.hpp"

#include <string>

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr double kBeat[HeartCounterMc::kFrames] = {1.0, 1.12, 1.18, 1.1, 1.0, 1.06, 1.1, 1.04,
                                                   1.0, 1.0,  1.0,  1.0, 1.0, 1.0,  1.0};
}  // namespace

HeartCounterMc::HeartCounterMc() : Clip("heartMc", kFrames) {
  setLook(Look::picture("shop/heart_pill", {-110, -34, 220, 68}));
  setHitShape(HitShape::nothing());
  auto icon = std::make_unique<Clip>("icon");
  icon->setLook(Look::centred("shop/heart", 50, 46));
  icon->x = -72;
  icon->setHitShape(HitShape::nothing());
  icon_ = addChild(std::move(icon));
  auto text = std::make_unique<Clip>("heartText");
  text->setLook(Look::heading("0", {-40, -24, 136, 48}, 36, palette::deepRose, Look::Align::Right));
  text->setHitShape(HitShape::nothing());
  heartText_ = addChild(std::move(text));
}

void HeartCounterMc::onFrame(int frame) {
  // Frames count from 1 and the table from 0: frame 3 takes kBeat[2] and draws the icon at 1.18.
  icon_->scaleX = icon_->scaleY = kBeat[frame - 1];
  // Needs a stage for the save record.
  if (frame == 1) heartText_->setText(std::to_string(keys::hearts.read(stage()->record())));
}

}  // namespace lumi
