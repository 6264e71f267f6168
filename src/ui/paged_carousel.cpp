/*
 * Slides a row of pages sideways by placing the first page and chaining the others behind it.
 * Swipes and arrow taps both end in nextPage or previousPage, which change the shown page and
 * start a per-frame step that eases the row toward it. The arrows and dots follow the same page
 * number. addBottomRow must run before listenForPaging, which uses the arrows unchecked.
 */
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
    // Centres the dots on x = 0: five pages run from -60 to 60, four from -45 to 45.
    double dx = (i - (pages + 1) / 2.0) * kDotPitch;
    auto off = std::make_unique<Clip>("dot" + std::to_string(i));
    off->setLook(Look::oval({dx - 8, -8, 16, 16}, rgb(0xf2a7bf)));
    off->setHitShape(HitShape::nothing());
    addChild(std::move(off));
    auto on = std::make_unique<Clip>("dotOn" + std::to_string(i));
    on->setLook(Look::oval({dx - 11, -11, 22, 22}, palette::rose));
    on->setHitShape(HitShape::nothing());
    // Frame i stands for page i, so going to a frame lights its dot over the pale one.
    on->showOnFrame(i);
    addChild(std::move(on));
  }
  // The next-page arrow sits on the right and points right: the row moves left under it.
  next_ = add<Button>("leftBtn", Look::centred("shop/arrow_next", 96, 88));
  next_->x = kArrowSpread;
  previous_ = add<Button>("rightBtn", Look::centred("shop/arrow_prev", 96, 88));
  previous_->x = -kArrowSpread;
  stop();
}

void PageArrowsMc::onFrame(int frame) {
  stop();
  // With a single page both arrows stay hidden.
  next_->visible = frame < totalFrames();
  previous_->visible = frame > 1;
}

void PagedCarouselMc::chain() {
  // Each x builds on the page before it, so page 0 must be placed first.
  for (std::size_t i = 1; i < pages_.size(); ++i) pages_[i]->x = pages_[i - 1]->x + kPagePitch;
}

void PagedCarouselMc::openOn(int pageCount, int page) {
  pageCount_ = pageCount;
  shown_ = page;
  snap();
}

void PagedCarouselMc::snap() {
  if (pages_.empty()) return;
  pages_[0]->x = targetX();
  chain();
  // The arrows may not exist yet when a page is opened; the row is placed all the same.
  if (arrows_) arrows_->gotoAndStop(shown_);
}

void PagedCarouselMc::easeStep() {
  if (pages_.empty()) return;
  Clip& first = *pages_[0];
  // Moves a fixed share of the distance left, so the steps shrink as the row nears its target.
  first.x = first.x + (targetX() - first.x) / kEaseDivisor;
  chain();
  if (arrows_) arrows_->gotoAndStop(shown_);
}

void PagedCarouselMc::easeOn() {
  // One callback is enough: it reads the target afresh each frame, so a further page turn just
  // redirects it.
  if (ease_) return;
  ease_ = addEnterFrame([this] { easeStep(); });
}

void PagedCarouselMc::easeOff() { removeEnterFrame(ease_); }

void PagedCarouselMc::nextPage() {
  if (shown_ < pageCount_) {
    easeOn();
    shown_ = shown_ + 1;
  } else {
    easeOff();
  }
}

void PagedCarouselMc::previousPage() {
  if (shown_ > 1) {
    easeOn();
    shown_ = shown_ - 1;
  } else {
    easeOff();
  }
}

void PagedCarouselMc::onSwipe(int dir) {
  if (dir == -1)
    nextPage();
  else if (dir == 1)
    previousPage();
}

void PagedCarouselMc::onNextTapped() {
  arrows_->nextButton()->playOff();
  stage()->audio().playEffect(clickSound_);
  nextPage();
}

void PagedCarouselMc::onPreviousTapped() {
  arrows_->previousButton()->playOff();
  stage()->audio().playEffect(clickSound_);
  previousPage();
}

void PagedCarouselMc::listenForPaging() {
  // The swipe listener is added once, while the arrows' taps are set on every call, since
  // stopListeningToArrows clears them.
  if (!swipe_) swipe_ = stage()->addSwipeListener(this, [this](int dir) { onSwipe(dir); });
  arrows_->nextButton()->onTap([this] { onNextTapped(); });
  arrows_->previousButton()->onTap([this] { onPreviousTapped(); });
}

void PagedCarouselMc::stopListeningToArrows() {
  arrows_->nextButton()->clearTap();
  arrows_->previousButton()->clearTap();
}

void PagedCarouselMc::addBottomRow(std::unique_ptr<PageArrowsMc> arrows) {
  // The child list takes ownership; arrows_ only points at the clip.
  arrows_ = static_cast<PageArrowsMc*>(addChild(std::move(arrows)));
  arrows_->x = 430;
  arrows_->y = kBottomRowY;
  back_ = add<Button>("backBtn", Look::picture("ui/button_cream", {-100, -44, 200, 88}));
  back_->caption("もどる", 34, palette::deepRose);
  back_->x = 120;
  back_->y = kBottomRowY;
}

void PagedCarouselMc::backButtonPressed() {
  back_->playOff();
  stage()->audio().playEffect(clickSound_);
  // Clears the taps of this button and both arrows, so the press can't repeat; the swipe listener
  // stays.
  back_->clearTap();
  stopListeningToArrows();
}

}  // namespace lumi
