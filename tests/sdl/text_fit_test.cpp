// Every text the game shows, drawn with the shipped font at the pixel size the renderer picks for
// each window shape, must keep its glyphs inside the box it is laid out in and inside the panel
// drawn behind it, with a little room, and inside the window; use only characters the font has;
// be at least 22 units tall; and stand out from what is drawn under it (contrast 4.5, 3 for
// large headings). Every button must be at least 88 units either way. The game is played to each
// screen, dialog, scene page and result by driver scripts; where a script takes a screenshot,
// the checks run instead.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "art/palette.hpp"
#include "driver/script_driver.hpp"
#include "platform/sdl/sdl_placement.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_text.hpp"
#include "stage/button.hpp"
#include "stage/clip.hpp"
#include "stage/viewport.hpp"

namespace lumi {
namespace {

constexpr double kRoom = 4;          // stage units between a glyph and the edge of its panel
constexpr double kLeastSize = 22;    // the smallest text a phone player reads without effort
constexpr double kLeastTarget = 88;  // the smallest button a finger hits without aiming

// Large headings may be lighter: WCAG's 24 px, or 18.7 px bold, on a phone 390 px wide.
bool large(const Look& l) { return l.size >= 40 || (l.bold && l.size >= 31); }

std::string pathOf(const Clip& c) {
  std::string p = c.name();
  for (const Clip* q = c.parent(); q && q->parent(); q = q->parent()) p = q->name() + "/" + p;
  return p;
}

bool inside(const Rect& inner, const Rect& outer, double room) {
  return inner.x >= outer.x + room - 1e-6 && inner.y >= outer.y + room - 1e-6 &&
         inner.x + inner.w <= outer.x + outer.w - room + 1e-6 &&
         inner.y + inner.h <= outer.y + outer.h - room + 1e-6;
}

std::string show(const Rect& r) {
  std::ostringstream o;
  o << "(" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.w) << "x"
    << std::lround(r.h) << ")";
  return o.str();
}

std::string hex(char32_t c) {
  std::ostringstream o;
  o << std::hex << std::uppercase << std::uint32_t(c);
  return o.str();
}

class FitCheck {
 public:
  FitCheck() : text_(LUMI_TEST_FONT) {}
  ~FitCheck() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (canvas_) SDL_FreeSurface(canvas_);
  }

  // Looks at every text drawn now; one line per fault in `faults`.
  void look(Stage& stage, const std::string& state, int w, int h) {
    view_ = Viewport::fit(w, h);
    state_ = state + " at " + std::to_string(w) + "x" + std::to_string(h);
    shapes_.clear();
    texts_.clear();
    drawn_ = 0;
    walk(*stage.root(), Affine{}, 1.0);
    checkContrastOnTheDrawing(stage, w, h);
  }

  std::vector<std::string> faults;
  int texts = 0;

 private:
  struct Shape {
    Rect box;
    const Clip* clip;
    int order;  // in drawing order, with the texts
  };

  void walk(const Clip& clip, const Affine& parent, double alpha) {
    double a = alpha * std::clamp(clip.alpha, 0.0, 1.0);
    if (a < 0.05) return;
    Affine m = parent * clip.localTransform();
    const Look& l = clip.look();
    if (dynamic_cast<const Button*>(&clip)) checkTarget(clip, l, m);
    if (l.kind == Look::Kind::Text) {
      checkText(clip, l, m);
    } else if (l.kind != Look::Kind::None && !l.box.empty()) {
      shapes_.push_back({m.apply(l.box), &clip, ++drawn_});
    }
    for (int i = 0, n = clip.numChildren(); i < n; ++i) {
      const Clip* c = clip.childAt(i);
      if (c->present()) walk(*c, m, a);
    }
  }

  // The inked part of a text block in block pixels, and the block's size; empty when blank.
  struct Ink {
    Rect ink;
    int w = 0, h = 0;
  };
  const Ink& inkOf(const Look& l, int px) {
    auto key = std::make_tuple(l.text, px, l.bold);
    auto found = inks_.find(key);
    if (found != inks_.end()) return found->second;
    Ink ink;
    if (SDL_Surface* s = text_.render(l.text, px, Look::Align::Left, Color{0, 0, 0, 255}, l.bold)) {
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
          if ((row[x] >> 24) < 64) continue;
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
      }
      if (x1 >= 0) ink.ink = {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
      ink.w = s->w, ink.h = s->h;
      SDL_FreeSurface(s);
    }
    return inks_.emplace(key, ink).first->second;
  }

