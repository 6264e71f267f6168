#include "app/save_notice.hpp"

#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr Rect kPanel{24, 14, 592, 84};
constexpr Color kPanelColor = rgb(0x7a2f4f, 245);
constexpr const char* kNotSaved = "進行状況を保存できていません。\n端末の空き容量を確保してください。";
constexpr const char* kNeverSaved = "保存データを読み込めないため、\n進行状況は保存されません。";
}  // namespace

SaveNoticeMc::SaveNoticeMc() : Clip("saveNotice") {
  setLook(Look::fill(kPanel, kPanelColor, 18));
  auto t = std::make_unique<Clip>("text");
  t->setLook(Look::label(kNotSaved, {kPanel.x + 12, kPanel.y + 8, kPanel.w - 24, kPanel.h - 16}, 24,
                         palette::white));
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
  if (visible && text_->text() != says) text_->setText(says);
}

}  // namespace lumi
