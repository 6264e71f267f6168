/*
 * Runs one game at a time on a headless platform that outlives it, so storage and clock carry over
 * from launch to launch. Calls that reach the stage, root or record need a launch first.
 */
#include "driver/headless_game.hpp"

namespace lumi {

HeadlessGame::HeadlessGame(TraceFn trace, std::unique_ptr<Storage> storage)
    : hp(std::move(trace), std::move(storage)) {}

void HeadlessGame::preset(const std::function<void(SaveRecord&)>& edit) {
  SaveRecord r(*hp.storage);
  r.load();
  edit(r);
  r.flush();
  // A running game holds its own record, so it reloads to see the edit.
  if (game_) game_->record().load();
}

void HeadlessGame::launch() {
  game_.reset();
  game_ = std::make_unique<Game>(hp.platform);
}

void HeadlessGame::boot() {
  launch();
  frames(14);
}

void HeadlessGame::frames(int n) {
  for (int i = 0; i < n; ++i) {
    hp.clock.advance(kFrameMs);
    stage().tick();
  }
}

void HeadlessGame::wait(double seconds) { hp.clock.advance(seconds * 1000.0); }

void HeadlessGame::tap(Point p) {
  stage().pointerDown(p);
  stage().pointerUp(p);
}

bool HeadlessGame::tapChild(std::string_view path) {
  Clip* c = find(path);
  if (!c) return false;
  Rect b = c->stageBounds();
  // An empty clip is tapped at its own origin.
  Point centre = b.empty() ? c->localToStage({0, 0}) : Point{b.x + b.w / 2, b.y + b.h / 2};
  tap(centre);
  return true;
}

}  // namespace lumi
