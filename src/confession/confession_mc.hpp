#pragma once
// ConfessionMc, confession level 1..10 at the root's "cha1".."cha10": one attempt, decided by a
// draw whose odds improve with every dump at this level. Seven frames:
//   1 waiting for the confession (`paText`, `end_btn1`)
//   2 "atari": the success animation         3 success result (`haText`, `aiText`, `tojiBtn`)
//   4 "hazure": the dumped animation         5 dumped, before the result (`toji2Btn`)
//   6 dumped result (`haText`, `pa2Text`, `pa3Text`, `toji3Btn`)
//   7 ad window (`closebtn`, tappable 3000 ms after the frame begins), then "opening".
// Rewards are paid only by the buttons of frames 3 and 6; leaving any other way pays nothing.
#include <string>

#include "confession/outcome_anim_mc.hpp"
#include "stage/clip.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class Button;
class NewsCardMc;

class ConfessionMc : public Clip {
 public:
  static constexpr int kFrames = 7;
  static constexpr Rect kAdRect{52, 200, 540, 450};
  static constexpr double kCloseDelayMs = 3000;

  explicit ConfessionMc(int level);
  int level() const { return level_; }

  // ---- operations
  void Click_end();
  void answer();
  void reset();
  void tojiBtnClick();
  void toji2BtnClick();
  void toji3BtnClick();
  void textRTimer();
  void closebtnClick();

  // ---- fields, as read from the record on the frames that need them
  int clev = 0;         // this level's dump counter (frames 1 and 6)
  int heart = 0;        // frame 1
  int expp = 0;         // frame 3
  int fura = 0;         // frame 6
  int lev = 0;          // frame 6
  int point = 0;        // hearts of the dump
  std::string pa, pa2;  // dump chance of this attempt and of the next

  // ---- children
  Clip* paText = nullptr;
  Button* end_btn1 = nullptr;
  Clip* haText = nullptr;
  Clip* aiText = nullptr;
  Button* tojiBtn = nullptr;
  Button* toji2Btn = nullptr;
  Clip* pa2Text = nullptr;
  Clip* pa3Text = nullptr;
  Button* toji3Btn = nullptr;
  Button* closebtn = nullptr;
  WebSlot slot;

 protected:
  void onFrame(int frame) override;
  void onDetach() override { slot.dispose(); }

 private:
  void buildArt();
  void showHim(int kare);  // his portrait on the confession frame
  void showHisAnswer();    // his face and line on the results of frames 3 and 5
  void startAnim(OutcomeAnimMc::Kind kind);

  int level_;
  Clip* face_ = nullptr;
  int kare_ = 1;  // the boyfriend she confesses to, read on frame 1
  Clip* yesAnswer_ = nullptr;
  Clip* noAnswer_ = nullptr;
  NewsCardMc* news_ = nullptr;  // the window's お知らせ, under its page
  Handle closeTimer_ = 0;
};

}  // namespace lumi
