#include "app/boot.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "platform/platform.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

BootMc::BootMc() : Clip("boot", kFrames) {
  // The splash: the title drops in and settles while she hops in her box below it.
  auto bg = std::make_unique<Clip>("splash");
  bg->setLook(Look::picture("boot/splash", kArtBounds));
  addChild(std::move(bg));
  auto box = std::make_unique<Clip>("box");
  box->setLook(Look::picture("cast/box_walk_1", {-150, -297, 300, 300}));
  box->x = 320;
  box->y = 780;
  addChild(std::move(box));
  // A soft rose shadow under the title, like a sticker.
  auto shadow = std::make_unique<Clip>("titleShadow");
  shadow->setLook(Look::label("ルミナポ！", {-320, -60, 640, 120}, 104, palette::blush));
  shadow->x = 324;
  shadow->y = 446;
  addChild(std::move(shadow));
  auto title = std::make_unique<Clip>("title");
  title->setLook(Look::label("ルミナポ！", {-320, -60, 640, 120}, 104, palette::deepRose));
  title->x = 320;
  title->y = 440;
  addChild(std::move(title));
  animate(1);
}

void BootMc::animate(int frame) {
  double t = std::min(1.0, frame / 8.0);
  double pop = 1 + 0.18 * std::sin(kPi * t) * (1 - t * 0.5);
  for (const char* n : {"title", "titleShadow"}) {
    Clip* c = child(n);
    c->alpha = t;
    c->scaleX = c->scaleY = (0.7 + 0.3 * t) * pop;
  }
  Clip* box = child("box");
  box->setLook(Look::picture("cast/box_walk_" + std::to_string((frame - 1) / 3 % 4 + 1), {-150, -297, 300, 300}));
}

void BootMc::onFrame(int frame) {
  animate(frame);
  if (frame < kFrames) return;
  stop();
  SaveRecord& rec = stage()->record();
  stage()->audio().setAmbientMode();
  metrics = ScreenMetrics::measure(stage()->screen());

  ct = rec.getReal("ct");
  if (!(ct >= 1)) {  // unset (NaN) included
    rec.setReal("ct", 1800);
    rec.flush();
  }
  rec.setInt("sh", metrics.sh);
  rec.setInt("sw", metrics.sw);
  rec.setReal("ssh", metrics.ssh);
  rec.setReal("ssw", metrics.ssw);
  rec.setReal("hhhh", metrics.hhhh);
  rec.setReal("hhhhh", metrics.hhhhh);
  rec.setReal("pad", metrics.pad);
  rec.setReal("ps", metrics.ps);
  rec.flush();

  ft = rec.getBool("ft");
  AppRootMc::of(*this)->gotoLabel(ft ? "game" : "opening");
}

}  // namespace lumi
