/*
 * Plays a HeadlessGame with seeded random input and judges it after each frame. step() lets act()
 * pick one input or none, runs a frame, then check() compares the live clips, the save record and
 * the web views with one another. note() keeps a short trail of inputs, which fail() folds into
 * the message of the first failure; from then on step() refuses to go further. goAway() is the
 * exception to the one-frame rhythm: it runs and checks background frames of its own inside act().
 */
#include "monkey.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

#include "app/app_root.hpp"
#include "game/fruit.hpp"
#include "game/game_screen.hpp"
#include "stage/stage.hpp"
#include "story/scene_screen.hpp"
#include "web/web_slot.hpp"

namespace lumi::soak {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
// The product needs 64 bits: 365 * 86'400'000 is 31'536'000'000, past what a 32-bit int holds.
constexpr std::int64_t kYearMs = 365 * kDayMs;

// Walks depth first, a parent before its children. A clip that is not present ends the walk for
// its whole subtree, so nothing below it becomes a target.
void listeners(Clip& c, std::vector<Clip*>& out) {
  if (!c.present()) return;
  if (c.takesInput()) out.push_back(&c);
  for (int i = 0; i < c.numChildren(); ++i) listeners(*c.childAt(i), out);
}

// A clip with empty bounds has no middle to aim at; its own origin, mapped to the stage, stands
// in.
Point centreOf(const Clip& c) {
  Rect b = c.stageBounds();
  return b.empty() ? c.localToStage({0, 0}) : Point{b.x + b.w / 2, b.y + b.h / 2};
}

// A null clip counts as not showing, so callers can pass lookups that found nothing.
bool showing(const Clip* c, int frame) { return c && c->currentFrame() == frame; }

}  // namespace

// A game already running is left as it is, which lets a caller launch first and alter the record
// in memory before the first input.
Monkey::Monkey(HeadlessGame& g, std::uint64_t seed, Start start) : g_(g), rng_(seed), start_(start) {
  if (!g_.running()) g_.launch();
}

bool Monkey::run(long frames) {
  // Counted from the frames already played, so run() can be called again to go on. A goAway() in
  // the last step adds its own frames, so the count can end up to 60 past this.
  long until = stats_.frames + frames;
  while (stats_.frames < until)
    if (!step()) return false;
  return true;
}

bool Monkey::step() {
  if (!failure_.empty()) return false;
  act();
  // goAway() may have failed during act(); stopping here leaves the game in the state that broke
  // the rule.
  if (!failure_.empty()) return false;
  g_.frames(1);
  ++stats_.frames;
  check();
  return failure_.empty();
}

Point Monkey::somewhere() {
  // Anywhere a finger can reach, tall screens' margins included, and a little beyond.
  return {uniform() * 700 - 30, uniform() * 1400 - 220};
}

void Monkey::act() {
  Stage& s = g_.stage();
  if (g_.hp.system.quitRequested) {
    // The exit dialog's quit: the process ends; the player starts the app again.
    g_.hp.system.quitRequested = false;
    g_.launch();
    ++stats_.relaunches;
    return;
  }
  // While the finger is down no new input is drawn; the frames until the release bring only moves
  // or nothing.
  if (holding_) {
    holdOrRelease();
    return;
  }
  // One draw picks the input, and the width of a band is its chance: 0.45 to 0.75 makes 30% of
  // free frames taps on a listener, while the flood's 0.0005 comes about once in 2000.
  double r = uniform();
  if (r < 0.45) return;  // a frame without input
  ++stats_.inputs;
  if (r < 0.75) {
    tapSomethingThatListens();
  } else if (r < 0.83) {
    note("tap anywhere");
    g_.tap(somewhere());
  } else if (r < 0.87) {
    holding_ = true;
    holdFrames_ = 1 + pick(45);
    holdAt_ = somewhere();
    note("press");
    s.pointerDown(holdAt_);
  } else if (r < 0.90) {
    swipe();
  } else if (r < 0.905) {
    note("back");
    g_.back();
  } else if (r < 0.935) {
    webEvent();
  } else if (r < 0.94) {
    note("music ends");
    s.dispatch([this] { g_.hp.audio.finishMusic(); });
  } else if (r < 0.945) {
    goAway();
  } else if (r < 0.95) {
    jumpClock();
  } else if (r < 0.9505) {
    // A flood: a frame's worth of input far beyond any finger.
    note("flood");
    // Counts i = 0 to 199, giving 67 downs, 67 moves and 66 ups: the down at i = 198 is followed
    // by a move and no up.
    for (int i = 0; i < 200; ++i) {
      Point p = somewhere();
      if (i % 3 == 0)
        s.pointerDown(p);
      else if (i % 3 == 1)
        s.pointerMove(p);
      else
        s.pointerUp(p);
    }
    for (int i = 0; i < 20; ++i) g_.back();
  } else if (r < 0.9507) {
    note("killed");
    g_.launch();  // killed: whatever was not flushed is lost, as on a phone
    ++stats_.relaunches;
  }
}