  void checkText(const Clip& clip, const Look& l, const Affine& m) {
    if (l.text.empty() || l.size <= 0 || l.color.a == 0) return;
    // The pixel size the renderer picks (at rest: whole scales are steps of their own).
    double clipScale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    int px = int(std::lround(l.size * scaleStep(clipScale) * view_.scale));
    if (px < 1) return;
    const Ink& ink = inkOf(l, px);
    if (ink.ink.empty()) return;
    ++texts;
    double unit = l.size / px;
    Rect block = placeText(l, ink.w * unit, ink.h * unit);
    Rect local{block.x + ink.ink.x * unit, block.y + ink.ink.y * unit, ink.ink.w * unit, ink.ink.h * unit};
    Rect onStage = m.apply(local);
    if (!onStage.intersects(view_.visibleStage())) return;  // a carousel's page off to the side
    std::string what = state_ + ": \"" + l.text + "\" (" + pathOf(clip) + ") " + show(onStage);

    if (char32_t lacking = text_.missingGlyph(l.text))
      faults.push_back(what + " has a character the font lacks, U+" + hex(lacking));
    if (l.size < kLeastSize) faults.push_back(what + " is smaller than " + std::to_string(int(kLeastSize)));
    // Across its own box: a line wrapped for a width keeps to it.
    if (local.x < l.box.x - 0.5 || local.x + local.w > l.box.x + l.box.w + 0.5)
      faults.push_back(what + " runs out of its box " + show(m.apply(l.box)));
    if (!inside(onStage, view_.visibleStage(), 0)) {
      faults.push_back(what + " leaves the window " + show(view_.visibleStage()));
      return;
    }
    texts_.push_back({&clip, onStage, l.color, large(l), what, ++drawn_});
    // The panel: the last shape drawn behind the text that holds its middle.
    Point mid{onStage.x + onStage.w / 2, onStage.y + onStage.h / 2};
    for (auto s = shapes_.rbegin(); s != shapes_.rend(); ++s) {
      if (!s->box.contains(mid)) continue;
      if (!inside(onStage, s->box, kRoom))
        faults.push_back(what + " crosses its panel " + pathOf(*s->clip) + " " + show(s->box));
      // Over a plain fill the colours are known.
      const Look& under = s->clip->look();
      if (under.kind == Look::Kind::Rect || under.kind == Look::Kind::Ellipse) {
        double c = palette::contrast(l.color, under.color), least = large(l) ? 3.0 : 4.5;
        if (under.color.a > 200 && c < least)
          faults.push_back(what + " has a contrast of " + std::to_string(c) + " on " + pathOf(*s->clip));
      }
      return;
    }
  }

  void checkTarget(const Clip& clip, const Look& l, const Affine& m) {
    const HitShape& hit = clip.hitShape();
    Rect box = hit.kind == HitShape::Kind::Rect || hit.kind == HitShape::Kind::Ellipse ? hit.box : l.box;
    if (hit.kind == HitShape::Kind::Nothing || hit.kind == HitShape::Kind::Everywhere || box.empty()) return;
    Rect r = m.apply(box);
    if (!r.intersects(view_.visibleStage())) return;
    if (r.w < kLeastTarget - 0.5 || r.h < kLeastTarget - 0.5)
      faults.push_back(state_ + ": the button " + pathOf(clip) + " is a small target " + show(r));
  }

  // Over a picture the colours are the drawing's: the screen is drawn without its texts, and
  // each text's colour is held against the mean of what lies under its glyphs.
  void checkContrastOnTheDrawing(Stage& stage, int w, int h) {
    if (texts_.empty()) return;
    if (!canvas_ || canvas_->w != w || canvas_->h != h) {
      drawer_.reset();
      if (renderer_) SDL_DestroyRenderer(renderer_);
      if (canvas_) SDL_FreeSurface(canvas_);
      canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer_ = SDL_CreateSoftwareRenderer(canvas_);
      drawer_ = std::make_unique<StageRenderer>(renderer_);
    }
    std::vector<std::uint8_t> shown;
    for (Placed& t : texts_) {
      Look& l = const_cast<Clip*>(t.clip)->mutableLook();
      shown.push_back(l.color.a);
      l.color.a = 0;
    }
    drawer_->invalidate();  // each state is a new picture, not a change to the last one
    drawer_->draw(stage.root(), w, h);
    SDL_RenderFlush(renderer_);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const Placed& t = texts_[i];
      const_cast<Clip*>(t.clip)->mutableLook().color.a = shown[i];
      if (covered(t)) continue;
      Rect px = view_.toWindow(t.onStage);
      int x0 = std::max(0, int(px.x)), y0 = std::max(0, int(px.y));
      int x1 = std::min(w, int(std::ceil(px.x + px.w))), y1 = std::min(h, int(std::ceil(px.y + px.h)));
      double r = 0, g = 0, b = 0;
      int n = 0;
      for (int y = y0; y < y1; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas_->pixels) + y * canvas_->pitch);
        for (int x = x0; x < x1; ++x, ++n) {
          r += (row[x] >> 16) & 0xFF, g += (row[x] >> 8) & 0xFF, b += row[x] & 0xFF;
        }
      }
      if (n == 0) continue;
      Color under{std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 255};
      double c = palette::contrast(t.color, under), least = t.large ? 3.0 : 4.5;
      if (c < least)
        faults.push_back(t.what + " has a contrast of " + std::to_string(c) + " on the drawing under it (#" +
                         hex(std::uint32_t(under.r) << 16 | under.g << 8 | under.b) + ")");
    }
  }

  struct Placed {
    const Clip* clip;
    Rect onStage;
    Color color;
    bool large;
    std::string what;
    int order;
  };

  // A text with something drawn over it (a window's shade, a window) is not the one read.
  bool covered(const Placed& t) const {
    Point mid{t.onStage.x + t.onStage.w / 2, t.onStage.y + t.onStage.h / 2};
    for (const Shape& s : shapes_)
      if (s.order > t.order && s.box.contains(mid)) return true;
    return false;
  }

  TextRasterizer text_;
  SDL_Surface* canvas_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<StageRenderer> drawer_;
  std::vector<Placed> texts_;
  int drawn_ = 0;
  Viewport view_;
  std::string state_;
  std::vector<Shape> shapes_;
  std::map<std::tuple<std::string, int, bool>, Ink> inks_;
};

