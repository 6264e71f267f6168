// Damaged or hostile save files: whatever the file holds, the game boots and plays on it; a
// file it cannot read is kept aside, never deleted; a value that would crash, index out of
// range or hang is held in range where it is used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "app/app_root.hpp"
#include "game/game_screen.hpp"
#include "monkey.hpp"
#include "platform/save_file.hpp"
#include "returning_player.hpp"
#include "story/scene_screen.hpp"
#include "ui/paged_carousel.hpp"

namespace lumi::soak {
namespace {

namespace fs = std::filesystem;

// Boots on exactly these bytes and plays at random for a while.
struct Played {
  bool ok;
  std::string failure;
  std::vector<std::string> keptAside;
};

Played bootAndPlay(const std::string& bytes, std::uint64_t seed, long frames = 3000) {
  HeadlessGame g;
  g.hp.memory()->exists = true;
  g.hp.memory()->content = bytes;
  Monkey m(g, seed, Start::Hostile);
  bool ok = m.run(frames);
  return {ok, m.failure(), g.hp.memory()->keptAside};
}

std::string deep(int depth, const char* open, const char* close, const std::string& inner = "1") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

TEST(HostileRecord, FilesThatAreNoRecordAreKeptAsideAndTheGameStartsAfresh) {
  const std::pair<const char*, std::string> files[] = {
      {"empty", ""},
      {"truncated", R"({"ft":true,"kare":3,"le)"},
      {"invalid UTF-8", "{\"ft\":true,\"k\xff\xfe\":1}"},
      {"a lone surrogate", R"({"ft":true,"k":"\ud800"})"},
      {"not an object", "[1,2,3]"},
      {"nested a hundred thousand deep", deep(100000, "[", "]")},
      {"NaN, which JSON has not", R"({"ft":true,"bsc":NaN})"},
      {"a number beyond any real", R"({"ft":true,"kare":2,"heart":1e999})"},
      {"binary", std::string("\0\x01\x02\x03{}", 6)},
  };
  std::uint64_t seed = 11;
  for (auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    Played p = bootAndPlay(bytes, ++seed);
    EXPECT_TRUE(p.ok) << p.failure;
    ASSERT_EQ(p.keptAside.size(), 1u);
    EXPECT_EQ(p.keptAside[0], bytes) << "kept whole";
  }
}

TEST(HostileRecord, StrangeValuesBootAndPlay) {
  auto all = [](const std::string& value) {
    std::string s = R"({"ft":true,"oldtime":1699999000)";
    for (const char* k : {"kare", "lev", "expp", "exppp", "heart", "fura", "cp", "num", "count", "challenge",
                          "coldt", "endcnt", "clev1", "clev2", "clev10", "bsc", "ct"})
      s += std::string(",\"") + k + "\":" + value;
    return s + "}";
  };
  const std::pair<const char*, std::string> files[] = {
      {"kare 7", R"({"ft":true,"kare":7,"lev":1,"expp":25,"oldtime":1699999000})"},
      {"kare -1", R"({"ft":true,"kare":-1,"lev":3,"expp":500,"oldtime":1699999000})"},
      {"lev 99", R"({"ft":true,"kare":2,"lev":99,"expp":5000,"oldtime":1699999000})"},
      {"lev -4", R"({"ft":true,"kare":2,"lev":-4,"expp":30,"oldtime":1699999000})"},
      {"negative hearts", R"({"ft":true,"kare":1,"lev":1,"heart":-500,"chlev2":true,"oldtime":1699999000})"},
      {"every count at the top of 32 bits", all("2147483647")},
      {"every count at the bottom of 32 bits", all("-2147483648")},
      {"every count 2^40", all("1099511627776")},
      {"every count 2^40 as a real", all("1099511627776.0")},
      {"every count a fraction", all("0.5")},
      {"every count a boolean", all("true")},
      {"every count a string", all("\"3\"")},
      {"every count an array", all("[3]")},
      {"every count an object nested deep", all(deep(2000, "{\"a\":", "}"))},
      {"every count null", all("null")},
      {"times from the far future",
       R"({"ft":true,"kare":4,"lev":2,"oldtime":2147483000,"coldt":2147483000})"},
      {"fruits far below none, paused in the future",
       R"({"ft":true,"kare":2,"lev":1,"cp":3,"num":-2147483648,"oldtime":2147483000})"},
      {"times before the epoch", R"({"ft":true,"kare":4,"lev":2,"oldtime":-2147483648,"coldt":-5})"},
      {"every flag a number",
       R"({"ft":5,"soundd":-1,"nocm":0.25,"k1c":2,"k1l1":7,"chlev2":99,"kare":3,"lev":1})"},
  };
  std::uint64_t seed = 101;
  for (auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    Played p = bootAndPlay(bytes, ++seed);
    EXPECT_TRUE(p.ok) << p.failure;
    EXPECT_TRUE(p.keptAside.empty());
  }
}

TEST(HostileRecord, ThousandsOfUnknownKeysArePlayedWithAndKept) {
  std::string bytes = R"({"ft":true,"kare":1,"lev":1,"oldtime":1699999000)";
  for (int i = 0; i < 20000; ++i) bytes += ",\"zz" + std::to_string(i) + "\":" + std::to_string(i);
  bytes += "}";
  HeadlessGame g;
  g.hp.memory()->exists = true;
  g.hp.memory()->content = bytes;
  g.boot();
  g.frames(120);  // the love bar settles and stores the same fill every frame from here
  int writes = g.hp.memory()->writes;
  g.frames(30);
  EXPECT_EQ(g.hp.memory()->writes, writes);
  g.background();
  EXPECT_EQ(g.record().getInt("zz19999"), 19999);
  SaveRecord again(*g.hp.storage);
  again.load();
  EXPECT_EQ(again.getInt("zz19999"), 19999) << "an unknown key is not ours to drop";
}

// kare names nobody: the scenes are boyfriend 1's, so the stage-up plays and the game goes
// on instead of resting on a scene screen with nothing to tap.
TEST(HostileRecord, AKareOfNobodyStillPlaysTheSceneAndLeadsOn) {
  for (int kare : {7, 99, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(kare);
    HeadlessGame g;
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r, {.kare = kare, .pausedAt = 1'699'999'000});
      r.setInt("expp", 20);
    });
    g.boot();
    g.frames(60);
    ASSERT_EQ(g.label(), "k1");
    auto* scene = dynamic_cast<SceneScreenMc*>(g.root().screen());
    ASSERT_TRUE(scene && scene->scene());
    for (int i = 0; i < 400 && g.label() == "k1"; ++i) {
      g.tap({320, 480});
      g.frames(5);
    }
    EXPECT_EQ(g.label(), "album");
    EXPECT_EQ(g.record().getInt("lev"), 2);
    for (int i = 0; i < 10 && g.label() == "album"; ++i) g.tapChild("screen/backBtn");
    g.frames(2);
    EXPECT_EQ(g.label(), "game");
  }
}

// The album opens on the page of `kare`; one that names nobody opens on a page all the same.
TEST(HostileRecord, AKareOfNobodyOpensTheAlbumOnAPage) {
  for (int kare : {0, 7, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(kare);
    HeadlessGame g;
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r, {.kare = kare, .pausedAt = 1'699'999'000, .openingAdWindow = false});
    });
    g.boot();
    g.frames(2);
    ASSERT_TRUE(g.tapChild("screen/albumBtn"));
    g.frames(2);
    ASSERT_EQ(g.label(), "album");
    auto* album = dynamic_cast<PagedCarouselMc*>(g.root().screen());
    ASSERT_TRUE(album);
    int inView = 0;
    for (Clip* page : album->pages())
      if (page->x == 0) ++inView;
    EXPECT_EQ(inView, 1);
    g.stage().pointerDown({500, 500});
    g.stage().pointerUp({200, 500});  // a swipe to the next page moves on from there
    g.frames(60);
    EXPECT_GE(album->shownPage(), 1);
    EXPECT_LE(album->shownPage(), 5);
  }
}

// A stage no scene has: the bar would stand full for good. It counts as the nearest stage.
TEST(HostileRecord, AStageOutOfRangeStillEndsInAScene) {
  struct Case {
    int lev;
    const char* scene;
  };
  for (Case c : {Case{99, "k5"}, Case{6, "k5"}, Case{0, "k1"}, Case{-3, "k1"}}) {
    SCOPED_TRACE(c.lev);
    HeadlessGame g;
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r, {.kare = 2, .lev = c.lev, .pausedAt = 1'699'999'000});
      r.setInt("expp", 100000);
    });
    g.boot();
    g.frames(60);
    EXPECT_EQ(g.label(), c.scene);
  }
}

// The fruit timer counts seconds toward the next fruit; a count it can never reach again would
// leave the field empty for good.
TEST(HostileRecord, AFruitCountOutOfRangeStillBringsFruit) {
  for (int count : {11, 5000, std::numeric_limits<int>::max(), -7, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(count);
    HeadlessGame g;
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r, {.kare = 3, .pausedAt = int(g.hp.clock.wallMs() / 1000)});
      r.setInt("cp", 5);
      r.setInt("num", 0);
      r.setInt("count", count);
    });
    g.boot();
    auto* game = dynamic_cast<GameScreenMc*>(g.root().screen());
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->fruits().empty());
    g.frames(30 * 12);
    EXPECT_FALSE(game->fruits().empty()) << "a fruit within ten seconds and a little";
  }
}

