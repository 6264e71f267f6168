// A renderer takes again what it listed for a clip the frame before while the clip's transform,
// look and textures are unchanged. Whatever else changes between two frames, the second must
// come out exactly as a renderer that never saw the tree before draws it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"
#include "sdl/software_picture.hpp"
#include "stage/stage.hpp"

namespace lumi {
namespace {

struct Tree {
  Clip* group;  // a parent of both below
  Clip* card;   // a rounded card
  Clip* label;  // a text on it
  Clip* dot;    // last in the walk
};

struct Edit {
  const char* name;
  std::function<void(Tree&, Stage&, StageRenderer&)> between;  // after the first frame
  // After a frame drawn in between (none: the edit alone, then the compared frame).
  std::function<void(Tree&, Stage&, StageRenderer&)> after;
};

class Listing : public testing::TestWithParam<Edit> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }
};

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, std::size_t(a->w) * 4) != 0)
      return false;
  return true;
}

TEST_P(Listing, TheFrameAfterAnEditIsDrawnAsAFreshRendererDrawsIt) {
  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  Stage stage{hp.platform, record};
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  root.add<Clip>("ground")->setLook(Look::fill({0, 0, 640, 960}, rgb(0x2a6f97)));
  Tree t;
  t.group = root.add<Clip>("group");
  t.group->x = 120, t.group->y = 200;
  t.card = t.group->add<Clip>("card");
  Look card = Look::fill({0, 0, 300, 160}, rgb(0xf4a261), 24);
  card.outline = rgb(0x1d3557);
  t.card->setLook(card);
  t.label = t.group->add<Clip>("label");
  t.label->setLook(Look::label("Hello", {0, 40, 300, 80}, 40, rgb(0x1d3557)));
  t.dot = root.add<Clip>("dot");
  t.dot->x = 400, t.dot->y = 700;
  t.dot->setLook(Look::oval({-40, -40, 80, 80}, rgb(0xe63946)));

  SoftwarePicture kept(540, 960, SDL_PIXELFORMAT_ARGB8888, true, true);
  ASSERT_TRUE(kept.ok()) << SDL_GetError();
  // The first frame makes the textures, the second finds them all: what it lists is taken again.
  for (int i = 0; i < 2; ++i) {
    stage.tick();
    kept.draw(stage.root());
  }
  GetParam().between(t, stage, kept.stage());
  stage.tick();
  if (GetParam().after) {
    kept.draw(stage.root());
    GetParam().after(t, stage, kept.stage());
    stage.tick();
  }
  kept.draw(stage.root());

  SoftwarePicture fresh(540, 960, SDL_PIXELFORMAT_ARGB8888, true, false);
  ASSERT_TRUE(fresh.ok()) << SDL_GetError();
  fresh.draw(stage.root());
  EXPECT_TRUE(samePixels(kept.surface(), fresh.surface()));
  // What it drew, it holds (a texture let go is made again, not drawn from freed memory).
  EXPECT_GE(kept.stage().texturesHeld(), fresh.stage().texturesHeld());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, Listing,
    testing::Values(
        Edit{"recoloured_in_place",
             [](Tree& tree, Stage&, StageRenderer&) { tree.card->mutableLook().color = rgb(0x8ecae6); },
             {}},
        Edit{"text_changed_in_place",
             [](Tree& tree, Stage&, StageRenderer&) { tree.label->setText("Goodbye"); },
             {}},
        Edit{"box_changed_in_place",
             [](Tree& tree, Stage&, StageRenderer&) { tree.card->mutableLook().box.w = 200; },
             {}},
        Edit{"parent_moved_child_still", [](Tree& tree, Stage&, StageRenderer&) { tree.group->x += 37; }, {}},
        Edit{"parent_turned_child_still",
             [](Tree& tree, Stage&, StageRenderer&) { tree.group->rotation = 15; },
             {}},
        Edit{"parent_faded_child_still",
             [](Tree& tree, Stage&, StageRenderer&) { tree.group->alpha = 0.5; },
             {}},
        Edit{"mirrored", [](Tree& tree, Stage&, StageRenderer&) { tree.card->scaleX = -1; }, {}},
        // The dot's place in the walk goes to another look at the same transform.
        Edit{"swapped_for_another_at_the_same_place",
             [](Tree& tree, Stage& s, StageRenderer&) {
               tree.dot->removeFromParent();
               Clip* other = s.root()->add<Clip>("other");
               other->x = 400, other->y = 700;
               other->setLook(Look::fill({-40, -40, 80, 80}, rgb(0x6a994e)));
             },
             {}},
        // Faded out, its texture let go while unseen, faded in again at the same place.
        Edit{"texture_let_go_while_faded_out",
             [](Tree& tree, Stage&, StageRenderer&) { tree.dot->alpha = 0; },
             [](Tree& tree, Stage&, StageRenderer& r) {
               r.keepOnlyLastFrame();
               tree.dot->alpha = 1;
             }},
        // Moved while it showed nothing, then shown again as it was before, at its new place.
        Edit{"moved_without_a_look_then_shown_again",
             [](Tree& tree, Stage&, StageRenderer&) {
               tree.dot->setLook(Look::none());
               tree.dot->x = 150;
             },
             [](Tree& tree, Stage&, StageRenderer&) {
               tree.dot->setLook(Look::oval({-40, -40, 80, 80}, rgb(0xe63946)));
             }},
        Edit{"textures_made_ahead_between_frames",
             [](Tree& tree, Stage& s, StageRenderer& r) {
               tree.label->setText("Ahead");
               r.prefetch(*s.root(), 10);
             },
             {}}),
    [](const testing::TestParamInfo<Edit>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace lumi
