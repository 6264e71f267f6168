/*
 * Drives one tree of clips: a tick moves it by a frame, and pointer, key and lifecycle calls turn
 * outside events into handler calls. These entry points hold a Guard, and while depth_ is above
 * zero removed clips wait in graveyard_, so a handler may remove the clip it runs in. The
 * outermost Guard ends in collect(), which destroys them. Listeners and timers are first marked
 * dead and erased later, and a callback is copied before it is called, since it may change the
 * very list or clip that holds it.
 */
#include "stage/stage.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace lumi {

// Counts nested dispatches so that removed clips are destroyed only when the outermost
// tick or event has returned.
class Stage::Guard {
 public:
  explicit Guard(Stage& s) : s_(s) { ++s_.depth_; }
  ~Guard() {
    if (--s_.depth_ == 0) s_.collect();
  }

 private:
  Stage& s_;
};

namespace {
// A quick, mostly horizontal drag counts as a swipe (stage units, milliseconds).
constexpr double kSwipeMinDx = 60;
constexpr double kSwipeMaxMs = 700;
}  // namespace

Stage::Stage(Platform& platform, SaveRecord& record, Services services, std::function<double()> monoMs,
             const TraceFn& trace)
    : platform_(platform), record_(record), services_(services), monoMs_(std::move(monoMs)), trace_(trace) {}

Stage::~Stage() {
  // Keeps depth_ above zero so that nothing buried or unsubscribed during the teardown starts
  // collect().
  ++depth_;
  root_.reset();
  graveyard_.clear();
}

void Stage::trace(std::string_view line) {
  if (trace_) trace_(line);
}

Clip& Stage::setRoot(std::unique_ptr<Clip> root) {
  LUMI_STAGE_CHECK(root, "no root", "");
  LUMI_STAGE_CHECK(!root->parent(), "a root that is a child of \"" + root->parent()->name() + "\"",
                   root->name());
  Guard g(*this);
  if (root_) {
    root_->detach();
    // Only detached here: when the call comes from a handler of the old tree, that tree must
    // outlive the handler.
    bury(std::move(root_));
  }
  root_ = std::move(root);
  root_->attach(this);
  root_->startTree();
  return *root_;
}

void Stage::tick() {
  Guard g(*this);
  // ticking_ is still false, so timer callbacks count as running between frames.
  runTimers();
  ticking_ = true;
  if (root_) advance(*root_);
  std::size_t n = enterFrame_.size();  // callbacks added now run from the next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (enterFrame_[i].dead) continue;
    auto fn = enterFrame_[i].fn;  // the vector may grow while it runs
    fn();
  }
  std::erase_if(enterFrame_, [](auto& e) { return e.dead; });
  ticking_ = false;
  ++tick_;
}

void Stage::advance(Clip& clip) {
  // A clip that joined in this tick waits for the next. tick_ starts at 1, so the 0 of a clip that
  // joined between ticks does not match.
  if (clip.playing_ && clip.started_ && clip.bornTick_ != tick_ && clip.total_ > 1) {
    int next = clip.frame_ >= clip.total_ ? 1 : clip.frame_ + 1;
    clip.showFrame(next);
  }
  if (!clip.onStage()) return;
  // The children as they stand now, on one stack shared by the whole walk (no allocation per
  // clip and frame): a frame action may add or remove children, and a removed clip lives on
  // until the tick is over, so these pointers stay valid while the walk lasts.
  std::size_t from = advancing_.size();
  for (auto& c : clip.children_) advancing_.push_back(c.get());
  std::size_t to = advancing_.size();
  for (std::size_t i = from; i < to; ++i) {
    // Read by index each time, because the nested advance pushes onto the same vector and may move
    // its storage.
    Clip* c = advancing_[i];
    // An earlier action may have removed this child or given it another parent.
    if (c->onStage() && c->parent_ == &clip) advance(*c);
  }
  advancing_.resize(from);
}

// Later children are drawn on top, so they are asked first, and the clip itself comes after all of
// them. A child outside its frame range is passed over with its whole subtree.
Clip* Stage::targetAt(Clip& clip, Point p) {
  if (!clip.visible) return nullptr;
  for (int i = clip.numChildren() - 1; i >= 0; --i) {
    Clip* c = clip.childAt(i);
    if (clip.frame_ < c->frameFrom_ || clip.frame_ > c->frameTo_) continue;
    if (Clip* t = targetAt(*c, p)) return t;
  }
  if (clip.takesInput() && clip.hitTestPoint(p)) return &clip;
  return nullptr;
}

void Stage::pointerDown(Point p) {
  Guard g(*this);
  if (Clip* before = alive<Clip>(pressTarget_); before && pointerDown_ && !rolledOut_)
    before->onHeld(false);  // its release never came (the window lost the pointer)
  pointerDown_ = true;
  rolledOut_ = false;
  pressAt_ = p;
  pressMs_ = monoMs_();
  Clip* t = root_ && inArtColumn(p) ? targetAt(*root_, p) : nullptr;
  // Held weakly, since the clip may be gone before the pointer moves or comes up.
  pressTarget_ = t ? t->weak() : std::weak_ptr<Clip*>{};
  if (t) t->onHeld(true);
  if (t && t->press_) {
    // The copy keeps the function alive if the handler clears or replaces itself.
    auto fn = t->press_;
    fn();
  }
}

