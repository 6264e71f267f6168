/*
 * Keeps a tree of clips, each with its own timeline, looks, labels and hit shape. A parent owns
 * its children; adding a child under a stage first attaches the whole subtree and then runs the
 * frame actions from the top down, while removal detaches it from the bottom up and hands it to
 * the stage. Each goto ends in showFrame, which runs the frame's action only on a stage. Hit tests
 * and bounds follow the same tree and skip what the current frames hide.
 */
#include "stage/clip.hpp"

#include <algorithm>

#include "stage/stage.hpp"

namespace lumi {

// A clip of several frames plays from the start unless it is stopped; a count below 1 becomes 1.
// self_ lets others hold a weak reference that goes dead with the clip.
Clip::Clip(std::string name, int totalFrames)
    : name_(std::move(name)),
      total_(totalFrames < 1 ? 1 : totalFrames),
      playing_(total_ > 1),
      self_(std::make_shared<Clip*>(this)) {
  LUMI_STAGE_CHECK(totalFrames >= 1, "a timeline of " + std::to_string(totalFrames) + " frames", name_);
}

Clip::~Clip() {
  *self_ = nullptr;
  if (stage_) stage_->forgetOwner(this);
}

Clip* Clip::addChild(std::unique_ptr<Clip> child) { return addChildAt(std::move(child), numChildren()); }

Clip* Clip::addChildAt(std::unique_ptr<Clip> child, int index) {
  Clip* c = child.get();
  LUMI_STAGE_CHECK(c, "adding no clip", name_);
  LUMI_STAGE_CHECK(!c->parent_, "adding a clip that is a child of \"" + c->parent_->name_ + "\" already",
                   c->name_);
  // A cycle would make the clip own itself and every walk up the parents endless.
  for (const Clip* up = this; up; up = up->parent_)
    LUMI_STAGE_CHECK(up != c, "adding a clip under itself", c->name_);
  LUMI_STAGE_CHECK(
      index >= 0 && index <= numChildren(),
      "adding a child at index " + std::to_string(index) + " of " + std::to_string(numChildren()), name_);
  c->parent_ = this;
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, std::move(child));
  // Two passes, so that the first frame action already finds the stage on every clip of the
  // subtree.
  if (stage_) {
    c->attach(stage_);
    c->startTree();
  }
  return c;
}

void Clip::removeChild(Clip* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == child; });
  LUMI_STAGE_CHECK(it != children_.end(), "removing a clip that is no child of it", name_);
  if (it == children_.end()) return;
  std::unique_ptr<Clip> owned = std::move(*it);
  children_.erase(it);
  // Kept now because detach clears stage_. The parent is cleared only after detach, so onDetach
  // can still reach it. The stage takes the clip instead of destroying it here, since the removal
  // may come from code running inside that clip.
  Stage* s = owned->stage_;
  owned->detach();
  owned->parent_ = nullptr;
  if (s) s->bury(std::move(owned));
  // Not on a stage: nothing can be running inside it, so it goes at once.
}

void Clip::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

int Clip::childIndex(const Clip* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (children_[std::size_t(i)].get() == child) return i;
  return -1;
}

void Clip::setChildIndex(Clip* child, int index) {
  int from = childIndex(child);
  LUMI_STAGE_CHECK(from >= 0, "reordering a clip that is no child of it", name_);
  LUMI_STAGE_CHECK(
      index >= 0 && index < numChildren(),
      "moving a child to index " + std::to_string(index) + " of " + std::to_string(numChildren()), name_);
  if (from < 0) return;
  // The index is the final place: with A, B, C, moving A to 2 gives B, C, A.
  index = std::clamp(index, 0, numChildren() - 1);
  if (from == index) return;
  auto owned = std::move(children_[std::size_t(from)]);
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, std::move(owned));
}

Clip* Clip::child(std::string_view n) const {
  for (auto& c : children_)
    if (c->name_ == n) return c.get();
  return nullptr;
}

