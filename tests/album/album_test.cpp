// The album: the page it opens on, name plates and thumbnails by the saved keys, the viewer
// that closes on the next release, and a fresh start on every visit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "album/album_name_plate.hpp"
#include "album/album_page.hpp"
#include "album/album_screen.hpp"
#include "album/album_thumb.hpp"
#include "album/album_viewer.hpp"
#include "app/app_root.hpp"
#include "driver/headless_game.hpp"
#include "returning_player.hpp"
#include "stage/button.hpp"

namespace lumi {
namespace {

struct AlbumVisit {
  HeadlessGame g;

  explicit AlbumVisit(int kare, const std::function<void(SaveRecord&)>& more = {}) {
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r, {.kare = kare});
      if (more) more(r);
    });
    g.boot();
    enter();
  }
  void enter() { g.root().gotoLabel("album"); }
  AlbumScreenMc& album() { return *dynamic_cast<AlbumScreenMc*>(g.root().screen()); }
  AlbumThumbMc& thumb(int b, int s) {
    return *dynamic_cast<AlbumThumbMc*>(album().page(b)->child("p" + std::to_string(s)));
  }
  int viewer(int b) { return album().page(b)->child("as" + std::to_string(b))->currentFrame(); }
  bool tapThumb(int b, int s) {
    return g.tapChild("screen/level" + std::to_string(b) + "/p" + std::to_string(s) + "/c" +
                      std::to_string(s) + "btn");
  }
  void swipe(int dir) {
    g.stage().pointerDown({320, 480});
    g.hp.clock.advance(100);
    g.stage().pointerUp({320 + dir * 200.0, 480});
  }
};

std::string key(int b, int s) { return "k" + std::to_string(b) + "l" + std::to_string(s); }

TEST(Album, OpensOnTheCurrentBoyfriendsPageAtOnceWithTheArrowsThatLeadSomewhere) {
  for (int kare = 1; kare <= 5; ++kare) {
    AlbumVisit v(kare);
    AlbumScreenMc& a = v.album();
    EXPECT_EQ(a.shownPage(), kare);
    EXPECT_FALSE(a.easing());
    EXPECT_EQ(a.page(kare)->x, 0) << "kare " << kare;
    for (int b = 1; b <= 5; ++b) EXPECT_EQ(a.page(b)->x, 720.0 * (b - kare));
    EXPECT_EQ(a.arrows()->currentFrame(), kare);
    EXPECT_EQ(a.arrows()->nextButton()->present(), kare < 5) << "kare " << kare;
    EXPECT_EQ(a.arrows()->previousButton()->present(), kare > 1) << "kare " << kare;
    v.g.frames(3);
    EXPECT_EQ(a.page(kare)->x, 0);
  }
}

TEST(Album, NamePlatesShowTheCurrentBoyfriendThenThoseMetThenStrangers) {
  struct Case {
    int kare;
    const char* metKeys;  // boyfriends whose k<b>l1 is set
    int plates[5];
  };
  const Case cases[] = {
      {3, "", {1, 1, 2, 1, 1}},  // current before his stage-1 key is set
      {3, "135", {3, 1, 2, 1, 3}},
      {2, "12345", {3, 2, 3, 3, 3}},  // met before, drawn again: current wins
  };
  for (const Case& c : cases) {
    AlbumVisit v(c.kare, [&](SaveRecord& r) {
      for (const char* m = c.metKeys; *m; ++m) r.setBool(key(*m - '0', 1), true);
    });
    for (int b = 1; b <= 5; ++b)
      EXPECT_EQ(v.album().page(b)->namePlate()->currentFrame(), c.plates[b - 1])
          << "kare " << c.kare << " page " << b;
  }
}

TEST(Album, EachThumbnailIsUnlockedByItsOwnKeyOnly) {
  // After boyfriend 4's stage-2 scene, one old ending of boyfriend 1, and a lone stage-3 key.
  const char* keys[] = {"k4l1", "k4l2", "k1l1", "k1l2", "k1l3", "k1l4", "k1l5", "k2l3"};
  AlbumVisit v(4, [&](SaveRecord& r) {
    for (const char* k : keys) r.setBool(k, true);
    r.setBool("k5l1", false);  // written false reads as locked too
  });
  for (int b = 1; b <= 5; ++b)
    for (int s = 1; s <= 5; ++s) {
      bool on = false;
      for (const char* k : keys) on = on || key(b, s) == k;
      EXPECT_EQ(v.thumb(b, s).currentFrame(), on ? 2 : 1) << key(b, s);
      EXPECT_EQ(v.thumb(b, s).openButton()->present(), on) << key(b, s);
    }
}