void Stage::pointerMove(Point p) {
  Guard g(*this);
  if (!pointerDown_ || rolledOut_) return;
  Clip* t = alive<Clip>(pressTarget_);
  if (t && !t->hitTestPoint(p)) {
    // Set once per press: sliding back does not hold the clip again, though a release there can
    // still be a tap.
    rolledOut_ = true;
    t->onHeld(false);
    if (t->rollOut_) {
      auto fn = t->rollOut_;
      fn();
    }
  }
}

void Stage::pointerUp(Point p) {
  Guard g(*this);
  if (!pointerDown_) return;
  pointerDown_ = false;
  // Counted before any handler runs, so listeners added by this release wait for the next one.
  std::size_t nRelease = release_.size(), nSwipe = swipe_.size();
  double dx = p.x - pressAt_.x, dy = p.y - pressAt_.y;
  // With dx 90 the drag is a swipe at dy 50 (90 > 75) but not at dy 60 (90 is not above 90).
  bool swipe =
      std::abs(dx) >= kSwipeMinDx && std::abs(dx) > 1.5 * std::abs(dy) && monoMs_() - pressMs_ <= kSwipeMaxMs;
  Clip* pressed = alive<Clip>(pressTarget_);
  if (pressed && !rolledOut_) pressed->onHeld(false);
  Clip* t = root_ && inArtColumn(p) ? targetAt(*root_, p) : nullptr;
  pressTarget_.reset();
  if (t && t->release_) {
    auto fn = t->release_;
    fn();
  }
  // A swipe is no tap, and the release handler may have taken the clip off the stage. The pointer
  // itself stays valid, as the Guard holds back destruction.
  if (!swipe && t && t == pressed && t->onStage() && t->tap_) {
    auto fn = t->tap_;
    fn();
  }
  for (std::size_t i = 0; i < nRelease && i < release_.size(); ++i) {
    if (release_[i].dead || !hears(release_[i].owner, t)) continue;
    auto fn = release_[i].fn;
    fn();
  }
  if (swipe) {
    int dir = dx < 0 ? -1 : 1;
    for (std::size_t i = 0; i < nSwipe && i < swipe_.size(); ++i) {
      // A swipe belongs to the layer where it began, a release to the layer where it ended.
      if (swipe_[i].dead || !hears(swipe_[i].owner, pressed)) continue;
      auto fn = swipe_[i].fn;
      fn(dir);
    }
  }
}

void Stage::tapClip(Clip& clip) {
  LUMI_STAGE_CHECK(clip.stage() == this, "a tap on a clip off this stage", clip.name());
  Guard g(*this);
  // Each step looks the clip up again, because the handler before it may have removed it.
  std::weak_ptr<Clip*> w = clip.weak();
  std::size_t nRelease = release_.size();
  if (Clip* c = alive<Clip>(w); c && c->press_) {
    auto fn = c->press_;
    fn();
  }
  if (Clip* c = alive<Clip>(w); c && c->release_) {
    auto fn = c->release_;
    fn();
  }
  if (Clip* c = alive<Clip>(w); c && c->tap_) {
    auto fn = c->tap_;
    fn();
  }
  for (std::size_t i = 0; i < nRelease && i < release_.size(); ++i) {
    if (release_[i].dead || !hears(release_[i].owner, alive<Clip>(w))) continue;
    auto fn = release_[i].fn;
    fn();
  }
}

// Climbs to the direct child of the root that holds c: a button deep in a dialog yields the
// dialog. The root yields itself, and null yields null.
const Clip* Stage::layerOf(const Clip* c) const {
  while (c && c->parent_ && c->parent_ != root_.get()) c = c->parent_;
  return c;
}

bool Stage::hears(const Clip* owner, const Clip* target) const {
  // A release on a window lying over the screen (the exit dialog, an ad window) belongs to that
  // window: the screen's "release anywhere" listeners must not page on beneath it.
  if (!owner || !target || target == root_.get()) return true;
  return layerOf(owner) == layerOf(target);
}

bool Stage::keyDown(Key key) {
  Guard g(*this);
  KeyEvent e{key, false};
  // The listeners share one event, and cancelling it does not keep later ones from hearing it.
  fire(key_, e);
  return e.cancelled;
}

void Stage::activate() {
  Guard g(*this);
  if (active_) return;
  // Changed before the listeners run, so isActive() already gives them the new state.
  active_ = true;
  fire(activate_);
}

void Stage::deactivate() {
  Guard g(*this);
  if (!active_) return;
  active_ = false;
  // Away from the game no finger shows on a button, whether or not its release comes later.
  if (Clip* held = alive<Clip>(pressTarget_); held && pointerDown_ && !rolledOut_) held->onHeld(false);
  fire(deactivate_);
}

