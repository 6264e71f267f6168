// Art made ahead of a screen: a texture at a time, drawing nothing, so that the screen's first
// drawing finds everything made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "app/screens.hpp"
#include "confession/challenge_dialog.hpp"
#include "driver/game_application.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_prefetch.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "stage/stage.hpp"
#include "web/exit_dialog.hpp"

namespace lumi {
namespace {

// Checks, by counting textures, that art made in advance is the same art a later drawing asks for.
// The fixture draws into a 540 x 960 memory surface through SDL's software renderer. Each test
// draws the bare root first, then steps StageRenderer::prefetch or ArtPrefetch until nothing is
// left and notes texturesHeld. Where the art is then put on the stage and drawn, the count must
// not move: a texture made at another size or for another look would add to it.
class Prefetch : public testing::Test {
 protected:
  void SetUp() override {
    // The last argument, 0, keeps a video driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(sdl_, nullptr) << SDL_GetError();
    renderer_ = std::make_unique<StageRenderer>(sdl_);
  }
  void TearDown() override {
    // Reverse order of creation: StageRenderer was built on sdl_, and sdl_ draws into surface_.
    // googletest runs TearDown even after a failed ASSERT in SetUp, hence the null checks.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  void draw(const Clip& root) { renderer_->draw(&root, surface_->w, surface_->h); }

  HeadlessPlatform hp;
  SaveRecord record{*hp.storage};
  // Declared after hp and record because it is built from both; members are initialised in order
  // of declaration.
  Stage stage{hp.platform, record};
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<StageRenderer> renderer_;
};

TEST_F(Prefetch, MakesATextureAStepAndLeavesTheFirstDrawingNothingToMake) {
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  draw(root);
  auto screen = std::make_unique<Clip>("screen");
  screen->add<Clip>("a")->setLook(Look::fill({0, 0, 200, 100}, rgb(0xff0000), 20));
  screen->add<Clip>("b")->setLook(Look::oval({100, 300, 80, 80}, rgb(0x00ff00)));
  screen->add<Clip>("c")->setLook(Look::fill({0, 500, 640, 200}, rgb(0x0000ff, 128)));
  Clip* hidden = screen->add<Clip>("hidden");
  hidden->setLook(Look::oval({0, 0, 50, 50}, rgb(0x123456)));
  hidden->visible = false;  // not drawn, so not made either

  std::size_t before = renderer_->texturesHeld();
  // With a limit of 1, the three visible looks take three calls: true while more is left, false
  // from the call that finishes. The fourth call finds nothing to do, which gives before + 3.
  EXPECT_TRUE(renderer_->prefetch(*screen, 1));
  EXPECT_TRUE(renderer_->prefetch(*screen, 1));
  EXPECT_FALSE(renderer_->prefetch(*screen, 1));
  EXPECT_FALSE(renderer_->prefetch(*screen, 1));
  std::size_t made = renderer_->texturesHeld();
  EXPECT_EQ(made, before + 3);

  root.addChild(std::move(screen));
  draw(root);
  EXPECT_EQ(renderer_->texturesHeld(), made);
}

TEST_F(Prefetch, TheGameScreensButtonsLeadToArtMadeWhileItIdles) {
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  draw(root);
  ArtPrefetch ahead(gameScreenArt());
  // The name is that of the screen now open. A hundred steps on "shop" make nothing, and the bare
  // root needed no texture, so the count is still 0.
  for (int f = 0; f < 100; ++f) ahead.step(*renderer_, "shop");  // elsewhere it waits
  EXPECT_EQ(renderer_->texturesHeld(), 0u);
  int steps = 0;
  // The cap of 5000 stops the loop if done() never turns true; the check after it then fails
  // instead of the test hanging.
  while (!ahead.done() && steps < 5000) {
    ahead.step(*renderer_, "game");
    ++steps;
  }
  EXPECT_TRUE(ahead.done());
  EXPECT_GT(renderer_->texturesHeld(), 20u) << "four screens' and two dialogs' art";
  std::size_t made = renderer_->texturesHeld();
  ahead.restart();  // a resize to the same size: all there already
  for (steps = 0; !ahead.done() && steps < 5000; ++steps) ahead.step(*renderer_, "game");
  EXPECT_TRUE(ahead.done());
  EXPECT_EQ(renderer_->texturesHeld(), made);

  // Opened, the dialogs find their art made (no stamina figures here: no game screen beneath).
  root.add<ChallengeDialogMc>()->gotoAndStop(2);
  root.add<ExitDialogMc>()->gotoAndStop(2);
  draw(root);
  EXPECT_EQ(renderer_->texturesHeld(), made);
}

TEST_F(Prefetch, WithoutTheScreensOnlyTheDialogsOverTheGameScreenAreMade) {
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  draw(root);
  // False leaves the screens out of the plan, so only the dialogs' art is made.
  ArtPrefetch dialogs(gameScreenArt(), false);
  for (int steps = 0; !dialogs.done() && steps < 5000; ++steps) dialogs.step(*renderer_, "game", nullptr);
  ASSERT_TRUE(dialogs.done());
  std::size_t made = renderer_->texturesHeld();
  EXPECT_GT(made, 0u);

  ArtPrefetch everything(gameScreenArt());
  // The same renderer still holds the dialogs' textures, so growth past made comes from the
  // screens alone.
  for (int steps = 0; !everything.done() && steps < 5000; ++steps)
    everything.step(*renderer_, "game", nullptr);
  EXPECT_GT(renderer_->texturesHeld(), made + 10) << "the screens' art comes only with them";
}

TEST_F(Prefetch, TheAlbumIsMadeWithThePicturesTheRecordHasWon) {
  // Set before the first step, since the record handed to each step decides which won pictures are
  // made.
  record.setInt("kare", 2);
  for (const char* won : {"k1l1", "k1l2", "k2l1", "k2l2", "k2l3"}) record.setBool(won, true);
  Clip& root = stage.setRoot(std::make_unique<Clip>("root"));
  draw(root);
  ArtPrefetch ahead(gameScreenArt());
  for (int steps = 0; !ahead.done() && steps < 5000; ++steps) ahead.step(*renderer_, "game", &record);
  ASSERT_TRUE(ahead.done());
  std::size_t made = renderer_->texturesHeld();

  // The first visit, dealt in and settled: every picture and caption it shows is there already.
  root.addChild(gameScreens().screen("album"));
  // Drawn after each tick, not just at the end, so that art needed only midway through the
  // entrance is asked for as well.
  for (int f = 0; f < 30; ++f) {
    hp.clock.advance(kFrameMs);
    stage.tick();
    draw(root);
  }
  EXPECT_EQ(renderer_->texturesHeld(), made);
}

}  // namespace
}  // namespace lumi