// Picks evenly among the clips that take input now, then taps by position rather than handing the
// event to the clip.
void Monkey::tapSomethingThatListens() {
  std::vector<Clip*> targets;
  listeners(*g_.stage().root(), targets);
  if (targets.empty()) return g_.tap(somewhere());
  Clip* c = targets[std::size_t(pick(int(targets.size())))];
  note("tap " + c->name());
  g_.tap(centreOf(*c));
}

void Monkey::holdOrRelease() {
  Stage& s = g_.stage();
  // The count drops before the test, so a hold of 1 is released on the very next act(), and one of
  // 45 on the 45th.
  if (--holdFrames_ > 0) {
    if (uniform() < 0.3) {
      holdAt_ = {holdAt_.x + uniform() * 40 - 20, holdAt_.y + uniform() * 40 - 20};
      s.pointerMove(holdAt_);
    }
    return;
  }
  holding_ = false;
  note("release");
  // Half the releases land away from the press, covering a finger that slid off what it had
  // pressed.
  s.pointerUp(uniform() < 0.5 ? holdAt_ : somewhere());
}

void Monkey::swipe() {
  Stage& s = g_.stage();
  Point a = somewhere();
  note("swipe");
  // Travels 60 to 460 units left or right. Down, halfway move and up all arrive within one frame.
  double dx = (uniform() < 0.5 ? -1 : 1) * (60 + uniform() * 400);
  s.pointerDown(a);
  s.pointerMove({a.x + dx / 2, a.y});
  s.pointerUp({a.x + dx, a.y + uniform() * 40 - 20});
}

void Monkey::goAway() {
  // Background for a while, the clock perhaps moved meanwhile, then back.
  ++stats_.backgrounds;
  note("background");
  g_.background();
  int n = 1 + pick(60);
  // A failure ends the loop early and skips the foreground below, so the game stays as the failed
  // check saw it.
  for (int i = 0; i < n && failure_.empty(); ++i) {
    if (uniform() < 0.05) jumpClock();
    g_.frames(1);
    ++stats_.frames;
    check();
  }
  if (failure_.empty()) {
    note("foreground");
    g_.foreground();
  }
}

