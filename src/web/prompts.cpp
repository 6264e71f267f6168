#include "web/prompts.hpp"

#include "app/sound.hpp"
#include "art/palette.hpp"
#include "game/game_screen.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"
#include "ui/pieces.hpp"
#include "ui/window_frame.hpp"
#include "web/links.hpp"
#include "web/share_links.hpp"

namespace lumi {

namespace {
constexpr Rect kPanel{32, 240, 576, 520};
constexpr double kRowY = 680;

Clip* addPart(Clip& prompt, const char* name, Look look) {
  return addPiece(prompt, name, std::move(look), 2, 2);
}

// The window both prompts share: a picture, two lines of text, "閉じる" on the left and the
// action, a wide button with its icon, on the right.
void buildPrompt(Clip& prompt, const char* title, const char* picture, const char* message, Button*& action,
                 const char* actionName, const char* actionImage, const char* actionText, Button*& close,
                 const char* closeName) {
  addWindowFrame(prompt, kPanel, title, 2);
  addPart(prompt, "picture", Look::picture(picture, {190, 330, 260, 170}));
  addPart(prompt, "messageText", Look::label(message, {52, 510, 536, 100}, 30, palette::ink));

  close = prompt.add<Button>(closeName, Look::picture("ui/button_cream", {-110, -46, 220, 92}));
  close->caption("閉じる", 32, palette::deepRose);
  close->x = 180;
  close->y = kRowY;
  close->showOnFrame(2);

  action = prompt.add<Button>(actionName, Look::picture(actionImage, {-140, -46, 280, 92}));
  addText(*action, "caption", actionText, {-84, -46, 212, 92}, 30, palette::ink);
  action->x = 450;
  action->y = kRowY;
  action->showOnFrame(2);
}
}  // namespace

TweetPromptMc::TweetPromptMc() : Clip("tw", 2) {
  buildPrompt(*this, "ツイートでハートGET！", "settings/prompt_tweet",
              "フラれた回数をツイートすると\nハートを100個プレゼント！", twittBtn_, "twittBtn", "settings/btn_twitter",
              "ツイート", cmwind_btn_, "cmwind_btn");
  stop();
}

void TweetPromptMc::onFrame(int frame) {
  stop();
  if (frame == 1) {
    parentObject_ = dynamic_cast<GameScreenMc*>(parent());
    return;
  }
  twittBtn_->onTap([this] { post(); });
  cmwind_btn_->onTap([this] { close(); });
}

void TweetPromptMc::post() {
  twittBtn_->playOff();
  Stage& s = *stage();
  GameScreenMc* screen = parentObject_;
  shareOnTwitter(s.system(), screen ? screen->fura : 0);
  twittBtn_->clearTap();
  if (screen) {
    // Posted: the field fills up at the next start, and the hearts follow five seconds later.
    screen->cp = 0;
    screen->addmm();
  }
  gotoAndStop(1);
}

void TweetPromptMc::close() {
  cmwind_btn_->playOff();
  se::play(*stage(), se::ClickSE);
  if (parentObject_) parentObject_->cp = 1;
  cmwind_btn_->clearTap();
  twittBtn_->clearTap();
  gotoAndStop(1);
}

ReviewPromptMc::ReviewPromptMc() : Clip("reb", 2) {
  buildPrompt(*this, "ルミナポ！を楽しんでる？", "settings/prompt_review", "よかったらレビューで\n応援してね！", rebBtn_,
              "rebBtn", "settings/btn_review", "レビュー", cmwd_btn_, "cmwd_btn");
  stop();
}

void ReviewPromptMc::onFrame(int frame) {
  stop();
  if (frame == 1) {
    parentObject_ = dynamic_cast<GameScreenMc*>(parent());
    return;
  }
  rebBtn_->onTap([this] { review(); });
  cmwd_btn_->onTap([this] { close(); });
}

void ReviewPromptMc::review() {
  rebBtn_->playOff();
  stage()->system().openUrl(reviewPageUrl(isIOS(stage()->system())));
  // No reward for a review: only the full field at the next start.
  if (parentObject_) parentObject_->cp = 0;
  rebBtn_->clearTap();
  gotoAndStop(1);
}

void ReviewPromptMc::close() {
  cmwd_btn_->playOff();
  se::play(*stage(), se::ClickSE);
  if (parentObject_) parentObject_->cp = 1;
  cmwd_btn_->clearTap();
  rebBtn_->clearTap();
  gotoAndStop(1);
}

}  // namespace lumi
