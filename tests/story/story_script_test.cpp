// The scene lines: the file format, the wrapping, and the shipped content of every boyfriend.
#include "story/story_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "story/cast.hpp"
#include "story/scene.hpp"

namespace lumi {
namespace {

using Speaker = StoryLine::Speaker;

TEST(StoryScript, ReadsScenesPagesAndSpeakers) {
  const StoryScript s = parseStoryScript(
      "# a comment\n"
      "== 1 出会い\n"
      "彼：やあ。\n"
      "私: こんにちは。\r\n"
      "\n"
      "--\n"
      "　雨が降っていた。　\n"
      "== 5\n"
      "彼：終わり。\n");
  EXPECT_TRUE(s.problems.empty());
  const StoryScene& one = s.scenes[1];
  EXPECT_EQ(one.title, "出会い");
  ASSERT_EQ(one.pages.size(), 2u);
  ASSERT_EQ(one.pages[0].lines.size(), 2u);
  EXPECT_EQ(one.pages[0].lines[0].who, Speaker::Him);
  EXPECT_EQ(one.pages[0].lines[0].text, "やあ。");
  EXPECT_EQ(one.pages[0].lines[1].who, Speaker::Her);
  EXPECT_EQ(one.pages[0].lines[1].text, "こんにちは。");
  ASSERT_EQ(one.pages[1].lines.size(), 1u);
  EXPECT_EQ(one.pages[1].lines[0].who, Speaker::Narration);
  EXPECT_EQ(one.pages[1].lines[0].text, "雨が降っていた。");
  EXPECT_EQ(s.scenes[5].title, "");
  EXPECT_EQ(s.scenes[5].pages.size(), 1u);
  EXPECT_TRUE(s.scenes[2].pages.empty());
}

TEST(StoryScript, NamesTheLinesItCannotPlace) {
  struct Case {
    const char* text;
    const char* problem;
  };
  const Case cases[] = {
      {"彼：早すぎる\n== 1\n彼：ok\n", "line 1: a line outside any scene"},
      {"== 6 no\n", "line 1: a scene number 0..5 must follow =="},
      {"== x\n", "line 1: a scene number 0..5 must follow =="},
      {"== 1\n--\n", "line 2: an empty page"},
      {"== 1\n彼：a\n--\n--\n", "line 4: an empty page"},
      {"== 2\n彼：a\n== 2\n彼：b\n", "line 3: scene 2 appears twice"},
      {"== 2\n私：\n", "line 2: a speaker without a line"},
  };
  for (const Case& c : cases) {
    const StoryScript s = parseStoryScript(c.text);
    ASSERT_FALSE(s.problems.empty()) << c.text;
    EXPECT_EQ(s.problems.front(), c.problem);
  }
}

TEST(WrapText, BreaksIntoAsFewEvenRowsAsTheWidthAllowsAtTheGentlestPlaces) {
  struct Case {
    const char* in;
    double ems;
    const char* out;
  };
  const Case cases[] = {
      {"あいうえお", 5, "あいうえお"},
      {"あいうえおか", 5, "あいう\nえおか"},  // two even rows, not five and one
      {"あいうえおかきくけこさ", 5, "あいうえ\nおかきく\nけこさ"},
      {"あいうえ。か", 3, "あいう\nえ。か"},
      {"あいうえお。か", 5, "あいうえ\nお。か"},
      {"あいう。えおか", 3, "あい\nう。\nえおか"},        // the full stop takes the one before it down
      {"あいう…！え", 4, "あい\nう…！え"},                //   rather than hang past the edge, marks and all
      {"あ…！", 1, "あ…！"},                              // a row too narrow for that: the marks hang
      {"あいう、えおかきく", 6, "あいう、\nえおかきく"},  // a row ends after a mark or a space
      {"あいう えおかき", 5, "あいう\nえおかき"},         //   rather than cut a word
      {"いちばん日当たりのいい席に", 10, "いちばん\n日当たりのいい席に"},  // before a word, not inside
      {"abcdefghij", 3, "abcde\nfghij"},                                   // ASCII is half as wide
      {"あい\nうえおかき", 4, "あい\nうえお\nかき"},                       // breaks already there are kept
      {"", 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapText(c.in, c.ems), c.out) << c.in;
}

TEST(StoryContent, EveryBoyfriendHasAllHisScenesWithTheirPagesAndTheyFitThePanel) {
  for (int b = 1; b <= 5; ++b) {
    const StoryScript& script = storyScript(b);
    EXPECT_TRUE(script.problems.empty()) << "boyfriend" << b << ".txt: " << script.problems.front();
    for (int s = 0; s < 6; ++s) {  // the greeting and the five stages
      const StoryScene& scene = script.scenes.at(std::size_t(s));
      std::size_t pages = s == 0 ? 1 : s == 5 ? 4 : 2;
      EXPECT_EQ(scene.pages.size(), pages) << "boyfriend " << b << " scene " << s;
      EXPECT_FALSE(scene.title.empty()) << "boyfriend " << b << " scene " << s;
      for (std::size_t p = 0; p < scene.pages.size(); ++p) {
        EXPECT_LE(SceneMc::pageHeight(scene.pages[p]), SceneMc::kPageRoom)
            << "boyfriend " << b << " scene " << s << " page " << p + 1 << " overflows its panel";
      }
    }
    // His greeting at the first meeting fills at most three rows of its bubble.
    std::string greeting;
    for (auto& line : script.scenes[0].pages.at(0).lines) greeting += wrapText(line.text, 17) + "\n";
    EXPECT_LE(std::count(greeting.begin(), greeting.end(), '\n'), 3) << "boyfriend " << b << "'s greeting";
    bool heSpeaks = false, sheSpeaks = false;
    for (int s = 1; s <= 5; ++s)
      for (auto& page : script.scenes[std::size_t(s)].pages)
        for (auto& line : page.lines) {
          heSpeaks |= line.who == Speaker::Him;
          sheSpeaks |= line.who == Speaker::Her;
        }
    EXPECT_TRUE(heSpeaks && sheSpeaks) << "boyfriend " << b;
  }
}

}  // namespace
}  // namespace lumi