// Walks one name per slash: "hat/heartMc" from the shop screen reaches the heart counter. An empty
// path gives this clip, a missing name null.
Clip* Clip::find(std::string_view path) const {
  const Clip* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    at = at->child(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Clip*>(at);
}

bool Clip::present() const {
  for (const Clip* c = this; c; c = c->parent_) {
    if (!c->visible) return false;
    // The frame range is measured on the parent's timeline, not the clip's own, and one hidden
    // ancestor hides everything below it.
    if (c->parent_ && (c->parent_->frame_ < c->frameFrom_ || c->parent_->frame_ > c->frameTo_)) return false;
  }
  return true;
}

Affine Clip::stageTransform() const {
  Affine m = localTransform();
  // Each parent goes on the left, so a point passes through the innermost transform first.
  for (const Clip* c = parent_; c; c = c->parent_) m = c->localTransform() * m;
  return m;
}

void Clip::setLabel(int frame, std::string label) {
  LUMI_STAGE_CHECK(
      frame >= 1 && frame <= total_,
      "the label \"" + label + "\" for frame " + std::to_string(frame) + " of " + std::to_string(total_),
      name_);
  LUMI_STAGE_CHECK(!label.empty(), "an empty label", name_);
  auto known = labels_.find(label);
  LUMI_STAGE_CHECK(known == labels_.end() || known->second == frame,
                   "the label \"" + label + "\" on a second frame", name_);
  labels_[std::move(label)] = frame;
}

int Clip::labelledFrame(std::string_view label) const {
  int frame = frameOf(label);
  LUMI_STAGE_CHECK(frame != 0, "no frame labelled \"" + std::string(label) + "\"", name_);
  return frame;
}

int Clip::frameOf(std::string_view label) const {
  auto it = labels_.find(label);
  return it == labels_.end() ? 0 : it->second;
}

std::string Clip::currentLabel() const {
  for (auto& [label, f] : labels_)
    if (f == frame_) return label;
  return {};
}

void Clip::showFrame(int frame) {
  // Off the stage only the number changes; startTree runs the action of the frame reached by then.
  frame_ = std::clamp(frame, 1, total_);
  if (stage_) runFrameAction();
}

void Clip::runFrameAction() {
  // Set before the action, so that startTree does not run it a second time.
  started_ = true;
  // onFrame may jump to another frame, which runs that frame's action inside this one; the copy
  // still finds the script of the frame entered here. onFrame may also remove the clip, hence the
  // second look at stage_.
  int f = frame_;
  onFrame(f);
  auto it = scripts_.find(f);
  if (it != scripts_.end() && stage_) {
    auto fn = it->second;  // the script may replace itself
    fn();
  }
}

void Clip::gotoAndStop(int frame) {
  checkFrame(frame, "a goto");
  // Set before showFrame, so that a stop or goto inside the frame action has the last word.
  playing_ = false;
  showFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
  checkFrame(frame, "a goto");
  playing_ = total_ > 1;
  showFrame(frame);
}

const Look& Clip::look() const {
  auto it = frameLooks_.find(frame_);
  return it == frameLooks_.end() ? look_ : it->second;
}

Handle Clip::addEnterFrame(std::function<void()> fn) {
  // Off the stage there is no frame to call it on: it would be lost without a word.
  LUMI_STAGE_CHECK(stage_, "a per-frame callback while off the stage", name_);
  return stage_ ? stage_->addEnterFrame(this, std::move(fn)) : 0;
}

void Clip::removeEnterFrame(Handle& h) {
  if (stage_) stage_->removeListener(h);
  h = 0;
}

void Clip::attach(Stage* stage) {
  stage_ = stage;
  // A clip put back on a stage runs its current frame's action again; its timeline does not
  // rewind.
  started_ = false;
  bornTick_ = stage->ticking() ? stage->tickCount() : 0;
  for (auto& c : children_) c->attach(stage);
}

void Clip::startTree() {
  if (!stage_) return;
  // The clip's own action comes before its children's. A child added during that action was
  // started by addChildAt already, and started_ keeps it from running twice.
  if (!started_) runFrameAction();
  // A frame action may add or remove children: walk a snapshot and skip the departed.
  std::vector<std::weak_ptr<Clip*>> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.push_back(c->self_);
  for (auto& w : kids)
    if (Clip* c = alive<Clip>(w); c && c->parent_ == this) c->startTree();
}

void Clip::detach() {
  if (!stage_) return;
  for (auto& c : children_) c->detach();
  // Runs while stage_ is still set, with the children already detached. forgetOwner follows, so it
  // also covers what onDetach itself registers.
  onDetach();
  stage_->forgetOwner(this);
  stage_ = nullptr;
}

bool Clip::ownHit(Point local) const {
  switch (hitShape_.kind) {
    case HitShape::Kind::Nothing:
      return false;
    case HitShape::Kind::Everywhere:
      return true;
    case HitShape::Kind::Rect:
      return hitShape_.box.contains(local);
    case HitShape::Kind::Ellipse: {
      const Rect& r = hitShape_.box;
      // An empty box would divide by zero below. Offsets are scaled to the radii: in a 100 by 50
      // ellipse, (30, 15) from the centre gives 0.36 + 0.36, a hit, while the box corner gives 2,
      // a miss.
      if (r.empty()) return false;
      double nx = (local.x - (r.x + r.w / 2)) / (r.w / 2), ny = (local.y - (r.y + r.h / 2)) / (r.h / 2);
      return nx * nx + ny * ny <= 1;
    }
    case HitShape::Kind::FromLook: {
      const Look& l = look();
      if (l.kind == Look::Kind::None) return false;
      if (l.kind == Look::Kind::Ellipse) {
        const Rect& r = l.box;
        if (r.empty()) return false;
        double nx = (local.x - (r.x + r.w / 2)) / (r.w / 2), ny = (local.y - (r.y + r.h / 2)) / (r.h / 2);
        return nx * nx + ny * ny <= 1;
      }
      return l.box.contains(local);
    }
  }
  return false;
}

bool Clip::hitTestPoint(Point stagePoint) const {
  if (!present()) return false;
  // Children are tried even when the point misses this clip's own shape, so a child may take hits
  // outside its parent.
  if (ownHit(stageToLocal(stagePoint))) return true;
  for (auto& c : children_)
    if (c->hitTestPoint(stagePoint)) return true;
  return false;
}

Rect Clip::localBounds() const {
  Rect r = look().kind == Look::Kind::None ? Rect{} : look().box;
  if (hitShape_.kind == HitShape::Kind::Rect || hitShape_.kind == HitShape::Kind::Ellipse)
    r = r.united(hitShape_.box);
  for (auto& c : children_) {
    // Only this clip's own frame and the child's flag count here; whether the ancestors are shown
    // is left to present.
    if (!c->visible || frame_ < c->frameFrom_ || frame_ > c->frameTo_) continue;
    Rect cb = c->localBounds();
    if (!cb.empty()) r = r.united(c->localTransform().apply(cb));
  }
  return r;
}

Rect Clip::stageBounds() const {
  Rect r = localBounds();
  if (r.empty()) return r;
  Affine m = parent_ ? parent_->stageTransform() * localTransform() : localTransform();
  return m.apply(r);
}

bool Clip::hitTestObject(const Clip& other) const {
  // Compares bounding rectangles, not shapes: two ellipses can meet by the corners of their boxes
  // alone.
  return present() && other.present() && stageBounds().intersects(other.stageBounds());
}

}  // namespace lumi
