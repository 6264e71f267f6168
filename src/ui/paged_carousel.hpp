#pragma once
// The paged carousel the shop and the album share: pages `level1` .. `level<n>` lie
// kPagePitch apart in a row, and the row eases toward the shown page by 1/kEaseDivisor of the
// remaining distance per frame. Swipes and the arrow bar `st` page it.
//
// Easing is one per-frame callback per screen. Once on, it keeps running after the row has
// settled; only an input at an end of the row turns it off, and that stops the row where it
// stands, even halfway between two pages.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage/clip.hpp"

namespace lumi {

class Button;

// The arrow bar and page dots: frame n stands for page n. The next-page arrow `leftBtn` and
// the previous-page arrow `rightBtn`; each page shows only the arrows that lead somewhere.
class PageArrowsMc : public Clip {
 public:
  explicit PageArrowsMc(int pages);

  Button* nextButton() const { return next_; }
  Button* previousButton() const { return previous_; }

 protected:
  void onFrame(int frame) override;

 private:
  Button* next_ = nullptr;
  Button* previous_ = nullptr;
};

class PagedCarouselMc : public Clip {
 public:
  static constexpr double kPagePitch = 720;  // distance between neighbouring pages, stage units
  static constexpr double kEaseDivisor = 1.8;

  int shownPage() const { return shown_; }  // 1..the number of pages
  const std::vector<Clip*>& pages() const { return pages_; }
  PageArrowsMc* arrows() const { return arrows_; }  // `st`
  bool easing() const { return ease_ != 0; }
  double targetX() const { return -kPagePitch * (shown_ - 1); }

 protected:
  // `clickSound`: the effect the arrows and the back button play, named by the screen.
  PagedCarouselMc(std::string name, std::string_view clickSound)
      : Clip(std::move(name)), clickSound_(clickSound) {}
  void addPage(Clip* page) { pages_.push_back(page); }
  // The row under the pages: the arrow bar `arrows` on the right, the back button on the left.
  void addBottomRow(std::unique_ptr<PageArrowsMc> arrows);
  Button* backButton() const { return back_; }  // `backBtn`
  // Shows page `page` of `pageCount` at once, without a slide.
  void openOn(int pageCount, int page);
  // Swipes over the whole stage and taps on both arrows.
  void listenForPaging();
  // What the back button does on both screens before each leaves in its own way.
  void backButtonPressed();

 private:
  void snap();
  void easeStep();
  void chain();
  void nextPage();
  void previousPage();
  void onSwipe(int dir);  // -1 leftward: next page; +1 rightward: previous page
  void onNextTapped();
  void onPreviousTapped();
  void stopListeningToArrows();
  void easeOn();
  void easeOff();

  int pageCount_ = 1;
  int shown_ = 1;
  std::vector<Clip*> pages_;  // level1 .. level<pageCount_>
  PageArrowsMc* arrows_ = nullptr;
  Button* back_ = nullptr;
  std::string clickSound_;
  Handle ease_ = 0;
  Handle swipe_ = 0;
};

}  // namespace lumi
