#pragma once
// GameScreenMc, the main screen at "game": the heroine's box and up to ten fruits wander the
// field; tapping a fruit has the box absorb it for love. Passes frame 1 and starts up on frame 2.
//
// Fruits keep coming while the app is away: every 10 s of time away is one more fruit, up to
// ten, placed when the screen starts or the app returns. The screen holds its working values
// in fields while it runs and writes them back at every pause and when it is left (`greset`).
#include <string>
#include <vector>

#include "app/screen_metrics.hpp"
#include "game/fruit_field.hpp"
#include "stage/clip.hpp"
#include "web/prompts.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class AppRootMc;
class Button;
class CardboardBoxMc;
class ChallengeDialogMc;
class FruitMc;

class GameScreenMc : public Clip, public FruitField, public PromptHost {
 public:
  // Where the screen's pieces sit on the 640 x 960 stage.
  static constexpr double kBar1Y = 66, kLinkY = 20, kButtonsAboveBottom = 167;
  static constexpr double kBoxX = 420, kBoxY = 640;
  static constexpr double kMatX = 170, kMatY = 560, kMatW = 180, kMatH = 100;
  static constexpr int kPromptAfter = 30;  // absorbed fruits before a prompt replaces the ad

  GameScreenMc();
  ~GameScreenMc() override;

  // ---- operations
  void SetUP();
  void cuSet();
  void AddSet();
  void fruitSet(int n);
  void fruitTimerHandler() { ++count; }
  void pauseControl();
  // The love as stored: the overflow above a held threshold included.
  int loveToStore() const;
  void unPauseControl();
  void Pause();
  void unPause();
  void greset();
  void addmm();
  void playSe();
  void playClickSound();
  void displayListDepthOrder();
  static std::string TimeGetTimeString(int ctime);

  // ---- fields (names as the rules use them)
  int sh = 0, sw = 0;
  double ss = 0, hh = 0, hhh = 0, hhhh = 0, hhhhh = 0, pad = 0, ps = 0;
  std::vector<FruitMc*> fruitMcList;
  AppRootMc* parentObject = nullptr;
  int maxFruitCount = 10;
  int fruitTime = 1000;
  int ttime = 10;
  int count = 0;
  int oldt1 = 0, num1 = 0;
  int expp = 0, expm = 20, lev = 0, kare = 0;
  bool cont = false;
  int cp = 0;
  bool flag2 = true, flag3 = true, flag9 = false;
  int challenge = 0;
  int coldt = 0;
  int heart = 0, fura = 0;
  double bsc = 0;
  std::string str;
  int chaflag = 0;
  int tc = 60;
  double sc = 0, kk = 0, eek = 0;

  // ---- children
  Clip* bg = nullptr;
  CardboardBoxMc* dBox = nullptr;
  Clip* matMC = nullptr;
  Clip* bar1 = nullptr;
  Clip* bar2 = nullptr;  // in bar1: the committed fill
  Clip* bar3 = nullptr;  // in bar1: the easing fill
  Clip* levTextField = nullptr;
  Clip* scoreTextField = nullptr;
  Clip* furaText = nullptr;
  Clip* heartText = nullptr;
  Button* lovBtn = nullptr;
  Clip* chaBtn = nullptr;  // in lovBtn: the stamina gauge, frames 1..4 for 0..3
  Button* albumBtn = nullptr;
  Button* stepBtn = nullptr;
  Button* setupBtn = nullptr;
  Button* link_btn1 = nullptr;
  ChallengeDialogMc* cha = nullptr;
  TweetPromptMc* tw = nullptr;
  ReviewPromptMc* reb = nullptr;
  WebSlot banner;

  // FruitField
  std::vector<Clip*> fruitClips() const override;
  // PromptHost
  int dumpCount() const override { return fura; }
  void promptAnswered(Answer answer) override;

 protected:
  void onFrame(int frame) override;
  void onDetach() override;

 private:
  void startUp();
  void layOut(const ScreenMetrics& m);
  void subscribeButtons();
  void unsubscribeButtons();
  void leaveFor(const char* label);
  void staminaClock();
  void emptyFieldCycle();
  void writeHud();
  void orderByDepth();
  int nowSeconds() const;

  Handle update_ = 0, fruitTimer_ = 0, onActivate_ = 0, onDeactivate_ = 0;
  Clip* buttonStand_ = nullptr;  // the floor under the bottom buttons
  bool running_ = false;  // started up and not yet left
};

}  // namespace lumi
