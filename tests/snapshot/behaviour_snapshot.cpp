// Prints what the game does under seeded random play, for comparing two builds that must behave
// alike (a refactor): every trace line, and every few hundred frames the shown tree and the
// record. Two builds of the same behaviour print the same bytes.
//
//   behaviour_snapshot [frames per run]
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/app_root.hpp"
#include "app/save_record.hpp"
#include "monkey.hpp"
#include "stage/clip.hpp"

namespace {

using namespace lumi;

// Plays four seeded runs and writes everything to standard output, ready for a byte comparison. In
// each run the game's trace lines are printed with the frame they occurred on, while a Monkey
// drives the game step by step. At intervals dumpTree prints the clips from the root down,
// followed by the record as JSON. Children are printed in child order, so a changed drawing order
// shows up too.
std::string rect(const Rect& r) {
  return traceNumber(r.x) + ',' + traceNumber(r.y) + ',' + traceNumber(r.w) + ',' + traceNumber(r.h);
}

// A clip that is not present is left out together with everything below it.
void dumpTree(const Clip& c, int depth, std::ostream& out) {
  if (!c.present()) return;
  const Look& look = c.look();
  out << std::string(std::size_t(depth) * 2, ' ') << (c.name().empty() ? "-" : c.name()) << " f"
      << c.currentFrame() << '/' << c.totalFrames() << (c.isPlaying() ? " playing" : "") << " @"
      << traceNumber(c.x) << ',' << traceNumber(c.y) << " s" << traceNumber(c.scaleX) << ','
      << traceNumber(c.scaleY) << " a" << traceNumber(c.alpha) << (c.takesInput() ? " input" : "");
  out << " look" << int(look.kind) << ' ' << rect(look.box);
  if (!look.image.empty()) out << " image " << look.image;
  if (!look.text.empty()) {
    std::string t = look.text;
    // Line breaks in a text become '|', so each clip stays on one line of the dump.
    for (char& ch : t)
      if (ch == '\n') ch = '|';
    out << " text \"" << t << "\" size " << traceNumber(look.size) << " align " << int(look.align)
        << (look.bold ? " bold" : "");
  }
  out << " colour " << int(look.color.r) << ',' << int(look.color.g) << ',' << int(look.color.b) << ','
      << int(look.color.a) << " hit" << int(c.hitShape().kind) << ' ' << rect(c.hitShape().box) << '\n';
  for (int i = 0; i < c.numChildren(); ++i) dumpTree(*c.childAt(i), depth + 1, out);
}

struct Run {
  std::uint64_t seed;
  int width, height;
  bool webViews;
};

}  // namespace

int main(int argc, char** argv) {
  // atol gives 0 for an argument that is not a number, and then only the seed headers and any
  // start-up trace lines are printed.
  long frames = argc > 1 ? std::atol(argv[1]) : 20000;
  const Run runs[] = {{1, 640, 960, true}, {2, 540, 960, true}, {3, 640, 960, false}, {4, 600, 800, true}};
  for (const Run& run : runs) {
    std::cout << "==== seed " << run.seed << '\n';
    // Declared before the game because the trace callback holds a reference to it; lines traced
    // before the loop carry frame 0.
    long frame = 0;
    HeadlessGame g([&](std::string_view line) { std::cout << frame << ' ' << line << '\n'; });
    // Scaled so that the game's own draws and the Monkey's choices start from different seeds.
    g.hp.random = ScriptedRandom(run.seed * 7919);
    g.hp.screen.width = g.hp.screen.resolutionX = run.width;
    g.hp.screen.height = g.hp.screen.resolutionY = run.height;
    g.hp.webViews.isSupported = run.webViews;
    soak::Monkey monkey(g, run.seed);
    for (frame = 0; frame < frames; ++frame) {
      if (!monkey.step()) {
        std::cout << "failed: " << monkey.failure() << '\n';
        // Ends this run only; the next seed still plays.
        break;
      }
      // Dumps on frames 0, 250, 500 and so on, but only while the game runs.
      if (frame % 250 == 0 && g.running()) {
        std::cout << "---- frame " << frame << " label " << g.label() << '\n';
        dumpTree(g.root(), 0, std::cout);
        std::cout << g.record().toJson() << '\n';
      }
    }
  }
}
