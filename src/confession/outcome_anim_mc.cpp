#include "confession/outcome_anim_mc.hpp"

#include <algorithm>
#include <cmath>

#include "app/sound.hpp"
#include "art/palette.hpp"
#include "confession/his_answer.hpp"

namespace lumi {

namespace {

constexpr double kCx = 320, kCy = 430;  // the heart's centre on the stage

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }
// 0 before frame a, 1 from frame b on, eased out in between.
double span(int frame, int a, int b) {
  double t = clamp01(double(frame - a) / double(b - a));
  return 1 - (1 - t) * (1 - t);
}

Clip* addPart(Clip& parent, const char* name, Look look, double x, double y) {
  auto c = std::make_unique<Clip>(name);
  c->setLook(std::move(look));
  c->x = x;
  c->y = y;
  return parent.addChild(std::move(c));
}

}  // namespace

OutcomeAnimMc::OutcomeAnimMc(Kind kind, int boyfriend)
    : Clip(kind == Kind::Success ? "successAnim" : "dumpedAnim",
           kind == Kind::Success ? kSuccessFrames : kDumpedFrames),
      kind_(kind) {
  if (kind == Kind::Success) {
    for (int i = 0; i < 4; ++i) {
      sparkles_[i] = addPart(*this, "sparkle", Look::centred("confession/sparkle", 80, 80), kCx, kCy);
    }
    heart_ = addPart(*this, "heart", Look::centred("confession/heart", 300, 270), kCx, kCy);
    // His face in the heart like a locket: it pops and beats with it.
    confession::addHisFace(*heart_, "face", boyfriend, {-78, -92, 156, 156});
    caption_ =
        addPart(*this, "caption", Look::label("告白成功！", {-300, -50, 600, 100}, 72, palette::deepRose),
                kCx, kCy + 250);
    answer_ = confession::addHisBubble(*this, "answer", boyfriend, true, {50, 740, 540, 116}, 30);
  } else {
    left_ =
        addPart(*this, "heartLeft", Look::picture("confession/heart_left", {-150, -135, 165, 270}), kCx, kCy);
    right_ = addPart(*this, "heartRight", Look::picture("confession/heart_right", {-15, -135, 165, 270}), kCx,
                     kCy);
    caption_ = addPart(*this, "caption", Look::label("フラれた…", {-300, -50, 600, 100}, 72, palette::ink),
                       kCx, kCy + 250);
    // Where the result after it shows him with his answer.
    face_ = confession::addHisFace(*this, "face", boyfriend, {220, 90, 200, 200});
  }
}

void OutcomeAnimMc::onFrame(int frame) {
  if (frame == 1)
    sfx::play(*stage(), kind_ == Kind::Success ? sfx::confessionSuccess : sfx::confessionDumped);
  if (kind_ == Kind::Success)
    poseSuccess(frame);
  else
    poseDumped(frame);
  if (frame == totalFrames()) {
    stop();
    if (Clip* confession = parent()) confession->nextFrame();
  }
}

void OutcomeAnimMc::poseSuccess(int frame) {
  // The heart pops up past its size and settles, then beats while the sparkles fly out.
  double grow = span(frame, 1, 12);
  double settle = span(frame, 12, 18);
  double beat = frame > 18 ? 0.04 * std::sin((frame - 18) * 0.6) : 0;
  double s = 0.2 + 0.95 * grow - 0.15 * settle + beat;
  heart_->scaleX = heart_->scaleY = s;
  const double dirs[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  double fly = span(frame, 8, 30);
  for (int i = 0; i < 4; ++i) {
    sparkles_[i]->x = kCx + dirs[i][0] * 210 * fly;
    sparkles_[i]->y = kCy + dirs[i][1] * 170 * fly;
    sparkles_[i]->scaleX = sparkles_[i]->scaleY = 0.6 + 0.6 * fly;
    sparkles_[i]->alpha = frame < 8 ? 0 : 1 - span(frame, 26, 40);
  }
  caption_->alpha = span(frame, 12, 22);
  answer_->alpha = span(frame, 16, 26);
}

void OutcomeAnimMc::poseDumped(int frame) {
  // Whole for a moment, then the heart cracks and its halves sag apart.
  double crack = span(frame, 5, 20);
  left_->rotation = -18 * crack;
  right_->rotation = 18 * crack;
  left_->x = kCx - 30 * crack;
  right_->x = kCx + 30 * crack;
  left_->y = right_->y = kCy + 60 * crack;
  caption_->alpha = span(frame, 6, 16);
  face_->alpha = span(frame, 1, 8);
}

}  // namespace lumi
