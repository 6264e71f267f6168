#include "app/save_notice.hpp"

#include "app/save_record.hpp"
#include "app/screen_metrics.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
// A thin strip at the visible top edge, where it covers neither the game screen's HUD (from 66
// down) nor its link (from x 508): those move with the edge on tall screens, and so does it.
constexpr Rect kPanel{24, 8, 476, 52};
constexpr Color kPanelColor = rgb(0x7a2f4f, 245);
constexpr const char* kNotSaved = "進行状況を保存できていません。\n端末の空き容量を確保してください。";
constexpr const char* kNeverSaved = "保存データを読み込めないため、\n進行状況は保存されません。";
}  // namespace

SaveNoticeMc::SaveNoticeMc() : Clip("saveNotice") {
  setLook(Look::fill(kPanel, kPanelColor, 14));
  auto t = std::make_unique<Clip>("text");
  t->setLook(
      Look::label(kNotSaved, {kPanel.x + 10, kPanel.y + 3, kPanel.w - 20, kPanel.h - 6}, 18, palette::white));
  text_ = addChild(std::move(t));
  visible = false;
}

void SaveNoticeMc::onFrame(int frame) {
  if (frame != 1) return;
  follow();
  addEnterFrame([this] { follow(); });
}

void SaveNoticeMc::follow() {
  const SaveRecord& r = stage()->record();
  visible = r.unsaved();
  const char* says = r.unreadable().empty() ? kNotSaved : kNeverSaved;
  if (!visible) return;
  if (text_->text() != says) text_->setText(says);
  ScreenMetrics m = ScreenMetrics::measure(stage()->screen());
  y = m.tall() ? -m.marginAboveStage : 0;
}

}  // namespace lumi
