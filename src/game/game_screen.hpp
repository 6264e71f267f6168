#pragma once
// GameScreenMc, the main screen at "game": the heroine's box and up to ten fruits wander the
// field; tapping a fruit has the box absorb it for love. Passes frame 1 and starts up on frame 2.
#include <string>
#include <vector>

#include "app/screen_metrics.hpp"
#include "app/script_driver.hpp"
#include "stage/clip.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class AppRootMc;
class Button;
class CardboardBoxMc;
class ChallengeDialogMc;
class FruitMc;
class ReviewPromptMc;
class TweetPromptMc;

class GameScreenMc : public Clip, public FruitSource {
 public:
  GameScreenMc();
  ~GameScreenMc() override;

  // ---- operations
  void SetUP();
  void cuSet();
  void AddSet();
  void fruitSet(int n);
  void fruitTimerHandler() { ++count; }
  void pauseControl();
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
  Button* lovBtn = nullptr;
  Button* albumBtn = nullptr;
  Button* stepBtn = nullptr;
  Button* setupBtn = nullptr;
  Button* link_btn1 = nullptr;
  ChallengeDialogMc* cha = nullptr;
  TweetPromptMc* tw = nullptr;
  ReviewPromptMc* reb = nullptr;
  WebSlot banner;

  // FruitSource
  std::vector<Clip*> fruitClips() const override;

 protected:
  void onFrame(int frame) override;
  void onDetach() override;
};

}  // namespace lumi
