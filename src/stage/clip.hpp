#pragma once
// Clip: one node of the display tree, with a timeline of numbered frames.
//
// Frame semantics (every frame count of the game depends on these; tests pin them down):
// - Frames are numbered from 1 and may carry text labels. A new clip stands on frame 1 and
//   plays (if it has more than one frame) until told to stop.
// - Frame actions (onFrame and frame scripts) run only while the clip is on the stage. When a
//   clip joins the stage, its current frame's action runs at once, parents before children in
//   display order, unless a goto already ran it.
// - gotoAndStop / gotoAndPlay show the frame and run its action at once, synchronously, even
//   when it is the frame already shown.
// - Each Stage::tick advances every playing clip by one frame (parents before children,
//   children in display order), running the new frame's action; a playing clip on its last
//   frame wraps to frame 1. A clip that joined the stage during this tick does not advance.
//   After the advance the tick runs every per-frame callback in subscription order.
// - Removing a clip detaches it at once: it and its children stop receiving callbacks, input
//   and timers and are no longer drawn; the object itself is destroyed only when the current
//   tick or event has finished, so a handler may remove the very clip it is running in.
// - Misuse (a label the timeline lacks, a frame outside it, a child index past the end, a clip in
//   two places) stops a debug build at once with the clip's name (stage/misuse.hpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/geometry.hpp"
#include "stage/look.hpp"
#include "stage/misuse.hpp"