TEST(Album, AThumbnailOpensItsOwnPagesViewerSilentlyAndTheNextReleaseClosesIt) {
  AlbumVisit v(2, [](SaveRecord& r) {
    for (int s = 1; s <= 5; ++s) r.setBool(key(2, s), true);
  });
  for (int s = 1; s <= 5; ++s) {
    ASSERT_TRUE(v.tapThumb(2, s));
    EXPECT_EQ(v.viewer(2), s + 1) << "stage " << s;  // the opening tap's own release did not close it
    v.g.frames(5);
    EXPECT_EQ(v.viewer(2), s + 1);
    v.g.stage().pointerDown({320, 380});  // on the picture itself
    EXPECT_EQ(v.viewer(2), s + 1);        // a press is not a release
    v.g.stage().pointerUp({320, 380});
    EXPECT_EQ(v.viewer(2), 1);
  }
  for (int b : {1, 3, 4, 5}) EXPECT_EQ(v.viewer(b), 1);
  EXPECT_TRUE(v.g.hp.audio.effects.empty());
}

TEST(Album, TheViewerClosesOnAReleaseAnywhereOnlyOnce) {
  AlbumVisit v(1, [](SaveRecord& r) { r.setBool("k1l1", true); });
  ASSERT_TRUE(v.tapThumb(1, 1));
  v.g.tap({900, 100});  // beside the page, on the next page's area
  EXPECT_EQ(v.viewer(1), 1);
  // A second release after closing changes nothing; the thumbnail opens it again.
  v.g.tap({10, 10});
  EXPECT_EQ(v.viewer(1), 1);
  ASSERT_TRUE(v.tapThumb(1, 1));
  EXPECT_EQ(v.viewer(1), 2);
  v.swipe(-1);  // the release of a swipe closes it as well, and the row pages on
  EXPECT_EQ(v.viewer(1), 1);
  EXPECT_EQ(v.album().shownPage(), 2);
}

TEST(Album, ALockedThumbnailDoesNothing) {
  AlbumVisit v(3);
  ASSERT_TRUE(v.tapThumb(3, 2));
  EXPECT_EQ(v.viewer(3), 1);
  v.g.tapChild("screen/level3/p2");
  EXPECT_EQ(v.viewer(3), 1);
}

TEST(Album, LeavingAndComingBackOpensOnKareWithEveryViewerClosed) {
  AlbumVisit v(3, [](SaveRecord& r) { r.setBool("k4l1", true); });
  v.swipe(-1);
  v.g.frames(40);
  ASSERT_EQ(v.album().shownPage(), 4);
  ASSERT_TRUE(v.tapThumb(4, 1));
  ASSERT_EQ(v.viewer(4), 2);
  int writes = v.g.hp.memory()->writes;
  ASSERT_TRUE(v.g.tapChild("screen/backBtn"));  // its release also closes the viewer, harmlessly
  EXPECT_EQ(v.g.label(), "game");
  EXPECT_EQ(v.g.hp.audio.effects.back(), "ClickSE");
  EXPECT_EQ(v.g.hp.memory()->writes, writes);  // the album writes nothing
  v.g.frames(2);
  v.enter();
  AlbumScreenMc& a = v.album();
  EXPECT_EQ(a.shownPage(), 3);
  EXPECT_EQ(a.page(3)->x, 0);
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(v.viewer(b), 1);
}

TEST(Album, BannerLivesAsLongAsTheVisit) {
  AlbumVisit v(1);
  auto& views = v.g.hp.webViews;
  int id = views.newestOpen();
  ASSERT_NE(id, 0);
  EXPECT_NE(views.view(id)->url.find("/ad/android/lumipo/ad.html?"), std::string::npos);
  ASSERT_TRUE(v.g.tapChild("screen/backBtn"));
  EXPECT_TRUE(views.view(id)->disposed);
  EXPECT_EQ(views.newestOpen() == id, false);
}

TEST(Album, PagesThroughAllFiveAndStopsAtTheEnds) {
  AlbumVisit v(4);
  AlbumScreenMc& a = v.album();
  v.swipe(-1);
  v.g.frames(60);
  EXPECT_EQ(a.shownPage(), 5);
  EXPECT_NEAR(a.page(5)->x, 0, 1e-9);
  EXPECT_TRUE(a.arrows()->previousButton()->present());
  EXPECT_FALSE(a.arrows()->nextButton()->present());
  v.swipe(-1);
  EXPECT_EQ(a.shownPage(), 5);
  EXPECT_FALSE(a.easing());
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(v.g.tapChild("screen/st/rightBtn"));
  EXPECT_EQ(a.shownPage(), 1);
  v.g.frames(60);
  EXPECT_NEAR(a.page(1)->x, 0, 1e-9);
  EXPECT_TRUE(a.arrows()->nextButton()->present());
  EXPECT_FALSE(a.arrows()->previousButton()->present());
}

}  // namespace
}  // namespace lumi
