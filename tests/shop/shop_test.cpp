// The shop: buying levels with the hearts saved at the moment, cancelling, owned items, the
// not-enough notice, the header, the banner and the way back.
#include <gtest/gtest.h>

#include "app/save_record.hpp"
#include "returning_player.hpp"
#include "shop/heart_counter.hpp"
#include "shop_fixture.hpp"

namespace lumi {
namespace {

using test::ShopVisit;

// Plays the shop through taps and checks the frames of items and windows, the record, the sounds
// and the count of save writes. tapItem moves the page's single window from frame 1 to a confirm
// or notice frame, and tapBuy or tapCancel normally brings it back to 1. An item on frame 2 is for
// sale, on frame 1 it is owned. Page 2 has to be swiped in before its items are tapped, since taps
// land where things are drawn.
TEST(Shop, NewRecordOffersEveryLevelOnPageOneWithAllWindowsClosed) {
  ShopVisit v(0);
  EXPECT_EQ(v.shop().shownPage(), 1);
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(v.item(n).currentFrame(), 2) << "s" << n;
  EXPECT_EQ(v.window(1).currentFrame(), 1);
  EXPECT_EQ(v.window(2).currentFrame(), 1);
  EXPECT_EQ(v.shop().heartCounter()->heartText()->text(), "0");
}

TEST(Shop, TooFewHeartsShowsThePagesNoticeWithBuSEThatClosesOnItsThirtiethFrame) {
  struct Case {
    int level, hearts, page, noticeFrame;
  };
  // Each case is one heart short of its price, such as 1349 against 1350. The notice is frame 6 on
  // page 1, after four confirm frames (2 to 5), and frame 7 on page 2, after five (2 to 6).
  for (Case c : {Case{2, 99, 1, 6}, Case{5, 1349, 1, 6}, Case{6, 1999, 2, 7}, Case{10, 5999, 2, 7}}) {
    ShopVisit v(c.hearts);
    if (c.page == 2) {
      v.swipe(-1);
      v.g.frames(40);
    }
    // Counted after the boot and the swipe, so only a write caused by the refused tap would show.
    int writes = v.saveWrites();
    ASSERT_TRUE(v.tapItem(c.level));
    ShopConfirmMc& w = v.window(c.page);
    EXPECT_EQ(w.currentFrame(), c.noticeFrame) << "level " << c.level;
    EXPECT_EQ(v.effects().back(), "buSE");
    // The notice's first frame shows with the tap, so its 30th comes 29 frames later.
    v.g.frames(28);
    EXPECT_EQ(w.currentFrame(), c.noticeFrame);
    v.g.frames(1);
    EXPECT_EQ(w.currentFrame(), 1);
    EXPECT_EQ(v.heart(), c.hearts);
    EXPECT_FALSE(v.g.record().getBool("chlev" + std::to_string(c.level)));
    EXPECT_EQ(v.saveWrites(), writes);
  }
}

TEST(Shop, ExactPriceBuysTheLevelAndFlushesAtOnce) {
  ShopVisit v(100);
  ASSERT_TRUE(v.tapItem(2));
  EXPECT_EQ(v.window(1).currentFrame(), 2);
  ASSERT_TRUE(v.tapBuy(2));
  EXPECT_EQ(v.effects().back(), "tyaSE");
  EXPECT_EQ(v.window(1).currentFrame(), 1);
  EXPECT_EQ(v.item(2).currentFrame(), 1);
  // Durable before anything else happens: a fresh reader of the stored file sees the purchase.
  SaveRecord disk(*v.g.hp.storage);
  disk.load();
  EXPECT_EQ(disk.getInt("heart"), 0);
  EXPECT_TRUE(disk.getBool("chlev2"));
}

TEST(Shop, EveryItemOpensItsOwnConfirmFrameAndBuysOnlyItsOwnLevel) {
  struct Row {
    int level, page, price, confirmFrame;
  };
  const Row prices[] = {
      {2, 1, 100, 2},  {3, 1, 300, 3},  {4, 1, 450, 4},  {5, 1, 1350, 5},  {6, 2, 2000, 2},
      {7, 2, 3000, 3}, {8, 2, 4000, 4}, {9, 2, 5000, 5}, {10, 2, 6000, 6},
  };
  for (const Row& row : prices) {
    // 6000 is the highest price, so any level can be bought and level 10 leaves exactly 0.
    ShopVisit v(6000);
    if (row.page == 2) {
      v.swipe(-1);
      v.g.frames(40);
    }
    ASSERT_TRUE(v.tapItem(row.level));
    EXPECT_EQ(v.window(row.page).currentFrame(), row.confirmFrame) << "level " << row.level;
    ASSERT_TRUE(v.tapBuy(row.level));
    EXPECT_EQ(v.heart(), 6000 - row.price) << "level " << row.level;
    // All nine flags are read, so a buy button wired to a neighbour's level fails here even if the
    // price were right.
    for (int n = 2; n <= 10; ++n)
      EXPECT_EQ(v.g.record().getBool("chlev" + std::to_string(n)), n == row.level) << "level " << row.level;
  }
}

TEST(Shop, LaterTapsOfAVisitAreJudgedByTheHeartsLeft) {
  {
    // 400 - 300 leaves 100: short of level 4's 450, yet exactly level 2's price, so the same
    // window goes from notice to confirm without being closed.
    ShopVisit v(400);
    ASSERT_TRUE(v.tapItem(3));
    ASSERT_TRUE(v.tapBuy(3));
    EXPECT_EQ(v.heart(), 100);
    ASSERT_TRUE(v.tapItem(4));
    EXPECT_EQ(v.window(1).currentFrame(), 6);  // not enough for level 4
    ASSERT_TRUE(v.tapItem(2));
    EXPECT_EQ(v.window(1).currentFrame(), 2);  // confirm level 2, straight from the notice
  }
  {
    // 350 would have covered level 2, but the 50 left after level 3 does not. Judging by the
    // hearts held on entry would wrongly open the confirm frame.
    ShopVisit v(350);
    ASSERT_TRUE(v.tapItem(3));
    ASSERT_TRUE(v.tapBuy(3));
    EXPECT_EQ(v.heart(), 50);
    ASSERT_TRUE(v.tapItem(2));
    EXPECT_EQ(v.window(1).currentFrame(), 6);
  }
}

TEST(Shop, CancelWritesNothingAndTheItemStaysForSale) {
  ShopVisit v(500);
  int writes = v.saveWrites();
  ASSERT_TRUE(v.tapItem(3));
  ASSERT_TRUE(v.tapCancel(3));
  EXPECT_EQ(v.window(1).currentFrame(), 1);
  EXPECT_EQ(v.effects().size(), 0u);
  EXPECT_EQ(v.saveWrites(), writes);
  EXPECT_EQ(v.heart(), 500);
  // has() rather than getBool(): the key must not have been written at all, not even as false.
  EXPECT_FALSE(v.g.record().has("chlev3"));
  EXPECT_EQ(v.item(3).currentFrame(), 2);
  // The buy button of the closed window is gone with it.
  ASSERT_TRUE(v.tapBuy(3));
  // tapBuy returns true even with the window closed, so the unchanged hearts are the real check
  // that no button received the tap.
  EXPECT_EQ(v.heart(), 500);
  ASSERT_TRUE(v.tapItem(3));
  EXPECT_EQ(v.window(1).currentFrame(), 3);
}

TEST(Shop, OwnedItemsHaveNoButtonOnThisAndLaterVisits) {
  // The extra setup runs on the record before the boot, so level 4 is already owned when the shop
  // is first built.
  ShopVisit v(1000, [](SaveRecord& r) { r.setBool("chlev4", true); });
  EXPECT_EQ(v.item(4).currentFrame(), 1);
  ASSERT_TRUE(v.tapItem(4));
  EXPECT_EQ(v.window(1).currentFrame(), 1);

  ASSERT_TRUE(v.tapItem(2));
  ASSERT_TRUE(v.tapBuy(2));
  ASSERT_TRUE(v.tapItem(2));  // where its button was
  EXPECT_EQ(v.window(1).currentFrame(), 1);

  ASSERT_TRUE(v.g.tapChild("screen/backBtn"));
  v.g.frames(3);
  v.enter();
  // The condition groups as (n == 2 || n == 4) ? 1 : 2. Level 2 is owned through the purchase
  // above and level 4 through the preset.
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(v.item(n).currentFrame(), n == 2 || n == 4 ? 1 : 2) << "s" << n;
  ASSERT_TRUE(v.tapItem(2));
  EXPECT_EQ(v.window(1).currentFrame(), 1);
  // Only level 2 was paid for: 1000 - 100.
  EXPECT_EQ(v.heart(), 900);
}

TEST(Shop, AnOpenConfirmWindowLeftOnOnePageCannotSpendHeartsSpentOnTheOther) {
  // 2050 covers level 2 or level 6 but not both, and each page has its own window, so both can be
  // asking at once.
  ShopVisit v(2050);
  ASSERT_TRUE(v.tapItem(2));  // page 1 asks about level 2 (100)
  ASSERT_EQ(v.window(1).currentFrame(), 2);
  v.swipe(-1);
  v.g.frames(40);
  ASSERT_TRUE(v.tapItem(6));
  ASSERT_TRUE(v.tapBuy(6));  // 2000 spent, 50 left
  ASSERT_EQ(v.heart(), 50);
  v.swipe(1);
  v.g.frames(40);
  ASSERT_EQ(v.window(1).currentFrame(), 2);  // still asking
  int writes = v.saveWrites();
  // The hearts are judged again at the moment of buying, not only when the window opened. With 50
  // left against a price of 100, the buy turns into the notice on frame 6, with no write and no
  // negative balance.
  ASSERT_TRUE(v.tapBuy(2));
  EXPECT_EQ(v.heart(), 50);
  EXPECT_FALSE(v.g.record().getBool("chlev2"));
  EXPECT_EQ(v.saveWrites(), writes);
  EXPECT_EQ(v.window(1).currentFrame(), 6);
  EXPECT_EQ(v.effects().back(), "buSE");
  EXPECT_EQ(v.item(2).currentFrame(), 2);
}

TEST(Shop, AConfirmOpenedFromTheNoticeIsNotClosedByTheNoticesCountdown) {
  ShopVisit v(99);
  ASSERT_TRUE(v.tapItem(2));
  ASSERT_EQ(v.window(1).currentFrame(), 6);
  v.g.frames(10);
  v.g.record().setInt("heart", 150);  // hearts from elsewhere, say a later write
  ASSERT_TRUE(v.tapItem(2));
  ASSERT_EQ(v.window(1).currentFrame(), 2);
  // The notice had 19 ticks to go (29 - 10). A countdown that survived the second tap would close
  // the confirm window well within these 60.
  v.g.frames(60);  // twice the notice's 30 frames
  EXPECT_EQ(v.window(1).currentFrame(), 2);
}

TEST(Shop, HeartCounterShowsThePurchaseWithinOneBeat) {
  ShopVisit v(1234);
  HeartCounterMc& c = *v.shop().heartCounter();
  EXPECT_EQ(c.heartText()->text(), "1234");
  ASSERT_TRUE(v.tapItem(3));
  ASSERT_TRUE(v.tapBuy(3));
  // The counter need not change in the same instant as the purchase. One full loop of its timeline
  // is enough, whichever frame it stood on: 1234 - 300 = 934.
  v.g.frames(HeartCounterMc::kFrames);
  EXPECT_EQ(c.heartText()->text(), "934");
  EXPECT_TRUE(c.isPlaying());
}

TEST(Shop, HeaderSitsFiveUnitsBelowTheTopOfWhatIsVisible) {
  struct Case {
    double w, h, y;
  };
  // 540x960 is narrower than the 640x960 art. At scale 540/640 the window shows 1137.78 units of
  // height, 88.89 of them above the art, so the header stands at -88.89 + 5. The other sizes are
  // as wide as the art or wider in proportion, so their visible top is 0.
  for (Case c :
       {Case{600, 800, 5}, Case{640, 960, 5}, Case{540, 960, -(88.0 + 8.0 / 9 - 5)}, Case{480, 640, 5}}) {
    ShopVisit v(0, {}, c.w, c.h);
    EXPECT_NEAR(v.shop().header()->y, c.y, 1e-9) << c.w << "x" << c.h;
  }
}

TEST(Shop, BannerOpensOnEntryAndBackDisposesItAndReturnsToTheGame) {
  ShopVisit v(0, {}, 540, 960);
  auto& views = v.g.hp.webViews;
  int id = views.newestOpen();
  // An id of 0 means no view is open, and the lines below dereference the view.
  ASSERT_NE(id, 0);
  EXPECT_NE(views.view(id)->url.find("/ad/android/lumipo/ad.html?"), std::string::npos);
  // The visible bottom is at 960 + 88.89, and the banner's top lies 100 units above it. The view
  // itself is 960 high, so the rest of it hangs below the visible area.
  EXPECT_NEAR(views.view(id)->rect.y, 960 + 88.0 + 8.0 / 9 - 100, 1e-9);
  EXPECT_DOUBLE_EQ(views.view(id)->rect.h, 960);
  ASSERT_TRUE(v.g.tapChild("screen/backBtn"));
  EXPECT_TRUE(views.view(id)->disposed);
  EXPECT_EQ(v.effects().back(), "ClickSE");
  EXPECT_EQ(v.g.label(), "game");
}

TEST(Shop, WithoutWebViewsTheShopStillBuysAndLeaves) {
  // ShopVisit boots in its constructor, so the game is set up by hand here to switch web views off
  // before the boot.
  HeadlessGame g;
  g.hp.webViews.isSupported = false;
  g.preset([](SaveRecord& r) {
    test::returningPlayer(r);
    r.setInt("heart", 300);
  });
  g.boot();
  g.root().gotoLabel("shop");
  ASSERT_TRUE(g.tapChild("screen/level1/s3/c1btn"));
  ASSERT_TRUE(g.tapChild("screen/level1/h1w/get3Btn"));
  EXPECT_TRUE(g.record().getBool("chlev3"));
  ASSERT_TRUE(g.tapChild("screen/backBtn"));
  EXPECT_EQ(g.label(), "game");
  EXPECT_TRUE(g.hp.webViews.views().empty());
}

}  // namespace
}  // namespace lumi
