/*
 * Two prompts, one for a tweet and one for a review, share a window built by buildPrompt and
 * differ in their action. Both rest on frame 1 and show their window on frame 2, where onFrame
 * connects the buttons. Either button reports an answer to the PromptHost and sends the clip back
 * to frame 1. The host is held by reference, so it must outlive the prompt.
 */
#include "web/prompts.hpp"

#include "app/sound.hpp"
#include "art/palette.hpp"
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
// Centre line of both buttons: at 92 high they span 634 to 726, below the message, which ends at
// 610, and inside the panel, which ends at 760.
constexpr double kRowY = 680;

// Frames 2 to 2: the part is hidden while the prompt rests on frame 1.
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

  // The new buttons are handed back through the reference parameters, which are the prompt's own
  // members; onFrame relies on them being set.
  close = prompt.add<Button>(closeName, Look::picture("ui/button_cream", {-110, -46, 220, 92}));
  close->caption("閉じる", 32, palette::deepRose);
  close->x = 180;
  close->y = kRowY;
  close->showOnFrame(2);

  action = prompt.add<Button>(actionName, Look::picture(actionImage, {-140, -46, 280, 92}));
  // The caption starts 56 units in from the button's left edge (-140 to -84), leaving that strip
  // to the icon. Its default hit shape lets taps through to the button.
  addText(*action, "caption", actionText, {-84, -46, 212, 92}, 30, palette::ink);
  action->x = 450;
  action->y = kRowY;
  action->showOnFrame(2);
}
}  // namespace

TweetPromptMc::TweetPromptMc(PromptHost& host) : Clip("tw", 2), host_(host) {
  buildPrompt(*this, "ツイートでハートGET！", "settings/prompt_tweet",
              "フラれた回数をツイートすると\nハートを100個プレゼント！", tweetBtn_, "twittBtn",
              "settings/btn_twitter", "ツイート", closeBtn_, "cmwind_btn");
  stop();
}

void TweetPromptMc::onFrame(int frame) {
  // Halts on either frame, so the window stays until a button is tapped.
  stop();
  if (frame == 1) return;
  tweetBtn_->onTap([this] { post(); });
  closeBtn_->onTap([this] { close(); });
}

void TweetPromptMc::post() {
  tweetBtn_->playOff();
  shareOnTwitter(stage()->system(), host_.dumpCount());
  tweetBtn_->clearTap();
  // The host hears the answer while the prompt still stands on frame 2; only then does the window
  // close.
  host_.promptAnswered(PromptHost::Answer::Tweeted);
  gotoAndStop(1);
}

void TweetPromptMc::close() {
  closeBtn_->playOff();
  sfx::play(*stage(), sfx::click);
  host_.promptAnswered(PromptHost::Answer::Closed);
  closeBtn_->clearTap();
  tweetBtn_->clearTap();
  gotoAndStop(1);
}

ReviewPromptMc::ReviewPromptMc(PromptHost& host) : Clip("reb", 2), host_(host) {
  buildPrompt(*this, "ルミナポ！を楽しんでる？", "settings/prompt_review",
              "よかったらレビューで\n応援してね！", reviewBtn_, "rebBtn", "settings/btn_review", "レビュー",
              closeBtn_, "cmwd_btn");
  stop();
}

void ReviewPromptMc::onFrame(int frame) {
  stop();
  if (frame == 1) return;
  reviewBtn_->onTap([this] { review(); });
  closeBtn_->onTap([this] { close(); });
}

void ReviewPromptMc::review() {
  reviewBtn_->playOff();
  // The platform is looked up at the tap and selects the review page or the store page.
  stage()->system().openUrl(reviewPageUrl(isIOS(stage()->system())));
  host_.promptAnswered(PromptHost::Answer::Reviewed);
  reviewBtn_->clearTap();
  gotoAndStop(1);
}

void ReviewPromptMc::close() {
  closeBtn_->playOff();
  sfx::play(*stage(), sfx::click);
  host_.promptAnswered(PromptHost::Answer::Closed);
  closeBtn_->clearTap();
  reviewBtn_->clearTap();
  gotoAndStop(1);
}

}  // namespace lumi
