#include "story/tutorial.hpp"

#include <cmath>
#include <string>

#include "app/app_root.hpp"
#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"
#include "story/story_art.hpp"
#include "ui/pieces.hpp"

namespace lumi {

namespace {

struct PageText {
  const char* title;
  const char* body;
  const char* picture;  // the page's illustration, or empty when its buttons stand alone
};

constexpr PageText kPageTexts[TutorialMc::kPages] = {
    {"彼をタップしてラブを集めよう",
     "画面を歩くミニサイズの彼をタップすると、\n段ボール箱のわたしが吸い寄せて\nラブに変えちゃいます。\n"
     "彼は10秒に1人ずつ増えて（最大10人）、\nアプリを閉じている間も増えていきます。",
     "story/tut_field"},
    {"ラブゲージを満タンに",
     "ラブが貯まるとゲージが伸びて、\n満タンでステージアップ！\n二人の特別なシーンが見られます。\n"
     "ステージ5でエンディングを迎えると、\n次の運命の彼との出会いが待っています。",
     "story/tut_bar"},
    {"告白でもっと近づく",
     "告白ボタンで告白に挑戦！\nスタミナを1つ使います。\n（最大3つ・1分ごとに1つ回復）\n"
     "成功するとハートとラブがもらえます。\nでも失敗するとフラれて、\n新しい彼と出会い直しに…！",
     ""},
    {"ショップで告白レベルを",
     "告白でもらったハートで、\nショップの告白レベルを買えます。\n"
     "高いレベルほど成功したときのラブが多め。\nフラれるたびに、そのレベルの\n成功率は上がっていきます。",
     ""},
    {"アルバムで思い出を",
     "見たシーンの絵は、アルバムで\nいつでも見返せます。\n"
     "設定ではサウンドの切り替えや、\nこの説明をもう一度見ることもできます。\nさあ、恋をはじめよう！",
     ""},
};

// The game screen's buttons as they look there (its own art), larger, with nothing behind them.
struct ButtonPicture {
  const char* name;
  const char* face;
  const char* icon;  // the stamina gauge stands in for the challenge button's icon
  const char* caption;
  int page;
  double x;
};

constexpr ButtonPicture kButtons[] = {
    {"lovBtn", "game/btn_love", nullptr, "告白", 3, 320},
    {"stepBtn", "game/btn_menu", "game/icon_shop", "ショップ", 4, 320},
    {"albumBtn", "game/btn_menu", "game/icon_album", "アルバム", 5, 210},
    {"setupBtn", "game/btn_menu", "game/icon_setup", "設定", 5, 430},
};

constexpr Rect kPanel{32, 110, 576, 700};

// The first page's field, in the cast's own drawings: she pulls one of him in from her box
// while the player taps another (boyfriend 1 until the screen knows whom she drew).
void addFieldCast(Clip& field) {
  Clip* box = addPiece(field, "box", Look::picture("cast/box_absorb_2", {-100, -198, 200, 200}));
  box->x = 226;
  box->y = 432;
  box->scaleX = -0.86;  // drawn pulling to the left; here he comes from the right
  box->scaleY = 0.86;
  Clip* pulled = addPiece(field, "pulled", Look::picture("cast/kare1_absorbed_1", {-70, -156, 140, 160}));
  pulled->x = 352;
  pulled->y = 428;
  pulled->scaleX = pulled->scaleY = 0.74;
  pulled->rotation = -8;
  Clip* walker = addPiece(field, "walker", Look::picture("cast/kare1_walk_2", {-70, -156, 140, 160}));
  walker->x = 468;
  walker->y = 440;
  walker->scaleX = -0.66;  // walking toward her
  walker->scaleY = 0.66;
}

}  // namespace

TutorialMc::TutorialMc() : Clip("tyut", kFrames) {
  story::addBackdrop(*this, "story/tutorial_bg", palette::blush);
  addPiece(*this, "headText", Look::heading("あそびかた", {0, 24, 640, 72}, 46, palette::deepRose));
  addPiece(*this, "panel", Look::picture("ui/panel", kPanel));

  for (int n = 1; n <= kPages; ++n) {
    const PageText& text = kPageTexts[n - 1];
    auto page = std::make_unique<Clip>("page" + std::to_string(n));
    page->showOnFrame(n);
    addPiece(*page, "titleText",
             Look::heading(std::to_string(n) + ". " + text.title, {kPanel.x, kPanel.y + 20, kPanel.w, 60}, 32,
                           palette::deepRose));
    if (*text.picture) {
      Clip* pic = addPiece(*page, "picture", Look::picture(text.picture, {112, 200, 416, 260}));
      if (n == 1) addFieldCast(*pic);
    }
    addTextBlock(*page, "bodyText", text.body, {kPanel.x + 20, 480, kPanel.w - 40, 40}, 42, 26, palette::ink);
    // Five dots: where the player is.
    for (int d = 1; d <= kPages; ++d)
      addPiece(*page, "dot" + std::to_string(d),
               Look::oval({320 + (d - 3) * 36.0 - 9, 770, 18, 18}, d == n ? palette::rose : palette::blush));
    addChild(std::move(page));
  }
  for (auto& button : kButtons) {
    Clip* pic = addPiece(*this, button.name, Look::picture(button.face, {-70, -48, 140, 96}));
    pic->x = button.x;
    pic->y = 320;
    pic->scaleX = pic->scaleY = 1.5;
    pic->showOnFrame(button.page);
    if (button.icon)
      addPiece(*pic, "icon", Look::picture(button.icon, {-22, -42, 44, 40}));
    else
      addPiece(*pic, "chaBtn", Look::picture("game/gauge_3", {-54, -42, 108, 36}));
    addPiece(*pic, "caption",
             Look::heading(button.caption, {-70, -2, 140, 40}, 26,
                           button.icon ? palette::deepRose : palette::white));
  }
  prompt_ =
      addPiece(*this, "promptText", Look::label("タップで次へ", {0, 850, 640, 70}, 32, palette::deepRose));
}

void TutorialMc::showDrawnBoyfriend(int b) {
  if (b < 1 || b > kBoyfriendCount) return;  // an odd record keeps the first one
  Clip* field = child("page1") ? child("page1")->child("picture") : nullptr;
  if (!field) return;
  std::string him = "cast/kare" + std::to_string(b);
  field->child("pulled")->mutableLook().image = him + "_absorbed_1";
  field->child("walker")->mutableLook().image = him + "_walk_2";
}

void TutorialMc::onFrame(int frame) {
  // Per-frame callbacks need the stage, which the clip first has here: the prompt breathes.
  if (!breathe_)
    breathe_ = addEnterFrame([this] { prompt_->alpha = 0.88 + 0.12 * std::cos(++ticks_ * 0.15); });
  if (frame == 1) {
    stop();
    showDrawnBoyfriend(keys::boyfriend.read(stage()->record()));
    release_ = stage()->addReleaseListener(this, [this] { gotoAndStop(currentFrame() + 1); });
  }
  if (frame == kPages)  // the last page: where the next release leads
    prompt_->setText(keys::lastPause.read(stage()->record()) == 0 ? "タップではじめる" : "タップでもどる");
  if (frame == kFrames) {
    stage()->removeListener(release_);
    bool firstLaunch = keys::lastPause.read(stage()->record()) == 0;
    if (AppRootMc* root = AppRootMc::of(*this)) root->gotoLabel(firstLaunch ? "game" : "setup");
  }
}

}  // namespace lumi
