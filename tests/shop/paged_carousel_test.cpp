// The paged carousel, seen on the shop's two pages: the easing sequence, one callback however
// often easing is turned on, the ends of the row turning it off, and the arrow bar.
#include <gtest/gtest.h>

#include <cmath>

#include "shop_fixture.hpp"

namespace lumi {
namespace {

using test::ShopVisit;

double remaining(ShopScreenMc& s) { return s.pages()[0]->x - s.targetX(); }

TEST(PagedCarousel, OpensSnappedOnPageOneWithoutEasing) {
  ShopVisit v(0);
  ShopScreenMc& s = v.shop();
  EXPECT_EQ(s.pages()[0]->x, 0);
  EXPECT_EQ(s.pages()[1]->x, 720);
  EXPECT_FALSE(s.easing());
  EXPECT_EQ(s.arrows()->currentFrame(), 1);
  v.g.frames(5);
  EXPECT_EQ(s.pages()[0]->x, 0);
}

TEST(PagedCarousel, EasesOneOverOnePointEightOfTheRestPerFrameWithoutRounding) {
  ShopVisit v(0);
  ShopScreenMc& s = v.shop();
  v.swipe(-1);
  EXPECT_EQ(s.shownPage(), 2);
  EXPECT_EQ(s.pages()[0]->x, 0);  // nothing moves before the next frame
  // Each frame leaves 0.8/1.8 of the distance: 320, 142.2, ... about 1.1 after eight frames.
  for (int n = 1; n <= 8; ++n) {
    v.g.frames(1);
    EXPECT_NEAR(remaining(s), 720 * std::pow(0.8 / 1.8, n), 1e-9) << "frame " << n;
    EXPECT_DOUBLE_EQ(s.pages()[1]->x, s.pages()[0]->x + 720);
    EXPECT_EQ(s.arrows()->currentFrame(), 2);
    if (n == 1) {
      EXPECT_DOUBLE_EQ(remaining(s), 320);
    } else if (n == 2) {
      EXPECT_NEAR(remaining(s), 142.2, 0.05);
    } else if (n == 8) {
      EXPECT_NEAR(remaining(s), 1.1, 0.05);
    }
  }
  v.g.frames(200);
  EXPECT_NEAR(s.pages()[0]->x, -720, 1e-9);
  EXPECT_NEAR(s.pages()[1]->x, 0, 1e-9);
  EXPECT_TRUE(s.easing());  // still running after the row has settled
}

TEST(PagedCarousel, TurningEasingOnTwiceKeepsOneStepPerFrame) {
  ShopVisit v(0);
  ShopScreenMc& s = v.shop();
  v.swipe(-1);
  v.g.frames(1);
  v.swipe(1);  // back to page 1 while easing
  EXPECT_EQ(s.shownPage(), 1);
  double x = s.pages()[0]->x;
  v.g.frames(1);
  EXPECT_NEAR(s.pages()[0]->x, x + (0 - x) / 1.8, 1e-9);
}

TEST(PagedCarousel, AnInputAtAnEndTurnsEasingOffAndStopsTheRowWhereItStands) {
  ShopVisit v(0);
  ShopScreenMc& s = v.shop();
  v.swipe(1);  // already on the first page
  EXPECT_EQ(s.shownPage(), 1);
  EXPECT_FALSE(s.easing());

  v.swipe(-1);
  v.g.frames(2);
  double x = s.pages()[0]->x;
  ASSERT_NEAR(x, -720 + 720 * std::pow(0.8 / 1.8, 2), 1e-9);
  v.swipe(-1);  // past the last page, halfway through the slide
  EXPECT_EQ(s.shownPage(), 2);
  EXPECT_FALSE(s.easing());
  v.g.frames(30);
  EXPECT_EQ(s.pages()[0]->x, x);
  EXPECT_EQ(s.pages()[1]->x, x + 720);

  v.swipe(1);  // easing again, from where it stopped
  v.g.frames(1);
  EXPECT_NEAR(s.pages()[0]->x, x - x / 1.8, 1e-9);
}

TEST(PagedCarousel, EachPageShowsOnlyTheArrowThatLeadsToTheOtherWithAClick) {
  ShopVisit v(0);
  ShopScreenMc& s = v.shop();
  EXPECT_TRUE(s.arrows()->nextButton()->present());
  EXPECT_FALSE(s.arrows()->previousButton()->present());
  ASSERT_TRUE(v.g.tapChild("screen/st/leftBtn"));
  EXPECT_EQ(s.shownPage(), 2);
  EXPECT_EQ(v.effects(), std::vector<std::string>{"ClickSE"});
  EXPECT_TRUE(s.arrows()->nextButton()->isPlaying());  // its "off" animation
  v.g.frames(1);
  EXPECT_FALSE(s.arrows()->nextButton()->present());
  EXPECT_TRUE(s.arrows()->previousButton()->present());
  ASSERT_TRUE(v.g.tapChild("screen/st/rightBtn"));
  EXPECT_EQ(s.shownPage(), 1);
  EXPECT_EQ(v.effects().size(), 2u);
  v.g.frames(1);
  EXPECT_TRUE(s.arrows()->nextButton()->present());
  EXPECT_FALSE(s.arrows()->previousButton()->present());
}

TEST(PagedCarousel, EveryVisitOpensOnPageOneSnapped) {
  ShopVisit v(0);
  v.swipe(-1);
  v.g.frames(40);
  ASSERT_TRUE(v.g.tapChild("screen/backBtn"));
  v.g.frames(2);
  v.enter();
  ShopScreenMc& s = v.shop();
  EXPECT_EQ(s.shownPage(), 1);
  EXPECT_EQ(s.pages()[0]->x, 0);
  EXPECT_FALSE(s.easing());
  EXPECT_EQ(s.arrows()->currentFrame(), 1);
}

}  // namespace
}  // namespace lumi
