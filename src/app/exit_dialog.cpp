#include "app/exit_dialog.hpp"

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "ui/window_frame.hpp"
#include "web/news_card.hpp"

namespace lumi {

ExitDialogMc::ExitDialogMc() : Clip("end", 2) {
  // The panel reaches above the ad page so that the title stays clear of it.
  addWindowFrame(*this, {32, 150, 576, 750}, "アプリを終了しますか？", 2);
  // The page's お知らせ drawn by the game: seen without web views, and while the page loads.
  auto card = std::make_unique<NewsCardMc>("ルミナポ！通信", kAdRect, NewsCardMc::Form::Dialog);
  card->showOnFrame(2);
  card_ = static_cast<NewsCardMc*>(addChild(std::move(card)));
  endBtn_ = static_cast<Button*>(addChild(std::make_unique<Button>(
      "end_btn1", Look::picture("ui/button_rose", {-130, -48, 260, 96}))));
  endBtn_->caption("終了する", 36, palette::white);
  endBtn_->x = 180;
  endBtn_->y = 790;
  endBtn_->showOnFrame(2);
  canBtn_ = static_cast<Button*>(addChild(std::make_unique<Button>(
      "can_btn1", Look::picture("ui/button_cream", {-130, -48, 260, 96}))));
  canBtn_->caption("キャンセル", 36, palette::deepRose);
  canBtn_->x = 460;
  canBtn_->y = 790;
  canBtn_->showOnFrame(2);
  stop();
}

void ExitDialogMc::onFrame(int frame) {
  AppRootMc* root = AppRootMc::of(*this);
  stop();
  if (frame == 1) {
    if (root) root->cmw = root->windowShowing(this);
    stage()->trace("window close end");
    return;
  }
  if (root) root->cmw = true;
  stage()->trace("window open end");
  card_->opened();
  slot_.openWindow(*this, "ad7.html", kAdRect, true);
  endBtn_->onTap([this] { quit(); });
  canBtn_->onTap([this] { cancel(); });
}

void ExitDialogMc::quit() {
  endBtn_->clearTap();
  canBtn_->clearTap();
  // Deactivate first, so the game screen saves what it holds: quitting loses nothing.
  Stage& s = *stage();
  s.deactivate();
  s.record().flush();  // one more try after a failed save: the disk may have room again
  s.system().quit();
}

void ExitDialogMc::cancel() {
  canBtn_->playOff();
  se::play(*stage(), se::ClickSE);
  endBtn_->clearTap();
  canBtn_->clearTap();
  slot_.dispose();
  gotoAndStop(1);
}

}  // namespace lumi
