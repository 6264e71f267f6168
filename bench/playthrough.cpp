// A whole relationship played headless and drawn every frame at 540 x 960 by SDL's software
// renderer, as the window would: the lottery, the tutorial, the field, every scene and album
// visit, the shop, the settings, a confession, the ending and the next lottery. Prints the peak
// resident set of the process and the screens it went through.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_root.hpp"
#include "bench_support.hpp"
#include "driver/headless_game.hpp"
#include "game/fruit.hpp"
#include "game/game_screen.hpp"
#include "story/lottery.hpp"
#include "story/scene.hpp"

namespace lumi::bench {
namespace {

// Reads one number out of the kernel's status text: the first line beginning with key counts, and
// stol skips the blanks after the key and stops at the unit, so "VmHWM:   2048 kB" gives 2048.
// Without such a line the result is -1.
long statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return -1;
}

// Couples the game to its drawn picture. Frames run through here are stepped singly, so each is
// drawn and its label noted before the next; frames run on g directly are neither.
class Play {
 public:
  Play() : target_(540, 960) {}
  bool ok() const { return target_.ok(); }
  HeadlessGame g;

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      g.frames(1);
      target_.frame(g.stage().root());
      note();
    }
  }
  // A tap at a fixed point rather than on a named button, with one frame for the game to act on
  // it.
  void release() {
    g.tap({320, 470});
    frames(1);
  }
  bool tap(const char* path) {
    bool found = g.tapChild(path);
    frames(1);
    return found;
  }
  // Null while another screen is up, so ask again after running frames instead of keeping the
  // pointer.
  GameScreenMc* field() { return dynamic_cast<GameScreenMc*>(g.root().screen()); }
  // Runs frames until the label is no longer `from`; false when it stayed.
  bool leave(const std::string& from, int limit = 900) {
    for (int i = 0; i < limit && g.label() == from; ++i) frames(1);
    return g.label() != from;
  }
  // Repeats in a row collapse: game, game, album, game is kept as game, album, game.
  void note() {
    std::string l = g.label();
    if (visited.empty() || visited.back() != l) visited.push_back(l);
  }
  std::vector<std::string> visited;

 private:
  SoftwareTarget target_;
};

// The first tap's own frame counts too, so kFrames - 1 frames have run when the second tap comes.
bool lottery(Play& p) {
  p.release();
  p.frames(LotteryMc::kFrames - 2);
  p.release();
  return p.g.label() != "opening";
}

bool absorbOne(Play& p) {
  GameScreenMc* gs = p.field();
  if (!gs || gs->fruits().empty()) return false;
  // A weak handle, taken before the tap, tells when this very fruit is gone, even if the whole
  // screen went with it.
  auto tapped = gs->fruits().front()->weak();
  p.g.stage().tapClip(*gs->fruits().front());
  for (int i = 0; i < 600 && p.field() == gs && alive<Clip>(tapped); ++i) p.frames(1);
  // Leaving the field counts as success as well, since the fruit may have filled the love bar.
  return !alive<Clip>(tapped) || p.field() != gs;
}

bool scene(Play& p, int pages) {
  p.frames(SceneMc::kFirstPage - 1);
  for (int i = 0; i < pages; ++i) p.release();
  return p.g.label() == "album" || p.g.label() == "opening";
}

bool sideScreen(Play& p, const char* button, const char* label) {
  if (!p.tap(button) || p.g.label() != label) return false;
  p.frames(60);
  if (!p.tap("screen/backBtn")) return false;
  p.frames(2);
  return p.g.label() == "game";
}

// The taps' results are not looked at: a missed one leaves the wrong label, which the two label
// checks catch.
bool confession(Play& p) {
  GameScreenMc* gs = p.field();
  if (!gs) return false;
  p.g.record().setInt("challenge", 3);
  p.frames(1);
  p.tap("screen/lovBtn");
  p.frames(10);
  p.tap("screen/cha/end_btn1");
  if (p.g.label().rfind("cha", 0) != 0) return false;
  p.frames(10);
  p.g.hp.random.script({0.0});  // a success: back to the field
  p.tap("screen/end_btn1");
  p.frames(60);
  p.tap("screen/tojiBtn");
  p.frames(2);
  return p.g.label() == "game";
}

int run() {
  Play p;
  if (!p.ok()) {
    std::fprintf(stderr, "playthrough: no software renderer: %s\n", SDL_GetError());
    return 1;
  }
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "playthrough: %s (on %s)\n", what, p.g.label().c_str());
    return 1;
  };
  p.g.hp.random.script({0.5});
  p.g.launch();
  p.frames(14);
  if (p.g.label() != "opening" || !lottery(p) || p.g.label() != "tyut") return fail("no first lottery");
  for (int i = 0; i < 5; ++i) p.release();
  if (p.g.label() != "game") return fail("the tutorial did not lead to the game");
  p.frames(2);
  // Indexed by stage, so entry 0 is only padding: two pages for stages 1 to 4, four for stage 5.
  const int pages[] = {0, 2, 2, 2, 2, 4};
  for (int stage = 1; stage <= 5; ++stage) {
    GameScreenMc* gs = p.field();
    if (!gs) return fail("no field");
    if (!absorbOne(p)) return fail("a fruit was not absorbed");
    // Stage 1 earns its love fruit by fruit; later stages absorb one and have the rest set by
    // hand, which keeps the run short. The label is tested first because field() is null once the
    // screen has changed.
    if (stage == 1) {
      while (p.g.label() == "game" && p.field()->love < p.field()->loveNeeded())
        if (!absorbOne(p)) return fail("a fruit was not absorbed");
    } else {
      p.field()->love = p.field()->loveNeeded();
    }
    if (!p.leave("game")) return fail("the full bar did not lead on");
    if (!scene(p, pages[stage])) return fail("the scene did not end");
    // The last scene ends on the opening, not in the album, so there is no way back to tap.
    if (stage == 5) break;
    p.frames(30);
    p.g.wait(120);  // a full field again
    if (!p.tap("screen/backBtn")) return fail("no way back from the album");
    p.frames(2);
    // Each side trip must end on the game again, as the next stage starts from the field.
    if (stage == 2 && !sideScreen(p, "screen/stepBtn", "shop")) return fail("the shop");
    if (stage == 3 && !sideScreen(p, "screen/setupBtn", "setup")) return fail("the settings");
    if (stage == 3 && !sideScreen(p, "screen/albumBtn", "album")) return fail("the album");
    if (stage == 4 && !confession(p)) return fail("the confession");
  }
  // The tutorial comes only after the first lottery; this one must lead straight to the game.
  if (p.g.label() != "opening" || !lottery(p) || p.g.label() != "game") return fail("no next lottery");
  p.frames(300);

  std::string route;
  for (auto& l : p.visited) route += (route.empty() ? "" : " ") + l;
  std::printf("playthrough: %s\n", route.c_str());
  // Read last, because the kernel's high-water mark then covers the whole run; 204800 kB prints as
  // 200.0 MB.
  std::printf("peak resident set: %.1f MB\n", double(statusKb("VmHWM:")) / 1024.0);
  return 0;
}

}  // namespace
}  // namespace lumi::bench

int main() { return lumi::bench::run(); }
