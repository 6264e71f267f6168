// The player is told when the progress is not on the disk: a notice over every screen while the
// last save failed, gone at the first that succeeds; quitting from the exit dialog tries again.
#include <gtest/gtest.h>

#include "app/app_root.hpp"
#include "driver/headless_game.hpp"
#include "returning_player.hpp"

namespace lumi {
namespace {

struct Saving {
  HeadlessGame g;
  Saving() {
    int now = int(g.hp.clock.wallMs() / 1000);
    g.preset([&](SaveRecord& r) { test::returningPlayer(r, {.pausedAt = now, .openingAdWindow = false}); });
    g.boot();
    g.frames(2);
  }
  MemoryStorage& disk() { return *g.hp.memory(); }
  Clip* notice() { return g.root().child("saveNotice"); }
  bool shown() { return notice() && notice()->present(); }
  bool onTop() {
    return g.root().numChildren() > 0 && g.root().childAt(g.root().numChildren() - 1) == notice();
  }
};

TEST(SaveNotice, ShowsOverEveryScreenWhileSavingFailsAndGoesAtTheFirstSave) {
  Saving s;
  ASSERT_EQ(s.g.label(), "game");
  EXPECT_FALSE(s.shown());
  s.disk().failWrites = true;
  s.g.tapChild("screen/albumBtn");  // leaving saves
  s.g.frames(2);
  ASSERT_EQ(s.g.label(), "album");
  EXPECT_TRUE(s.shown());
  EXPECT_TRUE(s.onTop()) << "above the screen and its windows";
  EXPECT_NE(s.notice()->child("text")->text().find("保存できていません"), std::string::npos);
  s.g.back();  // the exit dialog opens under it
  s.g.frames(1);
  ASSERT_EQ(s.g.root().exitDialog()->currentFrame(), 2);
  EXPECT_TRUE(s.onTop());
  EXPECT_TRUE(s.shown());

  s.disk().failWrites = false;
  s.g.record().setInt("heart", 1);
  s.g.record().flush();
  s.g.frames(1);
  EXPECT_FALSE(s.shown());
}

TEST(SaveNotice, QuittingFromTheExitDialogTriesTheSaveOnceMore) {
  Saving s;
  s.disk().failWrites = true;
  s.g.tapChild("screen/albumBtn");
  s.g.frames(2);
  ASSERT_EQ(s.g.label(), "album");  // no screen here saves on its own
  int writes = s.disk().writes;
  s.disk().failWrites = false;  // room again
  s.g.back();
  s.g.frames(1);
  ASSERT_TRUE(s.g.tapChild("end/end_btn1"));
  EXPECT_TRUE(s.g.hp.system.quitRequested);
  EXPECT_EQ(s.disk().writes, writes + 1);
  SaveRecord stored(s.disk());
  stored.load();
  EXPECT_EQ(stored.toJson(), s.g.record().toJson());
}

// The notice keeps to the top edge of the screen the player sees, clear of the game screen's
// HUD and its link on every screen shape.
TEST(SaveNotice, LeavesTheHudAndTheLinkReadableOnEveryScreenShape) {
  for (auto [w, h] : {std::pair{600, 800}, {640, 960}, {540, 960}, {390, 844}}) {
    Saving s;
    s.g.hp.screen.width = s.g.hp.screen.resolutionX = w;
    s.g.hp.screen.height = s.g.hp.screen.resolutionY = h;
    s.g.tapChild("screen/albumBtn");
    s.g.frames(2);
    s.g.tapChild("screen/backBtn");  // a game screen laid out for this shape
    s.g.frames(2);
    ASSERT_EQ(s.g.label(), "game") << w << "x" << h;
    s.disk().failWrites = true;
    s.g.record().setInt("heart", 1);
    s.g.record().flush();
    s.g.frames(1);
    ASSERT_TRUE(s.shown()) << w << "x" << h;
    Rect notice = s.notice()->stageBounds();
    for (const char* other : {"bar1", "link_btn1"})
      EXPECT_FALSE(notice.intersects(s.g.root().screen()->child(other)->stageBounds()))
          << w << "x" << h << ": " << other;
    // On the screen, not above it: a tall screen shows more than the stage above its top.
    double visibleTop = h * 640.0 / w > 960 ? -(h * 640.0 / w - 960) / 2 : 0;
    EXPECT_GE(notice.y, visibleTop) << w << "x" << h;
    EXPECT_LE(notice.y, visibleTop + 20) << w << "x" << h;
  }
}

// Where the stored record cannot be read and the game runs all the same (the browser), the
// notice says that nothing is saved.
TEST(SaveNotice, ARecordThatCannotBeReadShowsThatNothingIsSaved) {
  struct Locked : MemoryStorage {
    Read read(std::string&) override { return Read::Failed; }
  };
  HeadlessGame g({}, std::make_unique<Locked>());
  g.boot();
  g.frames(2);
  Clip* notice = g.root().child("saveNotice");
  ASSERT_TRUE(notice && notice->present());
  EXPECT_NE(notice->child("text")->text().find("保存されません"), std::string::npos);
  EXPECT_EQ(g.hp.memory()->writes, 0);
}

}  // namespace
}  // namespace lumi
