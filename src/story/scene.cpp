#include "story/scene.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"
#include "story/stage_pictures.hpp"
#include "story/story_art.hpp"
#include "story/story_script.hpp"
#include "ui/pieces.hpp"

namespace lumi {

namespace {

constexpr Rect kFrame{102, 18, 436, 576};  // the picture's mount
constexpr Rect kPicture{110, 26, 420, 560};
constexpr Point kPictureMid{320, 306};
constexpr Rect kRibbon{100, 606, 440, 54};
constexpr Rect kPanel{20, 668, 600, 276};
constexpr double kTextSize = 27;
constexpr double kRow = 36;      // one row of text
constexpr double kLineGap = 12;  // between two speakers
constexpr double kFadeIn = 15;   // frames for the picture to fade and slide in
constexpr int kBurstHearts = 8;  // hearts thrown out of the picture as it settles
constexpr int kBurstFrom = 15, kBurstTo = 29;
constexpr int kPanelTicks = 8;  // the panel rises into place when the pages begin

// Where the rows of a line go across the panel: speakers beside their name plate, narration
// across it, each with room to the panel's rounded edge.
constexpr double kSpeakerLeft = 164, kSpeakerWidth = 436;
constexpr double kNarrationLeft = 36, kNarrationWidth = 568;

// A line as the panel shows it, wrapped to its rows' width (the font's wide glyphs are one em).
std::string wrapLine(const StoryLine& line) {
  bool narration = line.who == StoryLine::Speaker::Narration;
  return wrapText(line.text, std::floor((narration ? kNarrationWidth : kSpeakerWidth) / kTextSize * 2) / 2);
}

int rowsOf(const std::string& text) {
  int rows = 1;
  for (char c : text) rows += c == '\n';
  return rows;
}

std::string ribbonText(int stageNo, const std::string& title) {
  std::string head = stageNo == kStageCount ? "最終話" : "第" + std::to_string(stageNo) + "話";
  return title.empty() ? head : head + "　" + title;
}

double easeOut(double t) { return 1 - (1 - t) * (1 - t); }
double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

}  // namespace

SceneMc::SceneMc(std::string name, int boyfriendNo, int stageNo, int pageCount)
    : Clip(std::move(name), kFirstPage + pageCount),
      boyfriend_(boyfriendNo),
      stage_(stageNo),
      pageCount_(pageCount) {
  const Boyfriend& him = boyfriend(boyfriend_);
  story::addBackdrop(*this, "story/scene_bg" + std::to_string(stage_), palette::cream);

  // Light opens behind the picture as it arrives.
  rays_ = addPiece(*this, "rays", Look::centred("story/rays", 1000, 1000));
  rays_->x = kPictureMid.x;
  rays_->y = kPictureMid.y;

  // The picture hangs from its middle, so that it can grow into place.
  picture_ = addPiece(*this, "picture", Look::none());
  picture_->x = kPictureMid.x;
  picture_->y = kPictureMid.y;
  auto local = [](Rect r) { return Rect{r.x - kPictureMid.x, r.y - kPictureMid.y, r.w, r.h}; };
  Clip* mount = addPiece(*picture_, "mount", Look::fill(local(kFrame), palette::white, 24));
  mount->mutableLook().outline = him.accent;
  addPiece(*picture_, "art", Look::picture(stagePicture(boyfriend_, stage_), local(kPicture)));
  // The picture comes out of a white light.
  veil_ = addPiece(*picture_, "veil", Look::fill(local(kPicture), palette::white, 8));

  for (int i = 0; i < 8; ++i)
    hearts_.push_back(addPiece(*this, "heart" + std::to_string(i), Look::centred("story/heart", 40, 36)));
  for (int i = 0; i < kBurstHearts; ++i) {
    Clip* heart = addPiece(*this, "burst" + std::to_string(i), Look::centred("story/heart", 48, 44));
    heart->visible = false;
    burst_.push_back(heart);
  }
  // Twinkles at the corners of the mount once the picture is there.
  constexpr Point kTwinkle[4] = {{110, 34}, {530, 120}, {96, 470}, {540, 580}};
  for (int i = 0; i < 4; ++i) {
    Clip* sparkle = addPiece(*this, "sparkle" + std::to_string(i), Look::centred("story/sparkle", 64, 64));
    sparkle->x = kTwinkle[i].x;
    sparkle->y = kTwinkle[i].y;
    sparkle->visible = false;
    sparkles_.push_back(sparkle);
  }

  ribbon_ = addPiece(*this, "ribbon", Look::fill(kRibbon, him.accent, kRibbon.h / 2));
  ribbon_->mutableLook().outline = palette::outline;
  addPiece(*ribbon_, "titleText",
           Look::heading(ribbonText(stage_, storyScene(boyfriend_, stage_).title), kRibbon, 28,
                         story::inkOn(him.accent)));

  panel_ = addPiece(*this, "panel", Look::fill(kPanel, palette::white, 28));
  panel_->mutableLook().outline = him.accent;
  panel_->showOnFrames(kFirstPage, lastFrame());
  for (int i = 0; i < pageCount_; ++i) addPage(i);

  // The last page crowns the scene: the next stage, or his happy ending.
  std::string crown = stage_ == kStageCount ? "HAPPY END" : "ステージ" + std::to_string(stage_ + 1) + "へ！";
  stamp_ = addPiece(*this, "stamp", Look::fill({-108, -30, 216, 60}, palette::deepRose, 30));
  stamp_->mutableLook().outline = palette::white;
  stamp_->x = 492;
  stamp_->y = 556;
  stamp_->rotation = -6;
  if (stage_ == kStageCount) {
    // The font has no heart: his ending's stamp carries a drawn one.
    addPiece(*stamp_, "stampText", Look::heading(crown, {-100, -30, 166, 60}, 28, palette::white));
    addPiece(*stamp_, "stampHeart", Look::picture("story/heart", {62, -14, 30, 28}));
  } else {
    addPiece(*stamp_, "stampText", Look::heading(crown, {-108, -30, 216, 60}, 28, palette::white));
  }
  stamp_->showOnFrame(kFirstPage + pageCount_ - 1);

  hint_ = addPiece(*this, "hint",
                   Look::label("▼", {560, 900, 44, 36}, 26, story::readableOn(him.accent, palette::white)));
  hint_->showOnFrames(kFirstPage, lastFrame());
}

double SceneMc::pageHeight(const StoryPage& page) {
  double h = 0;
  for (const StoryLine& line : page.lines) h += (h > 0 ? kLineGap : 0) + rowsOf(wrapLine(line)) * kRow;
  return h;
}

void SceneMc::addPage(int index) {
  const Boyfriend& him = boyfriend(boyfriend_);
  auto page = std::make_unique<Clip>("page" + std::to_string(index + 1));
  page->setHitShape(HitShape::nothing());
  page->showOnFrame(kFirstPage + index);
  const auto& storyPages = storyScene(boyfriend_, stage_).pages;
  double lineTop = kPanel.y + 18;
  if (std::size_t(index) < storyPages.size()) {
    int lineNo = 0;
    for (const StoryLine& line : storyPages[std::size_t(index)].lines) {
      std::string id = std::to_string(++lineNo);
      bool narration = line.who == StoryLine::Speaker::Narration;
      std::string text = wrapLine(line);
      double height = rowsOf(text) * kRow;
      if (line.who != StoryLine::Speaker::Narration)
        story::addSpeakerPlate(*page, "who" + id, line.who == StoryLine::Speaker::Him ? boyfriend_ : 0,
                               {34, lineTop + 2, 124, 36});
      Rect box = narration ? Rect{kNarrationLeft, lineTop, kNarrationWidth, height}
                           : Rect{kSpeakerLeft, lineTop, kSpeakerWidth, height};  // the rows below lineTop
      Color ink = narration                             ? story::deepen(palette::box, 0.35)
                  : line.who == StoryLine::Speaker::Him ? story::deepen(him.accent, 0.55)
                                                        : palette::ink;
      addTextBlock(*page, "line" + id, text, {box.x, lineTop, box.w, kRow}, kRow, kTextSize, ink,
                   Look::Align::Left);
      lineTop += height + kLineGap;
    }
  }
  addPiece(*page, "pageText",
           Look::label(std::to_string(index + 1) + " / " + std::to_string(pageCount_), {36, 906, 120, 30}, 22,
                       story::readableOn(him.accent, palette::white), Look::Align::Left));
  pageClips_.push_back(addChild(std::move(page)));
}

void SceneMc::onFrame(int frame) {
  // Per-frame callbacks need the stage, which the clip first has here.
  if (!idle_) idle_ = addEnterFrame([this] { idle(); });
  animate(frame);
  if (frame == kFirstPage) {
    stop();
    release_ = stage()->addReleaseListener(this, [this] { gotoAndStop(currentFrame() + 1); });
  } else if (frame == lastFrame()) {
    stage()->removeListener(release_);
    finish();
  }
}

void SceneMc::animate(int f) {
  // Frames 1..29: out of a white light his picture rises and grows into place, rays open
  // behind it, and as it settles it throws out a handful of hearts; the title follows.
  double t = clamp01(f / kFadeIn);
  double ease = easeOut(t);
  picture_->alpha = clamp01((f - 1) / 6.0);  // from frame 2: the backdrop alone loads on frame 1
  picture_->y = kPictureMid.y + 56 * (1 - ease);
  double grow = 0.9 + 0.1 * ease + 0.025 * std::sin(std::numbers::pi * t);
  picture_->scaleX = picture_->scaleY = grow;
  veil_->alpha = 1 - easeOut(clamp01((f - 3) / 14.0));
  rays_->visible = f >= 4;
  rayGlow_ = 0.32 * easeOut(clamp01((f - 4) / 18.0));
  rays_->alpha = rayGlow_;
  double ribbonIn = clamp01((f - 10) / 12.0);
  ribbon_->alpha = ribbonIn;
  ribbon_->x = -30 * (1 - ribbonIn);
  for (int i = 0; i < kBurstHearts; ++i) {
    Clip* heart = burst_[std::size_t(i)];
    double flight = (f - kBurstFrom - i % 3) / double(kBurstTo - kBurstFrom - 2);
    heart->visible = flight > 0 && flight < 1;
    if (!heart->visible) continue;
    double angle = std::numbers::pi * (0.15 + 0.7 * i / (kBurstHearts - 1.0));  // fanned out upward
    double reach = 150 + 50 * (i % 3);
    double out = easeOut(flight);
    heart->x = kPictureMid.x - std::cos(angle) * reach * out * 1.7;
    heart->y = 480 - std::sin(angle) * reach * out * 1.5;
    heart->scaleX = heart->scaleY = 0.5 + 0.6 * std::sin(std::numbers::pi * std::min(1.0, flight * 1.4));
    heart->rotation = (i % 2 ? 1 : -1) * 20 * flight;
    heart->alpha = 1 - flight * flight;
  }
  for (Clip* sparkle : sparkles_) sparkle->visible = f >= 16;
}

void SceneMc::idle() {
  // Hearts drift up over the picture the whole time, the rays shimmer, the corners
  // twinkle; once the pages begin the panel rises in, each page fades in, and the hint breathes.
  ++ticks_;
  for (std::size_t i = 0; i < hearts_.size(); ++i) {
    Clip* heart = hearts_[i];
    double period = 90 + double(i % 3) * 20;
    double phase = std::fmod(ticks_ + double(i) * 23, period) / period;
    heart->x = 70 + double((i * 71) % 500) + std::sin(phase * 6.28 + double(i)) * 18;
    heart->y = 600 - phase * 560;
    heart->alpha = std::sin(phase * 3.14159) * 0.85;
    heart->scaleX = heart->scaleY = 0.6 + double(i % 4) * 0.15;
  }
  // The rays shimmer rather than turn: a turned picture this large is costly to draw without
  // a GPU, and a plain see-through copy is not.
  if (currentFrame() >= kFirstPage - 1) rays_->alpha = rayGlow_ * (0.8 + 0.2 * std::cos(ticks_ * 0.08));
  for (std::size_t i = 0; i < sparkles_.size(); ++i) {
    double twinkle = 0.5 + 0.5 * std::sin(ticks_ * 0.12 + double(i) * 1.7);
    sparkles_[i]->scaleX = sparkles_[i]->scaleY = 0.35 + 0.65 * twinkle;
    sparkles_[i]->alpha = 0.25 + 0.75 * twinkle;
  }
  int f = currentFrame();
  if (f >= kFirstPage) {
    if (f != shownPage_) {
      shownPage_ = f;
      pageTick_ = ticks_;
      if (panelTick_ < 0) panelTick_ = ticks_;
    }
    double rise = 1 - easeOut(clamp01((ticks_ - panelTick_) / double(kPanelTicks)));
    panel_->y = 60 * rise;
    panel_->alpha = 1 - rise;
    double fade = clamp01((ticks_ - pageTick_) / 5.0);
    for (Clip* p : pageClips_) {
      p->y = panel_->y + 10 * (1 - fade);
      p->alpha = panel_->alpha * fade;
    }
    double pop = clamp01((ticks_ - pageTick_) / 8.0);
    stamp_->scaleX = stamp_->scaleY = f == kFirstPage + pageCount_ - 1
                                          ? 0.6 + 0.4 * easeOut(pop) + 0.12 * std::sin(std::numbers::pi * pop)
                                          : 1;
  }
  hint_->alpha = 0.4 + 0.6 * std::fabs(std::cos(ticks_ * 0.1));
}

}  // namespace lumi
