#pragma once
// GameScreenMc, the main screen at "game": the heroine's box and up to ten fruits wander the
// field; tapping a fruit has the box absorb it for love. Passes frame 1 and starts up on frame 2.
//
// Fruits keep coming while the app is away: every 10 s of time away is one more fruit, up to
// ten, placed when the screen starts or the app returns. The screen holds its working values
// in fields while it runs and writes them back at every pause and when it is left.
#include <string>
#include <vector>

#include "app/screen_metrics.hpp"
#include "confession/challenge_dialog.hpp"
#include "game/fruit_field.hpp"
#include "stage/clip.hpp"
#include "web/prompts.hpp"
#include "web/web_slot.hpp"

namespace lumi {

class AppRootMc;
class Button;
class CardboardBoxMc;
class FruitMc;

class GameScreenMc : public Clip, public FruitField, public PromptHost, public ChallengeHost {
 public:
  // Where the screen's pieces sit on the 640 x 960 stage.
  static constexpr double kHudY = 66, kLinkY = 20, kButtonsAboveBottom = 167;
  static constexpr double kBoxX = 420, kBoxY = 640;
  static constexpr double kMatX = 170, kMatY = 560, kMatW = 180, kMatH = 100;

  GameScreenMc();
  ~GameScreenMc() override;

  // ---- operations
  // Reads the saved values and places the starting fruits.
  void startFromRecord();
  // Covers the stamina due for the time the clock did not run.
  void catchUpStamina();
  // On a return from the background: the fruits due for the time away.
  void placeFruitsForTimeAway();
  // n new fruits of the boyfriend at random spots of the spawn area, on top.
  void placeFruits(int n);
  // Saves the working values and pauses everything (the app goes to the background).
  void saveAndPause();
  // The love as stored: the overflow above a held threshold included.
  int loveToStore() const;
  // Places the fruits due for the time away and resumes everything.
  void accrueAndResume();
  // Stops or starts the per-frame update and the fruit timer.
  void stopUpdates();
  void startUpdates();
  // Releases the buttons, the banner and the app's events, then saves and pauses: runs before
  // the root is sent elsewhere.
  void prepareToLeave();
  // The tweet's reward, a while after the post.
  void startTweetReward();
  void playStageUpSound();
  void playClickSound();
  // Everything that changes from frame to frame: spawn, stamina, love bar, stage-up, the
  // empty-field windows, the HUD and the depth order.
  void updateFrame();

  // A tap on a fruit takes the lock, so that one fruit at a time is chased and absorbed;
  // false while another is.
  bool takeAbsorbLock();
  bool absorbing() const { return absorbing_; }
  // The end of an absorption: the fruit's love and count, the lock released, the fruit gone.
  void fruitAbsorbed(FruitMc& fruit, int loveGained);

  // ChallengeHost
  int stamina() const override { return stamina_; }
  const std::string& staminaCountdown() const override { return staminaCountdown_; }
  void spendStaminaAndLeave(int staminaShown) override;

  // The fruits on the field, in order of placement.
  const std::vector<FruitMc*>& fruits() const { return fruits_; }
  // The love that fills the bar at the stage, as of the latest frame.
  int loveNeeded() const { return loveNeeded_; }

  // ---- working values, written back at every pause (the prompts and tests change some)
  int fruitTicks = 0;  // fruit-timer ticks since the last spawn
  int love = 0, currentStage = 0, boyfriend = 0;
  int fruitsSincePrompt = 0;
  int hearts = 0, dumps = 0;

  // ---- children
  Clip* background = nullptr;
  CardboardBoxMc* box = nullptr;
  Clip* mat = nullptr;
  Clip* hud = nullptr;
  Clip* committedFill = nullptr;  // in hud: the love bar as stored
  Clip* easingFill = nullptr;     // in hud: the love bar easing toward the love
  Clip* stageText = nullptr;
  Clip* loveText = nullptr;
  Clip* dumpsText = nullptr;
  Clip* heartsText = nullptr;
  Button* challengeButton = nullptr;
  Clip* staminaGauge = nullptr;  // in challengeButton: frames 1..4 for 0..3
  Button* albumButton = nullptr;
  Button* shopButton = nullptr;
  Button* settingsButton = nullptr;
  Button* landingPageButton = nullptr;
  ChallengeDialogMc* challengeDialog = nullptr;
  TweetPromptMc* tweetPrompt = nullptr;
  ReviewPromptMc* reviewPrompt = nullptr;
  WebSlot banner;

  // FruitField
  std::vector<Clip*> fruitClips() const override;
  // PromptHost
  int dumpCount() const override { return dumps; }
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
  void runStaminaClock();
  // Holds the love at the threshold; false once it is there.
  bool holdLove();
  void stageUp();
  void emptyFieldCycle(bool loveBelowThreshold);
  void writeHud();
  void orderByDepth();
  int nowSeconds() const;

  AppRootMc* root_ = nullptr;
  std::vector<FruitMc*> fruits_;
  int loveNeeded_ = 20;
  bool fieldHadFruits_ = false;  // fruits have come since the last empty-field step
  bool absorbing_ = false;
  bool overflowStored_ = false;  // the love above this stage's threshold is stored
  int stamina_ = 0;
  bool staminaGrantedThisSecond_ = false;
  std::string staminaCountdown_;
  Handle update_ = 0, fruitTimer_ = 0, onActivate_ = 0, onDeactivate_ = 0;
  Clip* buttonStand_ = nullptr;  // the floor under the bottom buttons
  bool running_ = false;         // started up and not yet left
};

}  // namespace lumi
