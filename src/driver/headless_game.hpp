#pragma once
// The whole game on the headless platform, for tests and the script driver: frames on a fake
// clock, pointer input in stage units, relaunches on the same save.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/game.hpp"
#include "platform/headless/headless.hpp"

namespace lumi {

class HeadlessGame {
 public:
  // Storage defaults to memory; the game is not launched until launch().
  explicit HeadlessGame(TraceFn trace = {}, std::unique_ptr<Storage> storage = nullptr);

  // Writes into the stored record before the (next) launch, as a previous run would have.
  void preset(const std::function<void(SaveRecord&)>& edit);
  // Starts the app on the stored record (again, if it runs: the old run ends without saving,
  // as when the process is killed).
  void launch();
  // Launches and runs the boot frames: the first screen is shown.
  void boot();

  bool running() const { return game_ != nullptr; }
  Game& game() { return *game_; }
  Stage& stage() { return game_->stage(); }
  SaveRecord& record() { return game_->record(); }
  AppRootMc& root() { return game_->root(); }
  std::string label() { return root().label(); }

  // One display frame each: the clock moves by one frame, then the stage ticks.
  void frames(int n = 1);
  // Moves the clock without frames.
  void wait(double seconds);
  void background() { stage().deactivate(); }
  void foreground() { stage().activate(); }

  // A clip by child names from the root; a first name "screen" stands for the screen shown.
  Clip* find(std::string_view path) { return game_->find(path); }
  void tap(Point p);
  // Taps the centre of the clip at path; false when there is no such clip.
  bool tapChild(std::string_view path);
  void back() { stage().keyDown(Key::Back); }

  HeadlessPlatform hp;

 private:
  std::unique_ptr<Game> game_;
};

}  // namespace lumi