// The fruits owed at start-up are the stored number plus one per ten seconds away; however far
// below none that number lies, and whichever way the clock went, the field starts empty.
TEST(HostileRecord, AFruitNumberFarBelowNoneStartsAnEmptyField) {
  struct Case {
    int num;
    int away;  // seconds since the stored time; below 0: it lies ahead
  };
  for (Case c : {Case{std::numeric_limits<int>::min(), -1000}, Case{std::numeric_limits<int>::min(), 1000},
                 Case{-5, 30}}) {
    SCOPED_TRACE(std::to_string(c.num) + " after " + std::to_string(c.away) + " s");
    HeadlessGame g;
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(
          r, {.kare = 3, .pausedAt = int(g.hp.clock.wallMs() / 1000) - c.away, .openingAdWindow = false});
      r.setInt("cp", 5);
      r.setInt("num", c.num);
    });
    g.boot();
    g.frames(2);  // the screen starts up on its second frame
    auto* game = dynamic_cast<GameScreenMc*>(g.root().screen());
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->fruits().empty());
    g.background();
    g.wait(25);
    g.foreground();
    EXPECT_LE(game->fruits().size(), 2u) << "two fruits' time away at the most";
  }
}

TEST(HostileRecord, AFiftyMegabyteFileIsKeptAsideUnread) {
  fs::path dir = fs::temp_directory_path() / ("lumi-huge-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::uintmax_t size = 50u << 20;
  {
    std::ofstream f(dir / "rec.json", std::ios::binary);
    f << R"({"ft":true,"kare":1,"pad":")";
    std::string block(1 << 16, 'x');
    for (std::uintmax_t n = 0; n + block.size() < size; n += block.size()) f << block;
    f << "\"}";
  }
  std::uintmax_t written = fs::file_size(dir / "rec.json");
  HeadlessGame g({}, std::make_unique<FileStorage>(dir.string(), "rec.json"));
  g.boot();
  EXPECT_EQ(g.label(), "opening") << "a fresh start";
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("rec.json.damaged-")) {
      ++aside;
      EXPECT_EQ(fs::file_size(e.path()), written);
    }
  EXPECT_EQ(aside, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumi::soak
