#include "story/scene.hpp"

#include <cmath>
#include <string>

#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"
#include "story/story_art.hpp"
#include "story/story_script.hpp"

namespace lumi {

namespace {

constexpr Rect kFrame{102, 18, 436, 576};  // the picture's mount
constexpr Rect kPicture{110, 26, 420, 560};
constexpr Rect kRibbon{100, 606, 440, 54};
constexpr Rect kPanel{20, 668, 600, 276};
constexpr double kTextSize = 27;
constexpr double kRow = 36;      // one row of text
constexpr double kLineGap = 12;  // between two speakers
constexpr double kFadeIn = 15;   // frames for the picture to fade and slide in

// A line as the panel shows it: speakers beside their name plate, narration across.
std::string wrapLine(const StoryLine& line) {
  return wrapText(line.text, line.who == StoryLine::Speaker::Narration ? 20 : 16);
}

int rowsOf(const std::string& text) {
  int rows = 1;
  for (char c : text) rows += c == '\n';
  return rows;
}

std::string ribbonText(int scene, const std::string& title) {
  std::string head = scene == 5 ? "最終話" : "第" + std::to_string(scene) + "話";
  return title.empty() ? head : head + "　" + title;
}

}  // namespace

SceneMc::SceneMc(std::string name, int b, int sceneNo, int pages)
    : Clip(std::move(name), kFirstPage + pages), b_(b), scene_(sceneNo), pages_(pages) {
  const Boyfriend& him = boyfriend(b_);
  story::addBackdrop(*this, "story/scene_bg" + std::to_string(scene_), palette::cream);

  picture_ = story::addPiece(*this, "picture", Look::fill(kFrame, palette::white, 24));
  picture_->mutableLook().outline = him.accent;
  story::addPiece(*picture_, "art", Look::picture(story::scenePicture(b_, scene_), kPicture));

  for (int i = 0; i < 8; ++i)
    hearts_.push_back(
        story::addPiece(*this, "heart" + std::to_string(i), Look::centred("story/heart", 40, 36)));

  title_ = story::addPiece(*this, "ribbon", Look::fill(kRibbon, him.accent, kRibbon.h / 2));
  title_->mutableLook().outline = palette::outline;
  story::addPiece(
      *title_, "titleText",
      Look::label(ribbonText(scene_, storyScene(b_, scene_).title), kRibbon, 28, story::inkOn(him.accent)));

  panel_ = story::addPiece(*this, "panel", Look::fill(kPanel, rgb(0xffffff, 235), 28));
  panel_->mutableLook().outline = him.accent;
  panel_->showOnFrames(kFirstPage, lastFrame());
  for (int i = 0; i < pages_; ++i) addPage(i);

  // The last page crowns the scene: the next stage, or his happy ending.
  std::string crown = scene_ == 5 ? "HAPPY END ♥" : "ステージ" + std::to_string(scene_ + 1) + "へ！";
  Clip* stamp = story::addPiece(*this, "stamp", Look::fill({-108, -30, 216, 60}, palette::rose, 30));
  stamp->mutableLook().outline = palette::white;
  stamp->x = 492;
  stamp->y = 556;
  stamp->rotation = -6;
  story::addPiece(*stamp, "stampText", Look::label(crown, {-108, -30, 216, 60}, 28, palette::white));
  stamp->showOnFrame(kFirstPage + pages_ - 1);

  hint_ = story::addPiece(*this, "hint",
                          Look::label("▼", {560, 900, 44, 36}, 26, story::deepen(him.accent, 0.3)));
  hint_->showOnFrames(kFirstPage, lastFrame());
  addEnterFrame([this] { idle(); });
}

double SceneMc::pageHeight(const StoryPage& page) {
  double h = 0;
  for (const StoryLine& line : page.lines) h += (h > 0 ? kLineGap : 0) + rowsOf(wrapLine(line)) * kRow;
  return h;
}

void SceneMc::addPage(int index) {
  const Boyfriend& him = boyfriend(b_);
  auto page = std::make_unique<Clip>("page" + std::to_string(index + 1));
  page->setHitShape(HitShape::nothing());
  page->showOnFrame(kFirstPage + index);
  const auto& pages = storyScene(b_, scene_).pages;
  double y = kPanel.y + 18;
  if (std::size_t(index) < pages.size()) {
    int n = 0;
    for (const StoryLine& line : pages[std::size_t(index)].lines) {
      std::string id = std::to_string(++n);
      bool narration = line.who == StoryLine::Speaker::Narration;
      std::string text = wrapLine(line);
      double h = rowsOf(text) * kRow;
      if (line.who == StoryLine::Speaker::Him) {
        story::addNamePlate(*page, "who" + id, b_, {36, y + 2, 116, 36}, 22);
      } else if (line.who == StoryLine::Speaker::Her) {
        Clip* plate =
            story::addPiece(*page, "who" + id, Look::fill({36, y + 2, 116, 36}, palette::blush, 18));
        plate->mutableLook().outline = palette::rose;
        story::addPiece(*plate, "nameText",
                        Look::label("わたし", {36, y + 2, 116, 36}, 22, palette::deepRose));
      }
      Rect box = narration ? Rect{44, y, 552, h} : Rect{164, y, 436, h};  // h: the rows below y
      Color ink = narration                             ? story::deepen(palette::box, 0.35)
                  : line.who == StoryLine::Speaker::Him ? story::deepen(him.accent, 0.55)
                                                        : palette::ink;
      story::addTextBlock(*page, "line" + id, text, {box.x, y, box.w, kRow}, kRow, kTextSize, ink,
                          Look::Align::Left);
      y += h + kLineGap;
    }
  }
  story::addPiece(*page, "pageText",
                  Look::label(std::to_string(index + 1) + " / " + std::to_string(pages_), {36, 906, 120, 30},
                              20, story::deepen(him.accent, 0.3), Look::Align::Left));
  addChild(std::move(page));
}

void SceneMc::onFrame(int frame) {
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
  // His picture fades in and rises into place; the title follows a moment later.
  double t = std::min(1.0, f / kFadeIn);
  double ease = 1 - (1 - t) * (1 - t);
  picture_->alpha = t;
  picture_->y = 48 * (1 - ease);
  double tt = std::clamp((f - 10) / 12.0, 0.0, 1.0);
  title_->alpha = tt;
  title_->x = -30 * (1 - tt);
}

void SceneMc::idle() {
  // Hearts drift up over the picture the whole time; the page hint breathes while it waits.
  ++ticks_;
  for (std::size_t i = 0; i < hearts_.size(); ++i) {
    Clip* h = hearts_[i];
    double period = 90 + double(i % 3) * 20;
    double phase = std::fmod(ticks_ + double(i) * 23, period) / period;
    h->x = 70 + double((i * 71) % 500) + std::sin(phase * 6.28 + double(i)) * 18;
    h->y = 600 - phase * 560;
    h->alpha = std::sin(phase * 3.14159) * 0.85;
    h->scaleX = h->scaleY = 0.6 + double(i % 4) * 0.15;
  }
  hint_->alpha = 0.4 + 0.6 * std::fabs(std::cos(ticks_ * 0.1));
}

}  // namespace lumi
