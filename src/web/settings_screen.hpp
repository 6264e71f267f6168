#pragma once
// SettingsScreenMc, the screen at "setup": the sound switch, sharing the dump count on Twitter
// and LINE, the review page, the privacy policy, the tutorial again, and back to "game". It
// shows the side screens' banner and a small "ad8.html" window above its buttons.
#include "stage/clip.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class Button;
class TransferWindowMc;

// `pBtn`: opens the privacy policy as soon as it is pressed; frame "off" (1) is the released
// look, frame "on" (2) the pressed one, left again on release or when the finger slides off.
class PrivacyLinkMc : public Clip {
 public:
  PrivacyLinkMc();

 protected:
  void onFrame(int frame) override;
  void onHeld(bool held) override;
};

class NewsCardMc;

class SettingsScreenMc : public Clip {
 public:
  static constexpr Rect kWindowRect{128, 23, 390, 325};

  SettingsScreenMc();

 protected:
  void onFrame(int frame) override;
  void onDetach() override { closeWebSlots(); }

 private:
  void soundTap();
  void showRecord();
  void leave(Button* pressed, const char* label);
  void closeWebSlots();

  Clip* soundSwitch_ = nullptr;  // frame 1: sound on, frame 2: sound off
  Button* tweetBtn_ = nullptr;
  Button* lineBtn_ = nullptr;
  Button* reviewBtn_ = nullptr;
  Button* tutorialBtn_ = nullptr;
  Button* backBtn_ = nullptr;
  Button* transferBtn_ = nullptr;  // 引き継ぎ: opens the transfer window
  TransferWindowMc* transferWindow_ = nullptr;
  Clip* dumpsText_ = nullptr;
  NewsCardMc* news_ = nullptr;  // the window's お知らせ, under its page
  WebSlot banner_;
  WebSlot window_;

  int dumps_ = 0;  // the dump count the record holds, as shared
};

}  // namespace lumi