template <class Fn>
Handle Stage::addTo(List<Fn>& list, const Clip* owner, Fn fn) {
  // One counter serves all listeners and timers, so an id is found in whichever list holds it; it
  // starts at 1, leaving 0 to mean no handle.
  Handle id = nextId_++;
  list.push_back({id, owner, std::move(fn)});
  return id;
}

template <class Fn, class... Args>
void Stage::fire(List<Fn>& list, Args&&... args) {
  std::size_t n = list.size();
  for (std::size_t i = 0; i < n && i < list.size(); ++i) {
    if (list[i].dead) continue;
    auto fn = list[i].fn;
    // Passed as lvalues, not forwarded, so the first listener cannot use up what the next ones
    // need.
    fn(args...);
  }
}

Handle Stage::addEnterFrame(Clip* owner, std::function<void()> fn) {
  return addTo(enterFrame_, owner, std::move(fn));
}
Handle Stage::addReleaseListener(Clip* owner, std::function<void()> fn) {
  return addTo(release_, owner, std::move(fn));
}
Handle Stage::addSwipeListener(Clip* owner, std::function<void(int)> fn) {
  return addTo(swipe_, owner, std::move(fn));
}
Handle Stage::addKeyListener(Clip* owner, std::function<void(KeyEvent&)> fn) {
  return addTo(key_, owner, std::move(fn));
}
Handle Stage::addActivateListener(Clip* owner, std::function<void()> fn) {
  return addTo(activate_, owner, std::move(fn));
}
Handle Stage::addDeactivateListener(Clip* owner, std::function<void()> fn) {
  return addTo(deactivate_, owner, std::move(fn));
}
Handle Stage::addResizeListener(Clip* owner, std::function<void()> fn) {
  return addTo(resize_, owner, std::move(fn));
}

void Stage::screenChanged() {
  Guard g(*this);
  fire(resize_);
}

template <class F>
void Stage::forEachListenerList(F&& f) {
  f(enterFrame_);
  f(release_);
  f(activate_);
  f(deactivate_);
  f(resize_);
  f(swipe_);
  f(key_);
}

// Marks the entry instead of erasing it, which would shift the others under a running loop.
void Stage::removeListener(Handle& h) {
  if (h == 0) return;
  forEachListenerList([&](auto& list) {
    for (auto& e : list)
      if (e.id == h) e.dead = true;
  });
  h = 0;
  if (depth_ == 0) collect();
}

Handle Stage::setTimer(Clip* owner, double ms, bool repeat, std::function<void()> fn) {
  Handle id = nextId_++;
  double now = monoMs_();
  timers_.push_back({id, owner, now + ms, ms, repeat, std::move(fn)});
  return id;
}

void Stage::cancelTimer(Handle& h) {
  for (auto& t : timers_)
    if (t.id == h) t.dead = true;
  h = 0;
}

void Stage::runTimers() {
  Guard g(*this);
  double now = monoMs_();
  for (;;) {
    Timer* next = nullptr;
    // The list is searched afresh after each callback, since callbacks may add or cancel timers.
    // On equal due times the one set earlier wins.
    for (auto& t : timers_)
      if (!t.dead && t.due <= now && (!next || t.due < next->due)) next = &t;
    if (!next) break;
    auto fn = next->fn;
    if (next->repeat) {
      // With period 100 and due 1000, a pass at 1050 sets 1100 and keeps the rhythm; a pass at
      // 1250 finds 1100 already past and sets 1350. Either way the timer fires once per pass, and
      // the floor of 1 ms keeps a zero period from staying due.
      next->due += std::max(next->period, 1.0);
      if (next->due <= now) next->due = now + std::max(next->period, 1.0);
    } else {
      next->dead = true;
    }
    fn();  // may add timers: `next` is not used after this
  }
  std::erase_if(timers_, [](auto& t) { return t.dead; });
}

void Stage::dispatch(const std::function<void()>& fn) {
  Guard g(*this);
  fn();
}

// Compares addresses only and just marks, so it may be called while the lists are being walked.
void Stage::forgetOwner(const Clip* owner) {
  auto kill = [&](auto& list) {
    for (auto& e : list)
      if (e.owner == owner) e.dead = true;
  };
  forEachListenerList(kill);
  kill(timers_);
}

void Stage::bury(std::unique_ptr<Clip> clip) {
  graveyard_.push_back(std::move(clip));
  if (depth_ == 0) collect();
}

void Stage::collect() {
  ++depth_;  // destructors must not re-enter
  // Destroying clips may bury more. Each batch is moved out first, so newcomers land in a fresh
  // list and get the next round.
  while (!graveyard_.empty()) {
    auto dead = std::move(graveyard_);
    graveyard_.clear();
    dead.clear();
  }
  --depth_;
  // Swept after the clips, whose destruction may mark more entries. enterFrame_ and timers_ are
  // left out: tick() and runTimers() sweep them after their own loops.
  auto dead = [](auto& e) { return e.dead; };
  std::erase_if(release_, dead);
  std::erase_if(activate_, dead);
  std::erase_if(deactivate_, dead);
  std::erase_if(resize_, dead);
  std::erase_if(swipe_, dead);
  std::erase_if(key_, dead);
}

}  // namespace lumi
