#include "web/settings_screen.hpp"

#include "app/app_root.hpp"
#include "app/music.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "app/screen_factories.hpp"
#include "app/screen_metrics.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"
#include "ui/pieces.hpp"
#include "web/links.hpp"
#include "web/news_card.hpp"
#include "web/share_links.hpp"
#include "web/sound_switch.hpp"
#include "web/transfer_window.hpp"
#include "web/web_rules.hpp"

namespace lumi {

namespace {
// Two columns of wide buttons between the ad window and the banner, which starts at y 860 on
// the shortest screens.
constexpr double kLeftX = 170, kRightX = 470;
constexpr double kRowY[] = {482, 586, 690, 800};
constexpr Rect kWideBox{-140, -46, 280, 92};
// Wide buttons carry an icon on their left; the caption fills the rest.
constexpr Rect kCaptionBox{-84, -46, 212, 92};

Button* addWideButton(Clip& parent, const char* name, const char* image, const char* text, double size,
                      Color color, double x, double y) {
  auto* b = parent.add<Button>(name, Look::picture(image, kWideBox));
  addText(*b, "caption", text, kCaptionBox, size, color, {.bold = true});
  b->x = x;
  b->y = y;
  return b;
}
}  // namespace

PrivacyLinkMc::PrivacyLinkMc() : Clip("pBtn", 2) {
  setLabel(1, "off");
  setLabel(2, "on");
  setFrameLook(1, Look::picture("settings/btn_privacy_off", kWideBox));
  setFrameLook(2, Look::picture("settings/btn_privacy_on", kWideBox));
  addText(*this, "caption", "プライバシー\nポリシー", kCaptionBox, 26, palette::ink, {.bold = true});
  stop();
}

void PrivacyLinkMc::onFrame(int frame) {
  stop();
  if (frame == 1) {
    onPress([this] {
      clearPress();
      // On the press itself: the page opens even when the finger then slides away.
      stage()->system().openUrl(privacyPageUrl(isIOS(stage()->system())));
      gotoAndStop("on");
    });
    return;
  }
  onRelease([this] {
    clearRelease();
    clearRollOut();
    gotoAndStop("off");
  });
  onRollOut([this] {
    clearRollOut();
    clearRelease();
    gotoAndStop("off");
  });
}

void PrivacyLinkMc::onHeld(bool held) {
  // The page opened on the press takes the app away on a phone, and the release may never come
  // (or come elsewhere): the link must not stay pressed and deaf to the next press.
  if (held || currentFrame() != 2) return;
  clearRelease();
  clearRollOut();
  gotoAndStop("off");
}

SettingsScreenMc::SettingsScreenMc() : Clip("setup") {
  auto bg = std::make_unique<Clip>("bg");
  bg->setLook(Look::picture("settings/bg", kArtBounds));
  addChild(std::move(bg));

  auto frame = std::make_unique<Clip>("adFrame");
  frame->setLook(Look::picture(
      "settings/ad_frame", {kWindowRect.x - 12, kWindowRect.y - 12, kWindowRect.w + 24, kWindowRect.h + 24}));
  addChild(std::move(frame));
  news_ = static_cast<NewsCardMc*>(
      addChild(std::make_unique<NewsCardMc>("お知らせ", kWindowRect, NewsCardMc::Form::Settings)));

  auto ribbon = std::make_unique<Clip>("hat");
  ribbon->setLook(Look::picture("settings/ribbon", {20, 370, 600, 60}));
  Clip* hat = addChild(std::move(ribbon));
  addText(*hat, "titleText", "せってい", {66, 370, 220, 60}, 36, palette::white,
          {.align = Look::Align::Left, .bold = true});
  dumpsText_ =
      addText(*hat, "furaText", "", {250, 370, 350, 60}, 26, palette::white, {.align = Look::Align::Right});

  soundSwitch_ = add<SoundSwitchMc>();
  soundSwitch_->x = kLeftX;
  soundSwitch_->y = kRowY[0];

  reviewBtn_ = addWideButton(*this, "reBtn", "settings/btn_review", "レビューを\n書く", 26, palette::ink,
                             kRightX, kRowY[0]);
  tweetBtn_ = addWideButton(*this, "twittBtn", "settings/btn_twitter", "Twitterで\nシェア", 26, palette::ink,
                            kLeftX, kRowY[1]);
  lineBtn_ = addWideButton(*this, "lineBtn", "settings/btn_line", "LINEで\n送る", 26, palette::ink, kRightX,
                           kRowY[1]);
  tutorialBtn_ = addWideButton(*this, "tyutBtn", "settings/btn_tutorial", "あそびかた", 28, palette::ink,
                               kLeftX, kRowY[2]);
  auto* privacyLink = add<PrivacyLinkMc>();
  privacyLink->x = kRightX;
  privacyLink->y = kRowY[2];

  // The same way back as on every side screen.
  backBtn_ = add<Button>("backBtn", Look::picture("ui/button_cream", {-120, -44, 240, 88}));
  addText(*backBtn_, "caption", "もどる", {-120, -44, 240, 88}, 34, palette::deepRose, {.bold = true});
  backBtn_->x = 320;
  backBtn_->y = kRowY[3];

  // Beside the way back, in the row's free room right of it: clear of the banner below, and
  // ending where the right column ends.
  transferBtn_ = add<Button>("transferBtn", Look::picture("settings/btn_transfer", {-84, -46, 168, 92}));
  addText(*transferBtn_, "caption", "引き継ぎ", {-24, -46, 104, 92}, 24, palette::ink, {.bold = true});
  transferBtn_->x = kRightX + kWideBox.x + kWideBox.w - 84;
  transferBtn_->y = kRowY[3];
  transferWindow_ = add<TransferWindowMc>();  // above everything it covers
  stop();
}

void SettingsScreenMc::onFrame(int) {
  stop();
  Stage& s = *stage();
  banner_.openBanner(*this, ScreenMetrics::measure(s.screen()), false);
  news_->opened();
  window_.openWindow(*this, web_rules::kSettingsWindowPage, kWindowRect, true);

  // Sharing stays available for as long as the screen is open: each tap opens the link again.
  tweetBtn_->onTap([this] {
    tweetBtn_->playOff();
    shareOnTwitter(stage()->system(), dumps_);
  });
  lineBtn_->onTap([this] {
    lineBtn_->playOff();
    shareOnLine(stage()->system());
  });

  showRecord();

  soundSwitch_->onTap([this] { soundTap(); });
  reviewBtn_->onTap([this] {
    reviewBtn_->playOff();
    sfx::play(*stage(), sfx::click);
    stage()->system().openUrl(reviewPageUrl(isIOS(stage()->system())));
  });
  backBtn_->onTap([this] { leave(backBtn_, "game"); });
  tutorialBtn_->onTap([this] { leave(tutorialBtn_, "tyut"); });
  transferBtn_->onTap([this] {
    transferBtn_->playOff();
    sfx::play(*stage(), sfx::click);
    transferWindow_->open();
  });
  // Another record in place: the screen shows its values and the sound follows its switch.
  transferWindow_->onRecordReplaced = [this] {
    showRecord();
    if (MusicMc* music = AppRootMc::of(*this)->music()) music->applySoundSwitch();
  };
}

void SettingsScreenMc::showRecord() {
  SaveRecord& r = stage()->record();
  dumps_ = keys::dumps.read(r);
  soundSwitch_->gotoAndStop(keys::soundOff.read(r) ? 2 : 1);
  dumpsText_->setText("フラれた回数 " + std::to_string(dumps_) + "回");
}

void SettingsScreenMc::soundTap() {
  // The click comes first, so it is still heard when the sound goes off.
  sfx::play(*stage(), sfx::click);
  SaveRecord& r = stage()->record();
  const bool soundOff = !keys::soundOff.read(r);
  keys::soundOff.write(r, soundOff);
  r.flush();
  soundSwitch_->gotoAndStop(soundOff ? 2 : 1);
  if (MusicMc* music = AppRootMc::of(*this)->music()) music->applySoundSwitch();
}

void SettingsScreenMc::leave(Button* pressed, const char* label) {
  reviewBtn_->clearTap();
  backBtn_->clearTap();
  soundSwitch_->clearTap();
  pressed->playOff();
  sfx::play(*stage(), sfx::click);
  closeWebSlots();
  AppRootMc::of(*this)->gotoLabel(label);
}

void SettingsScreenMc::closeWebSlots() {
  // The window lies over the banner's screen; it goes first.
  window_.dispose();
  banner_.dispose();
}

std::unique_ptr<Clip> makeSettingsScreen() { return std::make_unique<SettingsScreenMc>(); }

}  // namespace lumi