// A launch on the game screen of a running relationship, as the screenshots tool sets it up.
std::string onGameScreen(int kare, int lev, int expp, int num, int heart = 1234, int fura = 3,
                         int challenge = 3, int cp = 5, bool settle = true) {
  std::ostringstream s;
  s << "set ft true\nset nocm true\nset kare " << kare << "\nset lev " << lev << "\nset expp " << expp
    << "\nset oldtime 1700000000\nset coldt 1700000000\nset num " << num << "\nset heart " << heart
    << "\nset fura " << fura << "\nset challenge " << challenge << "\nset cp " << cp << "\n";
  if (settle) s << "frames 45\n";
  return s.str();
}

struct Script {
  std::string name;
  std::string text;  // "SHOT name" lines mark where to look (a driver screenshot)
};

std::vector<Script> scripts() {
  std::vector<Script> all;
  auto add = [&](std::string name, std::string text) { all.push_back({std::move(name), std::move(text)}); };

  // Each boyfriend drawn, his greeting, then the tutorial's pages with him.
  for (int b = 1; b <= 5; ++b) {
    std::ostringstream s;
    s << "rand " << (b - 1) / 5.0 + 0.1 << "\nframes 30\nSHOT wait\ntap 320 480\nframes 90\nSHOT met\n";
    for (int page = 1; page <= 5; ++page) s << "tap 320 480\nframes 8\nSHOT tutorial" << page << "\n";
    s << "tap 320 480\nframes 60\nSHOT first_game\n";
    add("lottery " + std::to_string(b), s.str());
  }
  // Every scene of every boyfriend, page by page.
  for (int b = 1; b <= 5; ++b) {
    for (int stage = 1; stage <= 5; ++stage) {
      std::ostringstream s;
      s << onGameScreen(b, stage, 9999, 2, 1234, 3, 3, 5, false) << "frames 60\nexpect-label k" << stage
        << "\nframes 40\nSHOT page1\n";
      for (int page = 2; page <= (stage == 5 ? 4 : 2); ++page)
        s << "tap 320 480\nframes 8\nSHOT page" << page << "\n";
      add("boyfriend " + std::to_string(b) + " scene " + std::to_string(stage), s.str());
    }
  }
  add("game", onGameScreen(2, 2, 40, 6) + "SHOT game\nback\nframes 8\nSHOT exit_dialog\n");
  add("opening ad",
      "set ft true\nset kare 3\nset lev 1\nset oldtime 1700000000\nset num 3\nframes 45\nSHOT ad\n");
  add("field ad", onGameScreen(5, 1, 0, 1, 300, 0, 3, 3) + "tap-fruit 0\nframes 70\nSHOT ad\n");
  add("tweet prompt", onGameScreen(1, 2, 0, 1, 300, 5, 3, 40) + "tap-fruit 0\nframes 70\nSHOT prompt\n");
  add("review prompt", onGameScreen(3, 2, 0, 1, 300, 1, 3, 40) + "tap-fruit 0\nframes 70\nSHOT prompt\n");
  add("challenge", onGameScreen(1, 3, 20, 4) + "tap-child screen/lovBtn\nframes 8\nSHOT full\n");
  add("challenge tired",
      onGameScreen(1, 3, 20, 4, 100, 0, 0) + "tap-child screen/lovBtn\nframes 8\nSHOT tired\n");
  std::string confess =
      onGameScreen(2, 3, 20, 4, 500, 2) +
      "tap-child screen/lovBtn\nframes 4\nrand 0.1\ntap-child screen/cha/end_btn1\nframes 10\n"
      "expect-label cha1\nSHOT level\n";
  add("confession won", confess + "rand 0.01\ntap-child screen/end_btn1\nframes 50\nSHOT result\n");
  add("confession lost", confess +
                             "rand 0.999\ntap-child screen/end_btn1\nframes 50\nSHOT dumped\n"
                             "tap-child screen/toji2Btn\nframes 8\nSHOT result\n"
                             "tap-child screen/toji3Btn\nframes 100\nSHOT ad\n");
  std::string shop =
      onGameScreen(1, 2, 20, 4, 1500) + "tap-child screen/stepBtn\nframes 10\nexpect-label shop\n";
  add("shop", shop + "SHOT page1\nswipe left\nframes 40\nSHOT page2\n");
  add("shop buying", shop +
                         "tap-child screen/level1/s3/c1btn\nframes 6\nSHOT confirm\n"
                         "tap-child screen/level1/h1w/get3Btn\nframes 8\nSHOT bought\n");
  add("shop short",
      onGameScreen(1, 2, 20, 4, 50) +
          "tap-child screen/stepBtn\nframes 10\ntap-child screen/level1/s2/c1btn\nframes 6\nSHOT "
          "not_enough\n");
  std::string album =
      "set k1l1 true\nset k2l1 true\nset k2l2 true\nset k4l1 true\nset k4l5 true\nset k4c true\n" +
      onGameScreen(2, 4, 20, 4) + "tap-child screen/albumBtn\nframes 20\nexpect-label album\n";
  add("album", album + "SHOT page\ntap-child screen/level2/p2/c2btn\nframes 6\nSHOT viewer\n");
  add("album pages", album + "swipe left\nframes 40\nSHOT locked\nswipe left\nframes 40\nSHOT complete\n");
  add("settings", onGameScreen(3, 2, 20, 4) +
                      "tap-child screen/setupBtn\nframes 10\nexpect-label setup\nSHOT on\n"
                      "tap-child screen/myuBtn\nframes 8\nSHOT muted\n");
  // The transfer window: its choices, the code with its QR code, a mistyped code, and the
  // question before an import (the code pasted back is this record's own).
  std::string transfer = onGameScreen(3, 2, 20, 4) +
                         "tap-child screen/setupBtn\nframes 10\nexpect-label setup\n"
                         "tap-child screen/transferBtn\nframes 6\nSHOT choices\n";
  add("transfer code",
      transfer +
          "tap-child screen/transferWindow/issueBtn\nframes 6\nSHOT code\n"
          "tap-child screen/transferWindow/copyBtn\nframes 6\nSHOT copied\n"
          "tap-child screen/transferWindow/closeBtn\nframes 6\ntap-child screen/transferBtn\n"
          "frames 6\ntap-child screen/transferWindow/enterBtn\nframes 6\nSHOT empty_field\n"
          "paste\nframes 2\nSHOT pasted\ntap-child screen/transferWindow/nextBtn\nframes 6\n"
          "SHOT confirm\ntap-child screen/transferWindow/yesBtn\nframes 6\nSHOT done\n");
  add("transfer mistyped", transfer +
                               "tap-child screen/transferWindow/enterBtn\nframes 6\n"
                               "type LUMI-0402T-GWA8G\nframes 2\nSHOT mistyped\n");
  return all;
}

