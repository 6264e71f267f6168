#pragma once
// ChallengeDialogMc, the game screen's child `cha`: shows the stamina and the countdown, and
// spends one point to enter a confession level drawn among the unlocked ones. Frame 1 is
// closed, frame 2 open; while open, taps do not reach the field below.
#include <string>
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

class Button;

// What the dialog needs of the screen it lies on, which runs the stamina clock.
class ChallengeHost {
 public:
  virtual int stamina() const = 0;
  virtual const std::string& staminaCountdown() const = 0;
  // Spends one unit of the stamina as the dialog last showed it (1 or more) and shuts the
  // screen down for the confession: it is saved and stopped, ready to be left.
  virtual void spendStaminaAndLeave(int staminaShown) = 0;

 protected:
  ~ChallengeHost() = default;
};

class ChallengeDialogMc : public Clip {
 public:
  // Without a host (the art made ahead) the dialog only draws.
  explicit ChallengeDialogMc(ChallengeHost* host = nullptr);

  // Reads the unlocked levels and starts showing the stamina.
  void open();
  // Copies the stamina and the countdown from the host, every frame while open.
  void showStamina();
  // The start button: spends a unit and enters a confession level, or refuses at 0.
  void start();
  // The cancel button: closes the dialog.
  void cancel();
  void playRefusal();

  const std::vector<int>& unlockedLevels() const { return unlockedLevels_; }
  int staminaShown() const { return staminaShown_; }  // as copied on the latest frame

 protected:
  void onFrame(int frame) override;

 private:
  ChallengeHost* host_;
  std::vector<int> unlockedLevels_;  // ascending, level 1 always first
  int staminaShown_ = 0;
  Handle update_ = 0;
};

}  // namespace lumi
