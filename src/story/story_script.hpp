#pragma once
// The scene lines of one boyfriend, read from his text file (assets/story/boyfriend<b>.txt).
//
// The file format, line by line:
//   # ...            a comment
//   == N title       starts scene N: 0 is his greeting at the first meeting, 1..4 the stage-up
//                    scenes, 5 his ending
//   --               ends a page and starts the next one
//   彼：text          a line in his voice ("彼:" with an ASCII colon works too)
//   私：text          a line of the heroine's
//   text             narration
// Blank lines are ignored; each page holds the lines between its page marks.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

struct StoryLine {
  enum class Speaker { Him, Her, Narration };
  Speaker who = Speaker::Narration;
  std::string text;
};

struct StoryPage {
  std::vector<StoryLine> lines;
};

struct StoryScene {
  std::string title;
  std::vector<StoryPage> pages;
};

struct StoryScript {
  static constexpr int kScenes = 6;  // scene 0 (greeting) and stages 1..5
  std::array<StoryScene, kScenes> scenes;
  std::vector<std::string> problems;  // "line N: why", for the content tests; empty when clean
};

StoryScript parseStoryScript(std::string_view text);

// Boyfriend b's scene s (0..5), parsed once from the embedded text. b outside 1..5 reads as
// boyfriend 1; s outside 0..5 gives an empty scene.
const StoryScene& storyScene(int b, int s);
const StoryScript& storyScript(int b);

// Breaks text into rows at most maxEms wide (a wide character is one em, an ASCII one half), in
// as few rows as that width allows and about equally long, keeping closing punctuation off the
// start of a row. Existing breaks are kept.
std::string wrapText(std::string_view text, double maxEms);

}  // namespace lumi
