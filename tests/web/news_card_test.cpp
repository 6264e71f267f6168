// The maker's news as the game reads them, and the お知らせ every window draws where no page
// can show: the same news as the pages, one tip and one title at a time, the next at each opening.
#include "web/news_card.hpp"

#include <gtest/gtest.h>

#include <string>

#include "driver/headless_game.hpp"
#include "returning_player.hpp"
#include "web/news.hpp"

namespace lumi {
namespace {

TEST(News, TheEmbeddedFileReadsWholeAndNamesTheGamesArt) {
  const News& n = news();
  EXPECT_FALSE(n.version.empty());
  EXPECT_GE(n.whatsNew.size(), 2u);
  EXPECT_GE(n.tips.size(), 2u);
  ASSERT_FALSE(n.titles.empty());
  for (const auto& t : n.titles) {
    EXPECT_FALSE(t.name.empty());
    EXPECT_FALSE(t.about.empty());
    EXPECT_TRUE(t.picture.starts_with("web/") && !t.picture.ends_with(".svg")) << t.picture;
  }
}

TEST(News, AFileThatDoesNotReadGivesEmptyNewsNotACrash) {
  for (const char* text :
       {"", "{", "[]", "{\"version\": 2}", "{\"new\": [1, \"a\"], \"titles\": [3, {\"about\": 4}]}"}) {
    SCOPED_TRACE(text);
    News n;
    EXPECT_NO_THROW(n = parseNews(text));
    EXPECT_TRUE(n.version.empty());
    EXPECT_TRUE(n.titles.empty());
  }
  News partial =
      parseNews("{\"version\": \"2.0\", \"new\": [1, \"a\"], \"titles\": [3, {\"picture\": \"img/x.svg\"}]}");
  EXPECT_EQ(partial.version, "2.0");
  EXPECT_EQ(partial.whatsNew, std::vector<std::string>{"a"});
  ASSERT_EQ(partial.titles.size(), 1u);
  EXPECT_EQ(partial.titles[0].picture, "web/x");
}

// The rows of a text block joined again, as the player reads them.
std::string read(Clip* block) {
  std::string all;
  for (int i = 1; block && block->child("row" + std::to_string(i)); ++i)
    all += block->child("row" + std::to_string(i))->text();
  return all;
}

// The one child among name1, name2 ... that is present, or 0.
int shownOf(Clip& card, const std::string& name, std::size_t count) {
  int shown = 0;
  for (std::size_t i = 1; i <= count; ++i)
    if (Clip* c = card.child(name + std::to_string(i)); c && c->present()) shown = shown ? -1 : int(i);
  return shown;
}

TEST(NewsCard, EveryWindowWithoutWebViewsShowsTheNewsAndTheNextTipEachTime) {
  struct Case {
    const char* window;
    const char* card;  // the card's path
    bool withTitle;
  };
  const News& n = news();
  for (Case c : {Case{"cm", "cm/newsCard", true}, Case{"cm1", "cm1/newsCard", true},
                 Case{"end", "end/newsCard", true}, Case{"setup", "screen/newsCard", false}}) {
    SCOPED_TRACE(c.window);
    const std::string window = c.window;
    HeadlessGame g;
    g.hp.webViews.isSupported = false;
    g.preset([&](SaveRecord& r) { test::returningPlayer(r, {.openingAdWindow = window == "cm"}); });
    g.boot();
    g.frames(2);
    std::vector<int> tips;
    for (int opening = 0; opening < 2; ++opening) {
      if (window == "cm1") g.root().adWindow()->gotoAndStop(2);
      if (window == "end") g.back();
      if (window == "setup") {
        g.root().gotoLabel("setup");
        g.frames(2);
      }
      Clip* card = g.find(c.card);
      ASSERT_TRUE(card && card->present());
      EXPECT_EQ(read(card->child("new1")), n.whatsNew[0]);
      int tip = shownOf(*card, "tip", n.tips.size());
      EXPECT_GT(tip, 0) << "one tip shows";
      EXPECT_EQ(read(card->child("tip" + std::to_string(tip))), n.tips[std::size_t(tip - 1)]);
      EXPECT_EQ(shownOf(*card, "title", n.titles.size()) > 0, c.withTitle);
      // Every box inside the card, clear of its rounded edge.
      Rect bg = card->child("bg")->stageBounds();
      for (const char* box : {"newsBox", "tipBox", "titleBox"}) {
        Clip* b = card->child(box);
        if (!b) continue;
        Rect r = b->stageBounds();
        EXPECT_GE(r.y, bg.y + 8) << box;
        EXPECT_LE(r.y + r.h, bg.y + bg.h - 8) << box;
      }
      tips.push_back(tip);
      // Closed the way the player closes it; the window opens again next round.
      if (window == "cm") break;  // once per launch
      const char* close = window == "cm1"   ? "cm1/cmwind_btn"
                          : window == "end" ? "end/can_btn1"
                                            : "screen/backBtn";
      ASSERT_TRUE(g.tapChild(close));
      g.frames(2);
      EXPECT_FALSE(g.root().windowOpen);
    }
    if (tips.size() == 2) {
      EXPECT_NE(tips[0], tips[1]) << "the next opening shows the next tip";
    }
  }
}

}  // namespace
}  // namespace lumi
