#include "app/boot.hpp"

#include <cmath>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "platform/platform.hpp"

namespace lumi {

BootMc::BootMc() : Clip("boot", kFrames) {
  // The splash: the title fades in over the boot frames.
  auto bg = std::make_unique<Clip>("splash");
  bg->setLook(Look::picture("boot/splash", {0, -220, 640, 1400}));
  addChild(std::move(bg));
  auto title = std::make_unique<Clip>("title");
  title->setLook(Look::label("ルミナポ！", {0, 380, 640, 120}, 96, palette::deepRose));
  title->alpha = 0;
  addChild(std::move(title));
}

void BootMc::onFrame(int frame) {
  if (frame < kFrames) {
    child("title")->alpha = std::min(1.0, frame / 8.0);
    return;
  }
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
