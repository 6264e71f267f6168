#include "ui/paged_carousel.hpp"

#include "art/palette.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {
constexpr double kArrowSpread = 150;  // arrows either side of the dots
constexpr double kDotPitch = 30;
constexpr double kBottomRowY = 790;
}  // namespace

PageArrowsMc::PageArrowsMc(int pages) : Clip("st", pages) {
  for (int i = 1; i <= pages; ++i) {
    double dx = (i - (pages + 1) / 2.0) * kDotPitch;
    auto off = std::make_unique<Clip>("dot" + std::to_string(i));
    off->setLook(Look::oval({dx - 8, -8, 16, 16}, rgb(0xf2a7bf)));
    off->setHitShape(HitShape::nothing());
    addChild(std::move(off));
    auto on = std::make_unique<Clip>("dotOn" + std::to_string(i));
    on->setLook(Look::oval({dx - 11, -11, 22, 22}, palette::rose));
    on->setHitShape(HitShape::nothing());
    on->showOnFrame(i);
    addChild(std::move(on));
  }
  // The next-page arrow sits on the right and points right: the row moves left under it.
  leftBtn = add<Button>("leftBtn", Look::centred("shop/arrow_next", 96, 88));
  leftBtn->x = kArrowSpread;
  rightBtn = add<Button>("rightBtn", Look::centred("shop/arrow_prev", 96, 88));
  rightBtn->x = -kArrowSpread;
  stop();
}

void PageArrowsMc::onFrame(int frame) {
  stop();
  leftBtn->visible = frame < totalFrames();
  rightBtn->visible = frame > 1;
}

void PagedCarouselMc::chain() {
  for (std::size_t i = 1; i < pages.size(); ++i) pages[i]->x = pages[i - 1]->x + w;
}

void PagedCarouselMc::fMove() {
  if (pages.empty()) return;
  pages[0]->x = targetX();
  chain();
  if (st) st->gotoAndStop(p);
}

void PagedCarouselMc::eMove() {
  if (pages.empty()) return;
  Clip& first = *pages[0];
  first.x = first.x + (targetX() - first.x) / textCalm;
  chain();
  if (st) st->gotoAndStop(p);
}

void PagedCarouselMc::easeOn() {
  if (ease_) return;
  ease_ = addEnterFrame([this] { eMove(); });
}

void PagedCarouselMc::easeOff() { removeEnterFrame(ease_); }

void PagedCarouselMc::nextPage() {
  if (p < pMax) {
    easeOn();
    p = p + 1;
  } else {
    easeOff();
  }
}

void PagedCarouselMc::prevPage() {
  if (p > 1) {
    easeOn();
    p = p - 1;
  } else {
    easeOff();
  }
}

void PagedCarouselMc::onSwipe(int dir) {
  if (dir == -1) nextPage();
  else if (dir == 1) prevPage();
}

void PagedCarouselMc::leftBtnClick() {
  st->leftBtn->playOff();
  stage()->audio().playEffect(clickSound_);
  nextPage();
}

void PagedCarouselMc::rightBtnClick() {
  st->rightBtn->playOff();
  stage()->audio().playEffect(clickSound_);
  prevPage();
}

void PagedCarouselMc::listenForPaging() {
  if (!swipe_) swipe_ = stage()->addSwipeListener(this, [this](int dir) { onSwipe(dir); });
  st->leftBtn->onTap([this] { leftBtnClick(); });
  st->rightBtn->onTap([this] { rightBtnClick(); });
}

void PagedCarouselMc::stopListeningToArrows() {
  st->leftBtn->clearTap();
  st->rightBtn->clearTap();
}

void PagedCarouselMc::addBottomRow(std::unique_ptr<PageArrowsMc> arrows) {
  st = static_cast<PageArrowsMc*>(addChild(std::move(arrows)));
  st->x = 430;
  st->y = kBottomRowY;
  backBtn = add<Button>("backBtn", Look::picture("ui/button_cream", {-100, -44, 200, 88}));
  backBtn->caption("もどる", 34, palette::deepRose);
  backBtn->x = 120;
  backBtn->y = kBottomRowY;
}

void PagedCarouselMc::backBtnPressed() {
  backBtn->playOff();
  stage()->audio().playEffect(clickSound_);
  backBtn->clearTap();
  stopListeningToArrows();
}

}  // namespace lumi