void Monkey::jumpClock() {
  ++stats_.clockJumps;
  FakeClock& c = g_.hp.clock;
  // The kind goes into the note, so a failure's trail tells which case moved the clock.
  int kind = pick(9);
  note("clock jump " + std::to_string(kind));
  switch (kind) {
    case 0:
      g_.wait(1 + pick(300));  // time simply passes
      break;
    case 1:
      c.shiftWall(double(1 + pick(30)) * kDayMs);
      break;
    case 2:
      c.shiftWall(-double(1 + pick(48)) * 3'600'000);
      break;
    case 3:
      c.shiftWall(-double(1 + pick(120)) * 1000);
      break;
    case 4:
      c.shiftWall((uniform() < 0.5 ? -1.0 : 1.0) * double(1 + pick(40)) * kYearMs);
      break;
    case 5:
      c.setWallMs(-std::int64_t(1 + pick(3650)) * kDayMs);  // before the epoch
      break;
    case 6:
      // With pick() at 0 this is second 2'147'483'647, the largest a signed 32-bit stamp holds; at
      // 119 it is two minutes before 2^31.
      c.setWallMs((std::int64_t(1) << 31) * 1000 - 1000 * (1 + pick(120)));  // just before 2038's wrap
      break;
    case 7:
      c.setWallMs(2'195'000'000'000 + std::int64_t(pick(1000)) * kDayMs);  // 2039 and on
      break;
    default:
      // At most 3649 days on from 1'700'000'000 seconds, which stays below 2^31.
      c.setWallMs(1'700'000'000'000 + std::int64_t(pick(3650)) * kDayMs);  // back to our days
      break;
  }
}

void Monkey::webEvent() {
  std::vector<int> open = g_.hp.webViews.openIds();
  if (open.empty()) return;
  int id = open[std::size_t(pick(int(open.size())))];
  static const char* const urls[] = {"https://example.com/page",
                                     "twitter://post?message=x",
                                     "market://details?id=jp.example.x",
                                     "javascript:alert(1)",
                                     "",
                                     "line://msg/text/?hi"};
  std::string url = urls[pick(6)];
  bool user = uniform() < 0.5;
  int kind = pick(3);
  note("web " + std::to_string(kind) + " on " + std::to_string(id));
  // The lambda refers to locals of this call, so it depends on dispatch() running it before
  // returning.
  g_.stage().dispatch([&] {
    RecordingWebViews& w = g_.hp.webViews;
    if (kind == 0)
      w.fireLoaded(id);
    else if (kind == 1)
      w.fireError(id);
    else
      w.fireLocation(id, url, user);
  });
}

void Monkey::note(std::string what) {
  // Callers note an input before sending it, so the label is that of the screen the input was
  // aimed at.
  recent_.push_back(std::to_string(stats_.frames) + " " + g_.label() + ": " + std::move(what));
  if (recent_.size() > 25) recent_.pop_front();
}

void Monkey::fail(const std::string& what) {
  // The first failure is kept. check() carries on after a fail(), and what it finds next may only
  // follow from the first.
  if (!failure_.empty()) return;
  std::ostringstream o;
  o << "frame " << stats_.frames << " on \"" << g_.label() << "\": " << what << "\nlast inputs:";
  for (auto& n : recent_) o << "\n  " << n;
  failure_ = o.str();
}

