// The shared pieces: what a text or a picture inside a tappable clip does to the area it is hit by,
// the options a text carries to its look, text blocks row by row, pieces shown on some frames.
#include "ui/pieces.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "stage_fixture.hpp"
#include "ui/wash.hpp"

namespace lumi::test {
namespace {

constexpr Color kInk = rgb(0x3b2a33);

// A tappable clip hit only by a small square at the origin, with the piece under test beside it:
// a caption or an icon that lies outside the square.
TEST(Pieces, APieceWidensItsParentsTapAreaOnlyWhenHitByItsLook) {
  constexpr Rect kBeside{100, 0, 80, 40};
  struct Case {
    const char* what;
    std::function<Clip*(Clip&)> add;
    bool widens;
  };
  const Case cases[] = {
      {"text", [&](Clip& b) { return addText(b, "t", "あ", kBeside, 20, kInk); }, false},
      {"bold text", [&](Clip& b) { return addText(b, "t", "あ", kBeside, 20, kInk, {.bold = true}); }, false},
      {"text hit by its look",
       [&](Clip& b) { return addText(b, "t", "あ", kBeside, 20, kInk, {.hit = kHitByLook}); }, true},
      {"picture", [&](Clip& b) { return addPicture(b, "p", "ui/panel", kBeside); }, false},
      {"picture hit by its look",
       [&](Clip& b) { return addPicture(b, "p", "ui/panel", kBeside, kHitByLook); }, true},
      {"piece on frames", [&](Clip& b) { return addPiece(b, "f", Look::fill(kBeside, {}), 1, 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StageFixture f;
    Clip* button = f.root->add<Clip>("button");
    button->setHitShape(HitShape::rect({0, 0, 40, 40}));
    int taps = 0;
    button->onTap([&] { ++taps; });
    Clip* piece = c.add(*button);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent(), button);
    f.tap({20, 20});
    EXPECT_EQ(taps, 1) << "the button's own square";
    f.tap({140, 20});
    EXPECT_EQ(taps, c.widens ? 2 : 1) << "on the piece";
    EXPECT_FALSE(piece->takesInput()) << "a piece never takes a tap itself";
  }
}

TEST(Pieces, TextOptionsReachTheLook) {
  StageFixture f;
  Clip* plain = addText(*f.root, "plain", "ふつう", {1, 2, 3, 4}, 26, rgb(0x112233));
  Clip* heading = addText(*f.root, "heading", "見出し", {0, 0, 9, 9}, 34, rgb(0x445566),
                          {.align = Look::Align::Right, .bold = true});
  EXPECT_EQ(plain->look().kind, Look::Kind::Text);
  EXPECT_EQ(plain->look().text, "ふつう");
  EXPECT_EQ(plain->look().box.w, 3);
  EXPECT_EQ(plain->look().size, 26);
  EXPECT_EQ(plain->look().color.b, 0x33);
  EXPECT_EQ(plain->look().align, Look::Align::Center);
  EXPECT_FALSE(plain->look().bold);
  EXPECT_EQ(heading->look().align, Look::Align::Right);
  EXPECT_TRUE(heading->look().bold);
  EXPECT_EQ(heading->name(), "heading");
}

TEST(Pieces, ATextBlockPutsEachLineOnARowOfItsOwn) {
  struct Case {
    const char* text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", {""}},
      {"ひとつ", {"ひとつ"}},
      {"上\n下", {"上", "下"}},
      {"上\n\n下", {"上", "", "下"}},  // an empty line keeps its row
      {"上\n", {"上", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StageFixture f;
    Clip* block =
        addTextBlock(*f.root, "block", c.text, {10, 100, 200, 30}, 36, 24, rgb(0), Look::Align::Left);
    ASSERT_EQ(block->numChildren(), int(c.rows.size()));
    for (int i = 0; i < block->numChildren(); ++i) {
      const Clip& row = *block->childAt(i);
      EXPECT_EQ(row.name(), "row" + std::to_string(i + 1));
      EXPECT_EQ(row.look().text, c.rows[std::size_t(i)]);
      EXPECT_EQ(row.look().box.y, 100 + 36 * i);
      EXPECT_EQ(row.look().box.h, 30);
      EXPECT_EQ(row.look().align, Look::Align::Left);
    }
  }
}

TEST(Pieces, APieceOnFramesShowsOnlyWhileItsParentStandsOnThem) {
  StageFixture f;
  Clip* window = f.root->add<Clip>("window", 4);
  window->stop();
  Clip* part = addPiece(*window, "part", Look::fill({0, 0, 10, 10}, {}), 2, 3);
  for (int frame = 1; frame <= 4; ++frame) {
    window->gotoAndStop(frame);
    EXPECT_EQ(part->present(), frame == 2 || frame == 3) << "frame " << frame;
  }
}

// A screen three stages tall, or three stages wide, shows as much again on each side of the
// stage; the wash reaches past that, so no band of another colour shows at any edge.
TEST(Pieces, TheWashCoversTheScreenAroundTheStageOnEveryShape) {
  const Look w = wash(rgb(0xabcdef));
  EXPECT_EQ(w.kind, Look::Kind::Rect);
  EXPECT_EQ(w.color.g, 0xcd);
  for (Point corner : {Point{-640, -1440}, Point{1279, -1440}, Point{-640, 2399}, Point{1279, 2399}})
    EXPECT_TRUE(w.box.contains(corner)) << corner.x << ',' << corner.y;
}

}  // namespace
}  // namespace lumi::test
