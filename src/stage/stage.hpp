#pragma once
// Stage: owns the display tree, runs one display frame per tick(), dispatches input, timers,
// keys and lifecycle events between frames, and hands out the platform services.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

struct Platform;
class SaveRecord;
class Clock;
class Random;
class Audio;
class WebViews;
class System;
class Screen;

// One constant of the build: every frame count and per-frame speed of the game follows it.
constexpr int kFrameRate = 30;
constexpr double kFrameMs = 1000.0 / kFrameRate;
// The portrait stage that every position of the game is written in.
constexpr double kStageWidth = 640;
constexpr double kStageHeight = 960;
// What every screen's backdrop covers around the stage, so that tall and wide windows show
// art, not emptiness. A window wider still is framed by bars at its sides, and nothing under
// them takes input: the carousel's waiting pages lie there.
constexpr Rect kArtBounds{-80, -220, 800, 1400};
constexpr bool inArtColumn(Point p) { return p.x >= kArtBounds.x && p.x < kArtBounds.x + kArtBounds.w; }

enum class Key { Back, Other };
struct KeyEvent {
  Key key = Key::Other;
  bool cancelled = false;
  void cancel() { cancelled = true; }
};

class Stage {
 public:
  // `platform` is the Platform (platform/platform.hpp). A template only so that the stage names
  // the platform's services without including their header: the platform layer sits above the
  // stage, and the backends draw and drive its tree.
  template <class World>
  Stage(World& platform, SaveRecord& record)
      : Stage(
            platform, record,
            Services{platform.clock, platform.random, platform.audio, platform.webViews, platform.system,
                     platform.screen},
            [&clock = platform.clock] { return clock.monoMs(); }, platform.trace) {}
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Platform& platform() { return platform_; }
  SaveRecord& record() { return record_; }
  Clock& clock() { return services_.clock; }
  Random& random() { return services_.random; }
  Audio& audio() { return services_.audio; }
  WebViews& webViews() { return services_.webViews; }
  System& system() { return services_.system; }
  Screen& screen() { return services_.screen; }
  void trace(std::string_view line);  // one line of the --trace log, when tracing

  // The root clip joins the stage at once (its frame 1 action runs).
  Clip& setRoot(std::unique_ptr<Clip> root);
  Clip* root() const { return root_.get(); }

  // One display frame: due timers, then the advance of every playing clip, then every
  // per-frame callback.
  void tick();
  std::uint64_t tickCount() const { return tick_; }
  bool ticking() const { return ticking_; }

  // Pointer input in stage units.
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  // Press and release delivered to this clip as if the pointer were over it.
  void tapClip(Clip& clip);
  // Returns true when a listener cancelled the key's default action.
  bool keyDown(Key key);
  void activate();
  void deactivate();
  void screenChanged();
  bool isActive() const { return active_; }

  // Listeners and timers. An owner may be null (then they last as long as the stage); they are
  // dropped when their owner leaves the stage. A listener added while an event is being
  // dispatched hears only later events. Release and swipe listeners hear the pointer anywhere
  // except on another layer of the root (a window over the owner's screen takes its own input).
  Handle addReleaseListener(Clip* owner, std::function<void()> fn);
  // Horizontal swipes over the whole stage: direction -1 leftward, +1 rightward.
  Handle addSwipeListener(Clip* owner, std::function<void(int)> fn);
  Handle addKeyListener(Clip* owner, std::function<void(KeyEvent&)> fn);
  Handle addActivateListener(Clip* owner, std::function<void()> fn);
  Handle addDeactivateListener(Clip* owner, std::function<void()> fn);
  // The screen changed shape (a window resized, a phone turned): screens that lay themselves
  // out by the aspect ratio measure again.
  Handle addResizeListener(Clip* owner, std::function<void()> fn);
  void removeListener(Handle& h);  // any kind; resets h to 0

  // Millisecond timers on the monotonic clock, fired between frames in due order. A repeating
  // timer that fell behind fires once and keeps its phase.
  Handle setTimer(Clip* owner, double ms, bool repeat, std::function<void()> fn);
  void cancelTimer(Handle& h);
  void runTimers();

  // Runs a backend's event (music end, web view event) as one dispatch: clips removed inside
  // are destroyed when it returns.
  void dispatch(const std::function<void()>& fn);

  // ---- used by Clip
  Handle addEnterFrame(Clip* owner, std::function<void()> fn);
  void forgetOwner(const Clip* owner);
  void bury(std::unique_ptr<Clip> clip);

 private:
  struct Services {
    Clock& clock;
    Random& random;
    Audio& audio;
    WebViews& webViews;
    System& system;
    Screen& screen;
  };
  using TraceFn = std::function<void(std::string_view)>;
  Stage(Platform& platform, SaveRecord& record, Services services, std::function<double()> monoMs,
        const TraceFn& trace);

  template <class Fn>
  struct Entry {
    Handle id;
    const Clip* owner;
    Fn fn;
    bool dead = false;
  };
  template <class Fn>
  using List = std::vector<Entry<Fn>>;
  struct Timer {
    Handle id;
    const Clip* owner;
    double due, period;
    bool repeat;
    std::function<void()> fn;
    bool dead = false;
  };
  class Guard;

  void advance(Clip& clip);
  const Clip* layerOf(const Clip* c) const;
  bool hears(const Clip* owner, const Clip* target) const;
  Clip* targetAt(Clip& clip, Point p);
  template <class Fn>
  Handle addTo(List<Fn>& list, const Clip* owner, Fn fn);
  template <class Fn, class... Args>
  void fire(List<Fn>& list, Args&&... args);
  void collect();
  // Calls f on each list of listeners (not the timers), in one fixed order.
  template <class F>
  void forEachListenerList(F&& f);

  Platform& platform_;
  SaveRecord& record_;
  Services services_;
  std::function<double()> monoMs_;  // the platform clock's monotonic time
  const TraceFn& trace_;            // the platform's, empty unless tracing
  std::unique_ptr<Clip> root_;
  std::uint64_t tick_ = 1;
  Handle nextId_ = 1;
  int depth_ = 0;
  bool active_ = true;
  bool ticking_ = false;
  std::vector<std::unique_ptr<Clip>> graveyard_;
  std::vector<Clip*> advancing_;  // children still to advance in this tick, see advance()

  List<std::function<void()>> enterFrame_, release_, activate_, deactivate_, resize_;
  List<std::function<void(int)>> swipe_;
  List<std::function<void(KeyEvent&)>> key_;
  std::vector<Timer> timers_;

  // pointer state
  std::weak_ptr<Clip*> pressTarget_;
  bool pointerDown_ = false, rolledOut_ = false;
  Point pressAt_;
  double pressMs_ = 0;
};

}  // namespace lumi
