#pragma once
// The paged carousel the shop and the album share: pages `level1` .. `level<pMax>` lie `w`
// apart in a row, and the row eases toward page `p` by 1/`textCalm` of the remaining distance
// per frame. Swipes and the arrow bar `st` page it.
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

// The arrow bar and page dots: frame n stands for page n. `leftBtn` goes to the next page,
// `rightBtn` to the previous one; each page shows only the arrows that lead somewhere.
class PageArrowsMc : public Clip {
 public:
  explicit PageArrowsMc(int pages);

  Button* leftBtn = nullptr;
  Button* rightBtn = nullptr;

 protected:
  void onFrame(int frame) override;
};

class PagedCarouselMc : public Clip {
 public:
  // ---- fields
  int pMax = 1;           // number of pages
  int p = 1;              // the page shown, 1..pMax
  double w = 720;         // distance between neighbouring pages, stage units
  double textCalm = 1.8;  // easing divisor
  std::vector<Clip*> pages;  // level1 .. level<pMax>
  PageArrowsMc* st = nullptr;
  Button* backBtn = nullptr;

  // ---- operations
  void fMove();  // snap to page p
  void eMove();  // one easing step
  void nextPage();
  void prevPage();
  void onSwipe(int dir);  // -1 leftward: next page; +1 rightward: previous page
  void leftBtnClick();
  void rightBtnClick();

  bool easing() const { return ease_ != 0; }
  double targetX() const { return -w * (p - 1); }

 protected:
  // `clickSound`: the effect the arrows and the back button play, named by the screen.
  PagedCarouselMc(std::string name, std::string_view clickSound)
      : Clip(std::move(name)), clickSound_(clickSound) {}
  // The row under the pages: the arrow bar `arrows` on the right, `backBtn` on the left.
  void addBottomRow(std::unique_ptr<PageArrowsMc> arrows);
  // Swipes over the whole stage and taps on both arrows.
  void listenForPaging();
  // What the back button does on both screens before each leaves in its own way.
  void backBtnPressed();

 private:
  void stopListeningToArrows();
  void chain();
  void easeOn();
  void easeOff();

  std::string clickSound_;
  Handle ease_ = 0;
  Handle swipe_ = 0;
};

}  // namespace lumi
