#include "web/exit_dialog.hpp"

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "ui/window_frame.hpp"
#include "web/news_card.hpp"
#include "web/web_rules.hpp"

namespace lumi {

ExitDialogMc::ExitDialogMc() : Clip("end", 2) {
  // The panel reaches above the ad page so that the title stays clear of it.
  addWindowFrame(*this, {32, 150, 576, 750}, "アプリを終了しますか？", 2);
  // The page's お知らせ drawn by the game: seen without web views, and while the page loads.
  auto card = std::make_unique<NewsCardMc>("ルミナポ！通信", kAdRect, NewsCardMc::Form::Dialog);
  card->showOnFrame(2);
  card_ = static_cast<NewsCardMc*>(addChild(std::move(card)));
  quitBtn_ = static_cast<Button*>(
      addChild(std::make_unique<Button>("end_btn1", Look::picture("ui/button_rose", {-130, -48, 260, 96}))));
  quitBtn_->caption("終了する", 36, palette::white);
  quitBtn_->x = 180;
  quitBtn_->y = 790;
  quitBtn_->showOnFrame(2);
  cancelBtn_ = static_cast<Button*>(
      addChild(std::make_unique<Button>("can_btn1", Look::picture("ui/button_cream", {-130, -48, 260, 96}))));
  cancelBtn_->caption("キャンセル", 36, palette::deepRose);
  cancelBtn_->x = 460;
  cancelBtn_->y = 790;
  cancelBtn_->showOnFrame(2);
  stop();
}

void ExitDialogMc::onFrame(int frame) {
  AppRootMc* root = AppRootMc::of(*this);
  stop();
  if (frame == 1) {
    if (root) root->windowClosed(this);
    stage()->trace("window close end");
    return;
  }
  if (root) root->windowOpened();
  stage()->trace("window open end");
  card_->opened();
  slot_.openWindow(*this, web_rules::kAdWindowPage, kAdRect, true);
  quitBtn_->onTap([this] { quit(); });
  cancelBtn_->onTap([this] { cancel(); });
}

void ExitDialogMc::quit() {
  quitBtn_->clearTap();
  cancelBtn_->clearTap();
  // Deactivate first, so the game screen saves what it holds: quitting loses nothing.
  Stage& s = *stage();
  s.deactivate();
  s.record().flush();  // one more try after a failed save: the disk may have room again
  s.system().quit();
}

void ExitDialogMc::cancel() {
  cancelBtn_->playOff();
  sfx::play(*stage(), sfx::click);
  quitBtn_->clearTap();
  cancelBtn_->clearTap();
  slot_.dispose();
  gotoAndStop(1);
}

std::unique_ptr<Clip> makeExitDialog() { return std::make_unique<ExitDialogMc>(); }

}  // namespace lumi