// Runs on background frames too, so its rules must hold there unless a condition exempts them.
void Monkey::check() {
  AppRootMc& root = g_.root();
  SaveRecord& r = g_.record();
  std::string label = g_.label();
  stats_.labels.insert(label);
  if (label != lastLabel_) {
    // Leaving the opening for either of these screens counts as a finished lottery, which must
    // have stored ft, a kare of 1 to 5 and lev 1, on hostile records as well.
    if (lastLabel_ == "opening" && (label == "game" || label == "tyut")) {
      ++stats_.lotteries;
      if (!r.getBool("ft") || r.getInt("kare") < 1 || r.getInt("kare") > 5 || r.getInt("lev") != 1)
        fail("after a lottery: ft " + std::to_string(r.getBool("ft")) + ", kare " +
             std::to_string(r.getInt("kare")) + ", lev " + std::to_string(r.getInt("lev")));
    }
    lastLabel_ = label;
    sameLabelFrames_ = 0;
  } else if (label != "game" && ++sameLabelFrames_ > kMaxFramesOnASideScreen) {
    fail("no way on from this screen");
  }

  Clip* screen = root.screen();
  if (auto* game = dynamic_cast<GameScreenMc*>(screen)) {
    // The children are counted beside the list because either can be too long alone: a fruit
    // dropped from fruits() may still be attached to the screen.
    int onField = 0;
    for (int i = 0; i < game->numChildren(); ++i)
      if (dynamic_cast<FruitMc*>(game->childAt(i))) ++onField;
    if (game->fruits().size() > 10 || onField > 10)
      fail(std::to_string(onField) + " fruits on the field, " + std::to_string(game->fruits().size()) +
           " listed");
    // The lock is counted while the app is in front: in the background nothing moves.
    if (game != lockScreen_) {
      // The pointer serves only to tell one game screen from the next and is not dereferenced; a
      // new screen starts its count afresh.
      lockScreen_ = game;
      lockFrames_ = 0;
    }
    // Any unlocked or inactive frame resets the count, so the limit is on consecutive frames: 120
    // pass, the 121st fails.
    if (!game->absorbing() || !g_.stage().isActive()) {
      lockFrames_ = 0;
    } else if (++lockFrames_ > kMaxLockFrames) {
      fail("the absorption lock is held for " + std::to_string(lockFrames_) + " frames");
    }
    stats_.longestLock = std::max(stats_.longestLock, lockFrames_);
    if (start_ == Start::Valid && game->currentFrame() == 2) {  // started up
      if (game->hearts < 0) fail("hearts below 0 on the game screen: " + std::to_string(game->hearts));
      if (game->currentStage < 1 || game->currentStage > 5 || game->boyfriend < 1 || game->boyfriend > 5)
        fail("game screen with lev " + std::to_string(game->currentStage) + ", kare " +
             std::to_string(game->boyfriend));
    }
  } else {
    lockScreen_ = nullptr;
    lockFrames_ = 0;
  }
  if (auto* scene = dynamic_cast<SceneScreenMc*>(screen); scene && !scene->scene())
    fail("a scene screen with no scene to play");

  if (start_ == Start::Valid && r.getInt("heart") < 0)
    fail("stored hearts below 0: " + std::to_string(r.getInt("heart")));

  if (label != "boot") {
    // The settings screen's 引き継ぎ window counts as well: it shows on every frame but its first.
    Clip* transfer = screen ? screen->child("transferWindow") : nullptr;
    // The windows differ in the frame on which they show: 3 for the opening ad, 2 for the exit
    // dialog and the other ad. The flag must match in both directions, so one left set after the
    // last window closes fails too.
    bool anyShowing = showing(root.exitDialog(), 2) || showing(root.openingAdWindow(), 3) ||
                      showing(root.adWindow(), 2) || (transfer && transfer->currentFrame() > 1);
    if (root.windowOpen != anyShowing)
      fail(std::string("windowOpen is ") + (root.windowOpen ? "true" : "false") + " while " +
           (anyShowing ? "a window is open" : "no window is open"));
  }

  // Each view not yet disposed must lead through its slot to an owner, and the slot must still
  // name that view. If a slot moved on to view 8 with view 7 undisposed, view 7 fails here.
  for (auto& [id, view] : g_.hp.webViews.views()) {
    if (view.disposed) continue;
    auto* slot = dynamic_cast<WebSlot*>(view.listener);
    Clip* owner = slot ? slot->owner() : nullptr;
    if (!slot || !owner || slot->viewId() != id) {
      fail("web view " + std::to_string(id) + " (" + view.url + ") is left without the clip that opened it");
      break;
    }
    // Covers only these three windows; a view owned by another clip is not judged by whether that
    // clip shows.
    bool closedWindow = (owner == root.exitDialog() && !showing(owner, 2)) ||
                        (owner == root.adWindow() && !showing(owner, 2)) ||
                        (owner == root.openingAdWindow() && !showing(owner, 3));
    if (closedWindow) {
      fail("web view " + std::to_string(id) + " stays over the closed window " + owner->name());
      break;
    }
  }
}

}  // namespace lumi::soak
