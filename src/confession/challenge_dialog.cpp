/*
 * Runs a two-frame dialog: frame 1 is closed, and entering frame 2 opens it. While open it copies
 * the host's stamina and countdown into its labels every frame. Its buttons either spend the
 * stamina and send the root to a randomly drawn unlocked level, or close the dialog again.
 */
#include "confession/challenge_dialog.hpp"

#include <algorithm>

#include "app/app_root.hpp"
#include "app/music.hpp"
#include "app/record_schema.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "confession/confession_tables.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "ui/pieces.hpp"
#include "ui/window_frame.hpp"

namespace lumi {

namespace {

constexpr Rect kPanel{60, 180, 520, 640};

Clip* addOpenPart(Clip& dialog, const char* name, Look look) {
  return addPiece(dialog, name, std::move(look), 2, 2);
}

Button* addOpenButton(Clip& dialog, const char* name, const char* image, const char* caption, Color ink,
                      double x) {
  auto* b = static_cast<Button*>(
      dialog.addChild(std::make_unique<Button>(name, Look::picture(image, {-115, -48, 230, 96}))));
  b->caption(caption, 36, ink);
  b->x = x;
  // 180 + 640 - 80 puts the centre at 740; the picture reaches 48 either way, so it ends at 788,
  // above the panel's edge at 820.
  b->y = kPanel.y + kPanel.h - 80;
  b->showOnFrame(2);
  return b;
}

}  // namespace

ChallengeDialogMc::ChallengeDialogMc(ChallengeHost* host) : Clip("cha", 2), host_(host) {
  // The shade of the window frame swallows every tap outside the panel while it is open.
  addWindowFrame(*this, kPanel, "告白チャレンジ", 2);
  const double left = kPanel.x, top = kPanel.y, width = kPanel.w;
  addOpenPart(*this, "letter",
              Look::picture("confession/letter", {left + width / 2 - 85, top + 88, 170, 150}));
  addOpenPart(*this, "note",
              Look::label("チャンスは1分ごとに1回ふえます（最大3回）", {left, top + 244, width, 36}, 22,
                          palette::ink));
  addOpenPart(*this, "zanRow", Look::picture("confession/row", {left + 40, top + 292, width - 80, 96}));
  addOpenPart(*this, "zanLabel", Look::label("のこり", {left + 60, top + 304, 150, 72}, 32, palette::ink));
  addOpenPart(*this, "zan", Look::heading("", {left + 210, top + 296, 120, 88}, 64, palette::deepRose));
  addOpenPart(*this, "zanUnit", Look::label("/ 3 回", {left + 320, top + 304, 130, 72}, 32, palette::ink));
  addOpenPart(*this, "timLabel", Look::label("次の回復まで", {left, top + 398, width, 40}, 26, palette::ink));
  addOpenPart(*this, "timcount", Look::label("", {left, top + 432, width, 60}, 44, palette::deepRose));
  // The centres fall at 195 and 445; with 115 to each side the two buttons keep a gap of 20.
  addOpenButton(*this, "end_btn1", "ui/button_rose", "挑戦する", palette::white, left + width / 2 - 125);
  addOpenButton(*this, "can_btn1", "ui/button_cream", "やめる", palette::deepRose, left + width / 2 + 125);
  stop();
}

void ChallengeDialogMc::onFrame(int frame) {
  stop();
  if (frame == 2) open();
}

void ChallengeDialogMc::open() {
  SaveRecord& r = stage()->record();
  // Rebuilt at each opening, so levels bought since the last one count. Level 1 needs no purchase,
  // so the list is never empty.
  unlockedLevels_.clear();
  for (int level = 1; level <= confession::kLevels; ++level)
    if (level == 1 || keys::levelBought(level).read(r)) unlockedLevels_.push_back(level);
  // Drops the handler of an earlier opening; otherwise reopening could leave two running.
  removeEnterFrame(update_);
  update_ = addEnterFrame([this] { showStamina(); });
  // Shown at once, not a frame late; the same copy the per-frame update makes.
  showStamina();
  childAs<Button>("end_btn1")->onTap([this] { start(); });
  childAs<Button>("can_btn1")->onTap([this] { cancel(); });
}

void ChallengeDialogMc::showStamina() {
  if (!host_) return;
  // start() decides by this copy, so the player is judged by the number on screen.
  staminaShown_ = host_->stamina();
  child("timcount")->setText(host_->staminaCountdown());
  child("zan")->setText(std::to_string(staminaShown_));
}

void ChallengeDialogMc::start() {
  // With no stamina the dialog stays open and its buttons stay live.
  if (staminaShown_ == 0) {
    playRefusal();
    return;
  }
  Stage& st = *stage();
  AppRootMc* root = AppRootMc::of(*this);
  if (host_) host_->spendStaminaAndLeave(staminaShown_);
  if (!root) return;
  if (Clip* music = root->music()) music->gotoAndStop(2);
  int n = int(unlockedLevels_.size());
  // With levels 1, 2 and 4 unlocked, a draw of 0.5 gives index 1 and so "cha2". The min keeps the
  // index in the list even for a draw of 1.
  int i = std::min(int(st.random().next() * n), n - 1);
  root->gotoLabel("cha" + std::to_string(unlockedLevels_[std::size_t(i)]));
}

void ChallengeDialogMc::cancel() {
  auto* can = childAs<Button>("can_btn1");
  can->playOff();
  sfx::play(*stage(), sfx::click);
  // Both taps are cleared so that neither button acts while the dialog is closed; open() sets them
  // again.
  childAs<Button>("end_btn1")->clearTap();
  can->clearTap();
  removeEnterFrame(update_);
  gotoAndStop(1);
}

void ChallengeDialogMc::playRefusal() { sfx::play(*stage(), sfx::refusal); }

}  // namespace lumi
