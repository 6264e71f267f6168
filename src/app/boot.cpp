/*
 * Plays the splash and then starts the game proper. The constructor builds the logo and the box,
 * and each frame poses them from the frame number alone, so no animation state is kept. The last
 * frame stops the clip, sets up audio, marks and updates the record, and sends the root to its
 * first screen.
 */
#include "app/boot.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/app_root.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "app/screen_metrics.hpp"
#include "art/palette.hpp"
#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr int kLogoLetters = 5;
}  // namespace

BootMc::BootMc() : Clip("boot", kFrames) {
  // The splash: the title drops in and settles while she hops in her box below it.
  auto bg = std::make_unique<Clip>("splash");
  bg->setLook(Look::picture(kSplashArt, kArtBounds));
  addChild(std::move(bg));
  auto box = std::make_unique<Clip>("box");
  box->setLook(Look::picture("cast/box_walk_1", {-150, -297, 300, 300}));
  box->x = 320;
  box->y = 780;
  addChild(std::move(box));
  // The logotype: each letter of the title on a sticker of its own, rose and cream in turn,
  // tilted this way and that, dropping in one after another.
  auto title = std::make_unique<Clip>("title");
  title->x = 320;
  title->y = 440;
  title->setHitShape(HitShape::nothing());
  Clip* logo = addChild(std::move(title));
  constexpr const char* kLetters[] = {"ル", "ミ", "ナ", "ポ", "！"};
  for (int i = 0; i < kLogoLetters; ++i) {
    bool rose = i % 2 == 0;
    auto sticker = std::make_unique<Clip>("letter" + std::to_string(i + 1));
    Look disc = Look::oval({-58, -58, 116, 116}, rose ? palette::deepRose : palette::cream);
    disc.outline = rose ? palette::white : palette::deepRose;
    sticker->setLook(disc);
    sticker->setHitShape(HitShape::nothing());
    // Centres lie 118 apart around the middle letter: -236, -118, 0, 118, 236.
    sticker->x = (i - 2) * 118;
    sticker->rotation = i % 2 ? 7 : -6;
    Clip* c = logo->addChild(std::move(sticker));
    auto letter = std::make_unique<Clip>("letterText");
    letter->setLook(
        Look::heading(kLetters[i], {-58, -58, 116, 116}, 76, rose ? palette::white : palette::deepRose));
    letter->setHitShape(HitShape::nothing());
    c->addChild(std::move(letter));
  }
  // Sets the first pose now, so the letters don't stand at full size before a frame has run.
  animate(1);
}

void BootMc::animate(int frame) {
  Clip* logo = child("title");
  for (int i = 0; i < kLogoLetters; ++i) {
    // Letter i starts after frame i and settles 7 frames later: for i = 2, t is 0 at frame 2, 3/7
    // at frame 5 and 1 at frame 9.
    double t = std::clamp((frame - i) / 7.0, 0.0, 1.0);  // a frame apart, settled by frame 12
    // The sine swells the letter on its way and is back to 0 at t = 1, so it ends at scale 1. At t
    // = 0.5, pop is 1.165 and the scale about 0.87.
    double pop = 1 + 0.22 * std::sin(std::numbers::pi * t) * (1 - t * 0.5);
    // Finds letters by position, so the title may have no child placed before or between them.
    Clip* c = logo->childAt(i);
    c->alpha = std::min(1.0, t * 2);
    c->scaleX = c->scaleY = (0.5 + 0.5 * t) * pop;
    c->y = -40 * (1 - t) * (1 - t);
  }
  Clip* box = child("box");
  // Each picture holds for 3 frames: 1 to 3 show picture 1, 10 to 12 picture 4, and 13 starts
  // again at 1.
  box->setLook(
      Look::picture("cast/box_walk_" + std::to_string((frame - 1) / 3 % 4 + 1), {-150, -297, 300, 300}));
}

void BootMc::onFrame(int frame) {
  animate(frame);
  if (frame < kFrames) return;
  stop();
  SaveRecord& rec = stage()->record();
  stage()->audio().setAmbientMode();
  const ScreenMetrics metrics = ScreenMetrics::measure(stage()->screen());

  // NaN >= 1 is false, so the negated test catches an unset key, which a plain < 1 would miss.
  if (!(keys::booted.read(rec) >= 1)) {  // unset (NaN) included
    keys::booted.write(rec, kBootedMark);
    rec.flush();
  }
  keys::screenHeightPx.write(rec, metrics.screenHeightPx);
  keys::screenWidthPx.write(rec, metrics.screenWidthPx);
  keys::stageHeight.write(rec, metrics.stageHeight);
  keys::stageWidth.write(rec, metrics.stageWidth);
  keys::marginAboveStage.write(rec, metrics.marginAboveStage);
  keys::screenBottom.write(rec, metrics.screenBottom);
  keys::aspectRatio.write(rec, metrics.aspectRatio);
  keys::sideMarginPx.write(rec, metrics.sideMarginPx);
  rec.flush();

  // Stays last, since showing a screen removes this clip from the root.
  AppRootMc::of(*this)->gotoLabel(keys::lotteryDone.read(rec) ? "game" : "opening");
}

}  // namespace lumi
