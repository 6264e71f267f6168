#pragma once
// A bare stage on the headless platform, for tests of the runtime itself.
#include <memory>
#include <string>
#include <vector>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"
#include "stage/stage.hpp"

namespace lumi::test {

struct StageFixture {
  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  Clip* root = nullptr;

  StageFixture() { root = &stage.setRoot(std::make_unique<Clip>("root")); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      hp.clock.advance(kFrameMs);
      stage.tick();
    }
  }
  void tap(Point p) {
    stage.pointerDown(p);
    stage.pointerUp(p);
  }
};

// A clip that logs every frame action it runs, as "name:frame".
class LogClip : public Clip {
 public:
  LogClip(std::string name, int frames, std::vector<std::string>& log)
      : Clip(std::move(name), frames), log_(log) {}

 protected:
  void onFrame(int f) override { log_.push_back(name() + ":" + std::to_string(f)); }

 private:
  std::vector<std::string>& log_;
};

}  // namespace lumi::test