namespace lumi {

class Stage;
using Handle = std::uint64_t;

class Clip {
 public:
  explicit Clip(std::string name = {}, int totalFrames = 1);
  virtual ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // ---- tree
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Clip* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  bool onStage() const { return stage_ != nullptr; }
  Clip* addChild(std::unique_ptr<Clip> child);
  Clip* addChildAt(std::unique_ptr<Clip> child, int index);
  template <class T, class... Args>
  T* add(Args&&... args) {
    return static_cast<T*>(addChild(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Detaches the child; it is destroyed once the current tick or event is over.
  void removeChild(Clip* child);
  void removeFromParent();
  int numChildren() const { return int(children_.size()); }
  Clip* childAt(int index) const {
    LUMI_STAGE_CHECK(index >= 0 && index < numChildren(),
                     "no child at index " + std::to_string(index) + " of " + std::to_string(numChildren()),
                     name_);
    return children_[std::size_t(index)].get();
  }
  int childIndex(const Clip* child) const;
  void setChildIndex(Clip* child, int index);
  Clip* child(std::string_view name) const;
  template <class T>
  T* childAs(std::string_view n) const {
    return dynamic_cast<T*>(child(n));
  }
  // A descendant by child names separated by '/'.
  Clip* find(std::string_view path) const;

  // ---- transform and visibility (x, y in the parent's units; y grows downward)
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  // Shown only while the parent stands on frames [from, to] (both inclusive).
  void showOnFrames(int from, int to) {
    LUMI_STAGE_CHECK(from >= 1 && from <= to,
                     "shown on frames " + std::to_string(from) + " to " + std::to_string(to), name_);
    frameFrom_ = from;
    frameTo_ = to;
  }
  void showOnFrame(int frame) { showOnFrames(frame, frame); }
  // Visible now: itself visible and inside its parent's frame range, all the way up.
  bool present() const;
  Affine localTransform() const { return Affine::of(x, y, scaleX, scaleY, rotation); }
  Affine stageTransform() const;
  Point localToStage(Point p) const { return stageTransform().apply(p); }
  Point stageToLocal(Point p) const { return stageTransform().inverse().apply(p); }

  // ---- timeline
  int currentFrame() const { return frame_; }
  int totalFrames() const { return total_; }
  // A label names one frame, once.
  void setLabel(int frame, std::string label);
  int frameOf(std::string_view label) const;  // 0 when there is no such label
  std::string currentLabel() const;           // the label of the current frame or ""
  bool isPlaying() const { return playing_; }
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndStop(int frame);
  // The label must exist (frameOf tells); a release build lands on frame 1 where it does not.
  void gotoAndStop(std::string_view label) { gotoAndStop(labelledFrame(label)); }
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label) { gotoAndPlay(labelledFrame(label)); }
  void nextFrame() { gotoAndStop(frame_ + 1); }
  void setFrameScript(int frame, std::function<void()> fn) {
    checkFrame(frame, "a frame script");
    scripts_[frame] = std::move(fn);
  }

  // ---- looks
  void setLook(Look look) { look_ = std::move(look); }
  void setFrameLook(int frame, Look look) {
    checkFrame(frame, "a frame look");
    frameLooks_[frame] = std::move(look);
  }
  const Look& look() const;  // the look of the current frame
  Look& mutableLook() { return look_; }
  void setText(std::string text) { look_.text = std::move(text); }
  const std::string& text() const { return look().text; }

  // ---- input. A clip takes input when it has a handler or blocks input; the topmost such clip
  // under the pointer receives it (a child before its parent). A tap is a press and a release
  // on the same clip.
  void onTap(std::function<void()> fn) { tap_ = std::move(fn); }
  void onPress(std::function<void()> fn) { press_ = std::move(fn); }
  void onRelease(std::function<void()> fn) { release_ = std::move(fn); }
  void onRollOut(std::function<void()> fn) { rollOut_ = std::move(fn); }
  void clearTap() { tap_ = nullptr; }
  void clearPress() { press_ = nullptr; }
  void clearRelease() { release_ = nullptr; }
  void clearRollOut() { rollOut_ = nullptr; }
  // Swallows pointer input without acting (the catcher under a modal window).
  void setBlocksInput(bool b) { blocksInput_ = b; }
  bool takesInput() const { return tap_ || press_ || release_ || rollOut_ || blocksInput_; }
  void setHitShape(HitShape s) { hitShape_ = s; }
  const HitShape& hitShape() const { return hitShape_; }

  // ---- per-frame callbacks, removed automatically when the clip leaves the stage
  Handle addEnterFrame(std::function<void()> fn);
  void removeEnterFrame(Handle& h);  // resets h to 0; 0 is ignored

  // ---- hit tests, in stage coordinates
  // The point against the drawn shape (own hit shape or any present child's).
  bool hitTestPoint(Point stagePoint) const;
  // Bounding rectangles of both (own look and present children) in stage coordinates.
  bool hitTestObject(const Clip& other) const;
  Rect stageBounds() const;
  Rect localBounds() const;  // own look united with present children, in own coordinates

  // A weak reference: tells whether the clip still exists and is on the stage.
  std::weak_ptr<Clip*> weak() const { return self_; }

 protected:
  // Frame action of this clip; runs after entering `frame` (see the rules above).
  virtual void onFrame(int frame) { (void)frame; }
  // Runs when the clip is about to leave the stage (removed, or its screen left), while its
  // stage services are still reachable: release what lives outside the tree (music, web views).
  virtual void onDetach() {}
  // The pointer went down on this clip (true), then came up or slid off it (false): for a
  // pressed look while a finger rests on it. Runs before the clip's own input handlers.
  virtual void onHeld(bool held) { (void)held; }

 private:
  friend class Stage;
  void showFrame(int frame);
  int labelledFrame(std::string_view label) const;
  // Asserts that `frame` is one of the timeline's; `what` names the use in the message.
  void checkFrame(int frame, std::string_view what) const {
    LUMI_STAGE_CHECK(
        frame >= 1 && frame <= total_,
        std::string(what) + " for frame " + std::to_string(frame) + " of " + std::to_string(total_), name_);
  }
  void runFrameAction();
  void attach(Stage* stage);
  void startTree();
  void detach();
  bool ownHit(Point local) const;

  std::string name_;
  Clip* parent_ = nullptr;
  Stage* stage_ = nullptr;
  std::vector<std::unique_ptr<Clip>> children_;
  int frame_ = 1, total_ = 1;
  bool playing_ = false;
  bool started_ = false;        // frame action of the current frame ran since joining
  std::uint64_t bornTick_ = 0;  // stage tick in which it joined (0: between ticks)
  int frameFrom_ = 0, frameTo_ = 1 << 30;
  std::map<std::string, int, std::less<>> labels_;
  std::map<int, std::function<void()>> scripts_;
  Look look_;
  std::map<int, Look> frameLooks_;
  HitShape hitShape_;
  std::function<void()> tap_, press_, release_, rollOut_;
  bool blocksInput_ = false;
  std::shared_ptr<Clip*> self_;
};

// True while the weakly referenced clip exists and is on the stage.
template <class T>
T* alive(const std::weak_ptr<Clip*>& w) {
  auto p = w.lock();
  if (!p || !*p || !(*p)->onStage()) return nullptr;
  return dynamic_cast<T*>(*p);
}

}  // namespace lumi
