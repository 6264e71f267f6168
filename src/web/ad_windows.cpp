#include "web/ad_windows.hpp"

#include "app/app_root.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "stage/button.hpp"
#include "ui/window_frame.hpp"
#include "web/news_card.hpp"
#include "web/web_rules.hpp"

namespace lumi {

RootAdWindow::RootAdWindow(std::string name, int frames, int showingFrame, std::string_view page,
                           std::string heading)
    : Clip(std::move(name), frames), showingFrame_(showingFrame), page_(page) {
  addWindowFrame(*this, {32, 190, 576, 670}, "おしらせ", showingFrame);
  // Seen where there is no web view, and while the page loads.
  auto card = std::make_unique<NewsCardMc>(std::move(heading), kAdRect, NewsCardMc::Form::Dialog);
  card->showOnFrame(showingFrame);
  card_ = static_cast<NewsCardMc*>(addChild(std::move(card)));
  auto btn = std::make_unique<Button>("cmwind_btn", Look::picture("ui/button_rose", {-130, -48, 260, 96}));
  btn->caption("閉じる", 36, palette::white);
  btn->x = 320;
  btn->y = 794;
  btn->showOnFrame(showingFrame);
  closeBtn_ = static_cast<Button*>(addChild(std::move(btn)));
  stop();
}

void RootAdWindow::idle() {
  stop();
  if (AppRootMc* root = AppRootMc::of(*this)) root->windowClosed(this);
  stage()->trace("window close " + name());
}

void RootAdWindow::show() {
  stop();
  if (AppRootMc* root = AppRootMc::of(*this)) root->windowOpened();
  stage()->trace("window open " + name());
  card_->opened();
  slot_.openWindow(*this, page_, kAdRect, true);
  closeBtn_->onTap([this] { close(); });
}

void RootAdWindow::close() {
  closeBtn_->playOff();
  sfx::play(*stage(), sfx::click);
  slot_.dispose();
  closeBtn_->clearTap();
  gotoAndStop(1);
}

void RootAdWindow::onDetach() {
  slot_.dispose();
  // Gone while showing (its screen was left under it): no window is open any more.
  if (currentFrame() == showingFrame_)
    if (AppRootMc* root = AppRootMc::of(*this)) root->windowClosed(this);
}

AdWindowMc::AdWindowMc() : RootAdWindow("cm1", 2, 2, web_rules::kAdWindowPage, "ルミナポ！通信") {}

void AdWindowMc::onFrame(int frame) {
  if (frame == 1)
    idle();
  else
    show();
}

OpeningAdWindowMc::OpeningAdWindowMc()
    : RootAdWindow("cm", 3, 3, web_rules::kOpeningAdPage, "おかえりなさい！") {}

void OpeningAdWindowMc::onFrame(int frame) {
  if (frame == 1) {
    idle();
    bool adsOff = keys::adsOff.read(stage()->record());
    AppRootMc* root = AppRootMc::of(*this);
    if (root && root->openingAdPending && !adsOff) {
      root->openingAdPending = false;
      // Frame 2 only passes on to frame 3 at the next frame: by then every child the root
      // placed with this window has shown its idle frame, so `windowOpen` stays set.
      gotoAndPlay(2);
    }
  } else if (frame == 3) {
    show();
  }
}

std::unique_ptr<Clip> makeAdWindow() { return std::make_unique<AdWindowMc>(); }
std::unique_ptr<Clip> makeOpeningAdWindow() { return std::make_unique<OpeningAdWindowMc>(); }

}  // namespace lumi
