#include "story/lottery.hpp"

#include <cmath>
#include <numbers>

#include "app/app_root.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "platform/platform.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"
#include "story/first_meeting.hpp"
#include "story/story_art.hpp"
#include "ui/pieces.hpp"

namespace lumi {

namespace {

// The reveal, in frames of the clip.
constexpr int kShakeEnd = 28;  // the box trembles harder and harder
constexpr int kBurst = 29;     // a flash; he appears in it
constexpr int kSettled = 50;   // his portrait has grown to full size

constexpr Point kCentre{320, 350};

double easeOut(double t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

LotteryMc::LotteryMc() : Clip("opening", kFrames) {
  story::addBackdrop(*this, "story/lottery_bg", palette::blush);
  addPiece(*this, "titleText", Look::heading("運命のカレ抽選", {0, 28, 640, 80}, 52, palette::deepRose));

  rays_ = addPiece(*this, "rays", Look::centred("story/rays", 900, 900));
  rays_->x = kCentre.x;
  rays_->y = kCentre.y;

  auto portrait = std::make_unique<Clip>("ksele", kBoyfriendCount);
  for (int b = 1; b <= kBoyfriendCount; ++b)
    portrait->setFrameLook(b, Look::centred(story::portraitPicture(b), 420, 420));
  portrait->stop();
  portrait->setHitShape(HitShape::nothing());
  portrait->x = kCentre.x;
  portrait->y = kCentre.y;
  portrait_ = addChild(std::move(portrait));

  box_ = addPiece(*this, "box", Look::centred("story/lottery_box", 340, 340));
  box_->x = kCentre.x;
  box_->y = 440;

  flash_ = addPiece(*this, "flash", Look::oval({-60, -60, 120, 120}, palette::white));
  flash_->x = kCentre.x;
  flash_->y = 400;  // between the box and where he appears

  for (int i = 0; i < 10; ++i)
    confetti_.push_back(
        addPiece(*this, "confetti" + std::to_string(i), Look::centred("story/heart", 44, 40)));

  openText_ = addPiece(*this, "openText", Look::label("", {20, 800, 600, 80}, 26, palette::ink));
  openText_->showOnFrame(1);
  // The prompt reads on a white pill of its own over the bright rays and hearts.
  promptPill_ = addPiece(*this, "promptPill", Look::fill({}, rgb(0xffffff, 235), 36));
  promptPill_->mutableLook().outline = palette::rose;
  prompt_ = addPiece(*this, "promptText", Look::heading("", {0, 690, 640, 90}, 36, palette::deepRose));
}

void LotteryMc::onFrame(int frame) {
  // Per-frame callbacks need the stage, which the clip first has here.
  if (!idle_) idle_ = addEnterFrame([this] { idle(); });
  animate(frame);
  if (frame == 1) {
    stop();
    drawBoyfriend();
    release_ = stage()->addReleaseListener(this, [this] {
      stage()->removeListener(release_);
      sfx::play(*stage(), sfx::fanfare);
      gotoAndPlay(2);
    });
  } else if (frame == 2) {
    portrait_->gotoAndStop(drawn_);
  } else if (frame == kFrames) {
    stop();
    if (AppRootMc* root = AppRootMc::of(*this)) root->openingAdPending = false;
    SaveRecord& r = stage()->record();
    firstLaunch_ = keys::lastPause.read(r) == 0;
    keys::lotteryDone.write(r, true);
    keys::boyfriend.write(r, drawn_);
    keys::stage.write(r, 1);
    keys::love.write(r, 0);
    r.flush();
    add<FirstMeetingMc>();
    release_ = stage()->addReleaseListener(this, [this] {
      stage()->removeListener(release_);
      if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel(firstLaunch_ ? "tyut" : "game");
    });
  }
}

void LotteryMc::drawBoyfriend() {
  SaveRecord& r = stage()->record();
  openForDraw_.clear();
  for (int b = 1; b <= kBoyfriendCount; ++b)
    if (!keys::boyfriendDone(b).read(r)) openForDraw_.push_back(b);
  double pick = stage()->random().next();
  if (openForDraw_.empty()) {
    // Every ending seen: anyone may come back.
    drawn_ = int(pick * kBoyfriendCount) + 1;
    openText_->setText("全員のエンディングを見たあなたへ。\nもう一度、誰と出会えるかな？");
  } else {
    drawn_ = openForDraw_[std::size_t(pick * double(openForDraw_.size()))];
    openText_->setText("まだ結ばれていない彼 " + std::to_string(openForDraw_.size()) +
                       "人の中から\n運命の1人が選ばれます");
  }
}

void LotteryMc::animate(int f) {
  // Frame 1: the closed box waits. Up to kShakeEnd it trembles, then bursts into a flash in
  // which his portrait grows, with rays turning behind him and hearts raining down.
  double shake = f <= 1 ? 0 : std::min(1.0, (f - 1) / double(kShakeEnd - 1));
  box_->visible = f < kBurst;
  box_->rotation = f <= 1 ? 0 : std::sin(f * 1.9) * 14 * shake;
  box_->scaleX = box_->scaleY = 1 + 0.12 * shake;

  flash_->visible = f >= kBurst - 4 && f < kBurst + 14;
  if (flash_->visible) {
    double t = (f - (kBurst - 4)) / 18.0;
    flash_->scaleX = flash_->scaleY = 0.5 + 9 * t;
    flash_->alpha = f < kBurst ? t * 4 : 1 - (f - kBurst) / 14.0;
  }

  bool shown = f >= kBurst;
  portrait_->visible = shown;
  rays_->visible = shown;
  if (shown) {
    double t = std::min(1.0, (f - kBurst) / double(kSettled - kBurst));
    // A little overshoot before he settles.
    double scale = 0.35 + 0.65 * easeOut(t) + 0.08 * std::sin(t * std::numbers::pi);
    portrait_->scaleX = portrait_->scaleY = scale;
    rays_->alpha = 0.25 + 0.5 * t;
  }
  for (std::size_t i = 0; i < confetti_.size(); ++i) {
    Clip* heart = confetti_[i];
    int start = kBurst + int(i) * 3;
    heart->visible = f >= start;
    if (!heart->visible) continue;
    double t = std::min(1.0, (f - start) / 40.0);
    heart->x = 40 + double((i * 137) % 560);
    heart->y = -40 + t * (560 + double((i * 71) % 260));
    heart->rotation = std::sin(t * 6 + double(i)) * 25;
    heart->alpha = 1 - t;
  }
  prompt_->visible = promptPill_->visible = f == 1 || f == kFrames;
  if (prompt_->visible) {
    std::string text = f == kFrames ? "タップしてはじめる" : "タップして運命の彼を引こう！";
    double promptTop = f == kFrames ? 880 : 690;
    double ems = 0;  // every character of both prompts is a wide one
    for (unsigned char c : text) ems += (c & 0xC0) != 0x80;
    double w = ems * 36 + 64;
    promptPill_->x = 320;
    promptPill_->y = promptTop + 45;
    promptPill_->mutableLook().box = {-w / 2, -36, w, 72};
    prompt_->setText(std::move(text));
    prompt_->mutableLook().box.y = promptTop;
  }
}

void LotteryMc::idle() {
  // While waiting, the box sways and the prompt's pill breathes; once he is there the rays shimmer.
  ++idleTicks_;
  // The rays shimmer rather than turn: a turned picture this large is costly to draw without
  // a GPU, and a plain see-through copy is not.
  if (rays_->visible && currentFrame() == kFrames)
    rays_->alpha = 0.75 * (0.8 + 0.2 * std::cos(idleTicks_ * 0.08));
  int f = currentFrame();
  if (f == 1) box_->rotation = std::sin(idleTicks_ * 0.12) * 4;
  if (promptPill_->visible)
    promptPill_->scaleX = promptPill_->scaleY = 1 + 0.04 * std::cos(idleTicks_ * 0.15);
}

}  // namespace lumi