TEST(TextFit, EveryTextStaysInItsPanelAndReadsClearlyAndEveryButtonTakesAFingerAtEveryShape) {
  FitCheck check;
  for (auto [w, h] : {std::pair{600, 800}, std::pair{640, 960}, std::pair{540, 960}, std::pair{390, 844}}) {
    for (const Script& s : scripts()) {
      ScreenshotFn look = [&](Stage& stage, const std::string& shot, int pw, int ph, std::string&) {
        check.look(stage, s.name + ", " + shot, pw, ph);
        return true;
      };
      std::string text;
      std::istringstream lines(s.text);
      for (std::string line; std::getline(lines, line);)
        text += (line.starts_with("SHOT ") ? "screenshot " + line.substr(5) : line) + "\n";
      DriverOptions o;
      o.screenW = w, o.screenH = h;
      o.clockSeconds = 1700000000;
      o.seed = 7;
      std::istringstream in(text);
      std::ostringstream out, err;
      ASSERT_EQ(runScript(in, o, look, out, err), 0)
          << s.name << " at " << w << "x" << h << ": " << err.str();
    }
  }
  for (const std::string& f : check.faults) ADD_FAILURE() << f;
  EXPECT_GT(check.texts, 0) << "no text was drawn: is the font beside the build missing?";
}

}  // namespace
}  // namespace lumi
