/*
 * Reads a script line by line, cuts comments, splits the rest into words and turns the first word
 * into a call on one headless game. Storage, its lock and the platform settings are prepared
 * before the launch, and a record that cannot be read ends the run before any command. Helpers
 * throw BadLine for malformed input, and the loop in runScript turns it into a numbered message
 * and status 2. A failed expectation returns 1 directly. The transfer-code and text-field commands
 * live in runRecordLine, which the main chain tries in its turn.
 */
#include "driver/script_driver.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/record_commands.hpp"
#include "driver/headless_game.hpp"
#include "game/fruit_field.hpp"
#include "platform/save_file.hpp"

namespace lumi {

namespace {

// Thrown by the parsing helpers and the commands, and caught once per line in runScript, which
// adds the line number. It never leaves this file's loop, so helpers must be called from inside
// that try block.
struct BadLine {
  std::string why;
};

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

double number(const std::string& s) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so the end pointer must reach the end
  // of the word: "12px" parses as 12 but is refused. It also accepts "inf" and "nan", which the
  // finite test keeps away from coordinates and the clock.
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) throw BadLine{"not a number: " + s};
  return v;
}

long integer(const std::string& s) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) throw BadLine{"not an integer: " + s};
  return v;
}

// The fake clock's milliseconds are doubles: past this a timer's period no longer moves it on
// (now + period == now), so the driver's time stops here (about 280 years of play).
constexpr double kMaxClockMs = 8.0e12;

// Called before the clock moves, so a refused line leaves the time as it was. The sum is taken in
// doubles and cannot overflow for a large frame count.
void advanceable(HeadlessGame& g, double ms) {
  if (g.hp.clock.monoMs() + ms > kMaxClockMs)
    throw BadLine{"the clock would pass " + std::to_string(std::int64_t(kMaxClockMs / 1000)) +
                  " seconds of play"};
}

// The command itself is w[0], so n arguments mean n + 1 words. After this check w[1] to w[n] can
// be read without further tests.
void need(const std::vector<std::string>& w, std::size_t n) {
  if (w.size() != n + 1) throw BadLine{w[0] + " takes " + std::to_string(n) + " argument(s)"};
}

// `set` values: true/false, an integer, or a real written with a decimal point.
SaveRecord::Value parseValue(const std::string& s) {
  if (s == "true") return true;
  if (s == "false") return false;
  // The spelling picks the stored type: "5" is an integer, "5.0" and "5e0" are reals. The words
  // true and false both contain an "e", so they have to be handled before this test.
  if (s.find_first_of(".eE") != std::string::npos) return number(s);
  long v = integer(s);
  // A long may be wider than 32 bits, so the range is tested before the cast, which would
  // otherwise change the value.
  if (v < INT32_MIN || v > INT32_MAX) throw BadLine{"integer out of the 32-bit range: " + s};
  return static_cast<std::int32_t>(v);
}

// The transfer code's commands, as the command line has them, and the text field and
// clipboard its window uses; results go to `out`, in order with the script's other output.
bool runRecordLine(HeadlessGame& g, const std::string& line, const std::vector<std::string>& w,
                   std::ostream& out) {
  const std::string& c = w[0];
  if (c == "type") {
    // The rest of the line after one space, as typed or pasted into the open text field.
    if (w.size() < 2) throw BadLine{"type takes a text"};
    // Only one blank after the command is skipped, so further leading blanks belong to the text:
    // "type", two blanks and "ab" gives " ab". The command is searched for because the line may be
    // indented.
    std::size_t at = line.find(c) + c.size() + 1;
    std::string text = line.substr(at);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    bool typed = false;
    g.stage().dispatch([&] { typed = g.hp.system.typeText(text); });
    if (!typed) throw BadLine{"no text field is open"};
  } else if (c == "paste") {
    need(w, 0);
    if (!g.hp.system.textFieldOpen) throw BadLine{"no text field is open"};
    g.stage().dispatch([&] { g.hp.system.pasteIntoTextField(); });
  } else if (c == "clipboard") {
    need(w, 0);
    out << "clipboard " << g.hp.system.clipboard << '\n';
  } else if (c == "export-record") {
    need(w, 0);
    printRecordCode(g.record(), out, out);
  } else if (c == "import-record") {
    need(w, 1);
    takeRecordCode(g.record(), w[1], out, out);
  } else if (c == "undo-import") {
    need(w, 0);
    putBackRecord(g.record(), out, out);
  } else {
    // False means only that the word is not one of these commands, so runScript goes on to its
    // remaining branches. A known command with bad arguments throws instead.
    return false;
  }
  return true;
}

}  // namespace

int runScript(std::istream& script, const DriverOptions& o, const ScreenshotFn& screenshot, std::ostream& out,
              std::ostream& err) {
  // Checked before the multiplication by 1000 below: the limit of 10^12 seconds becomes 10^15
  // milliseconds, which fits in 64 bits.
  if (o.clockSeconds && (*o.clockSeconds > kMaxClockSeconds || *o.clockSeconds < -kMaxClockSeconds)) {
    err << "--clock must lie within " << kMaxClockSeconds << " seconds of the epoch\n";
    return 2;
  }
  // Stays null when no save folder is given, and the game then keeps its record in memory.
  std::unique_ptr<FileStorage> storage;
  if (!o.saveDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.saveDir, ec);
    // create_directories also returns false for a folder that already exists, so the error code
    // and the folder test decide, not its result.
    if (ec || !std::filesystem::is_directory(o.saveDir)) {
      err << "--save-dir " << o.saveDir << ": cannot use this folder\n";
      return 2;
    }
    storage = std::make_unique<FileStorage>(o.saveDir, std::string(LUMI_APP_ID) + ".json");
    // The lock is taken before the game is launched, so a second run on the same folder ends here
    // without having loaded or written the record.
    if (std::string why; !storage->lock(why)) {
      err << "luminapo: " << why << "; this copy ends and writes nothing\n";
      return 3;
    }
  }
  TraceFn trace;
  // Each trace line is flushed at once, so the lines before a crash are not lost. The callback
  // holds a reference to the output stream, which has to outlive the game.
  if (o.trace) trace = [&out](std::string_view line) { out << line << '\n' << std::flush; };
  HeadlessGame g(trace, std::move(storage));
  // The seed, clock, screen and system settings are all in place before launch, so the game is
  // constructed with them and not with the platform's defaults.
  g.hp.random = ScriptedRandom(o.seed);
  if (o.clockSeconds) g.hp.clock.setWallMs(*o.clockSeconds * 1000);
  g.hp.screen.width = g.hp.screen.resolutionX = o.screenW;
  g.hp.screen.height = g.hp.screen.resolutionY = o.screenH;
  g.hp.system.manufacturerText = o.platformText;
  g.hp.webViews.isSupported = o.webViews;
  g.launch();
  if (const std::string& why = g.record().unreadable(); !why.empty()) {
    err << "luminapo: " << why << ". The game does not start, so that no new game is written over it.\n";
    return 3;
  }

  std::string line;
  int lineNo = 0;
  while (std::getline(script, line)) {
    ++lineNo;
    // The cut is made before any command sees the line, so no argument or text can contain a "#".
    // Lines left blank are skipped but still counted, which keeps the reported numbers equal to
    // those in the script.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto w = words(line);
    if (w.empty()) continue;
    try {
      const std::string& c = w[0];
      if (c == "frames") {
        need(w, 1);
        long n = integer(w[1]);
        if (n < 0 || n > INT32_MAX) throw BadLine{"frames takes 0 to " + std::to_string(INT32_MAX)};
        advanceable(g, double(n) * kFrameMs);
        g.frames(int(n));
      } else if (c == "wait") {
        need(w, 1);
        double seconds = number(w[1]);
        if (seconds < 0) throw BadLine{"wait takes seconds from 0 on"};
        advanceable(g, seconds * 1000.0);
        g.wait(seconds);
      } else if (c == "tap" || c == "press" || c == "release") {
        need(w, 2);
        Point p{number(w[1]), number(w[2])};
        if (c == "tap")
          g.tap(p);
        else if (c == "press")
          g.stage().pointerDown(p);
        else
          g.stage().pointerUp(p);
      } else if (c == "tap-child") {
        need(w, 1);
        if (!g.tapChild(w[1])) throw BadLine{"no clip at " + w[1]};
      } else if (c == "tap-fruit") {
        need(w, 1);
        long n = integer(w[1]);
        const FruitField* field = FruitField::of(g.root().find("game"));
        if (!field) throw BadLine{"the game screen is not shown"};
        auto fruits = field->fruitClips();
        // Fruits are counted from 0: with three on the field, 0 to 2 are accepted. The negative
        // test comes first, so the cast to an unsigned index below cannot wrap.
        if (n < 0 || n >= long(fruits.size()))
          throw BadLine{"no fruit " + w[1] + " (" + std::to_string(fruits.size()) + " on the field)"};
        g.stage().tapClip(*fruits[std::size_t(n)]);
      } else if (c == "swipe") {
        need(w, 1);
        if (w[1] != "left" && w[1] != "right") throw BadLine{"swipe left or swipe right"};
        double dx = w[1] == "left" ? -200 : 200;
        // A left swipe goes down at x 320, passes 220 and is released at 120, all at y 480. The
        // clock moves 100 ms in between without a frame, so the gesture has a duration.
        g.stage().pointerDown({320, 480});
        g.hp.clock.advance(100);
        g.stage().pointerMove({320 + dx / 2, 480});
        g.stage().pointerUp({320 + dx, 480});
      } else if (c == "back") {
        need(w, 0);
        g.back();
      } else if (c == "background") {
        need(w, 0);
        g.background();
      } else if (c == "foreground") {
        need(w, 0);
        g.foreground();
      } else if (c == "rand") {
        if (w.size() < 2) throw BadLine{"rand takes one or more values"};
        std::vector<double> v;
        for (std::size_t i = 1; i < w.size(); ++i) {
          double r = number(w[i]);
          // 1 is excluded because a draw is scaled and floored: floor(r * 100) must stay at 99 or
          // below. The values are handed over after the loop, so one bad value means that none of
          // the line's values are queued.
          if (r < 0 || r >= 1) throw BadLine{"rand values must lie in [0, 1): " + w[i]};
          v.push_back(r);
        }
        g.hp.random.script(v);
      } else if (c == "label") {
        need(w, 0);
        out << "label " << g.label() << '\n';
      } else if (c == "dump") {
        need(w, 0);
        out << g.record().toJson() << '\n';
      } else if (c == "expect-label") {
        need(w, 1);
        // The label is compared as one word. A mismatch is a failed expectation with status 1,
        // while a malformed line gives 2, so a caller can tell the two apart.
        if (g.label() != w[1]) {
          err << "line " << lineNo << ": expected label " << w[1] << ", the root shows " << g.label() << '\n';
          return 1;
        }
      } else if (c == "expect-frame") {
        // What the player sees of a clip: a thumbnail unlocked, a window open, a button's look.
        need(w, 2);
        Clip* clip = g.find(w[1]);
        if (!clip) throw BadLine{"no clip at " + w[1]};
        long want = integer(w[2]);
        if (clip->currentFrame() != want) {
          err << "line " << lineNo << ": expected " << w[1] << " on frame " << want << ", it stands on frame "
              << clip->currentFrame() << '\n';
          return 1;
        }
      } else if (c == "expect-text") {
        // The text is the rest of the line after the path and one space, blanks included.
        if (w.size() < 2) throw BadLine{"expect-text takes a path and a text"};
        Clip* clip = g.find(w[1]);
        if (!clip) throw BadLine{"no clip at " + w[1]};
        // The search for the path starts behind the command word, since a path such as "text" also
        // occurs inside "expect-text". When nothing follows the path, the expected text is empty.
        std::size_t at = line.find(w[1], line.find(c) + c.size()) + w[1].size();
        std::string want = at < line.size() ? line.substr(at + 1) : "";
        if (clip->text() != want) {
          err << "line " << lineNo << ": expected " << w[1] << " to read \"" << want << "\", it reads \""
              << clip->text() << "\"\n";
          return 1;
        }
      } else if (c == "screenshot") {
        need(w, 1);
        std::filesystem::path p(w[1]);
        if (p.has_parent_path() && !std::filesystem::is_directory(p.parent_path()))
          throw BadLine{"no such folder: " + p.parent_path().string()};
        if (!screenshot) throw BadLine{"screenshots are not available in this build"};
        std::string why;
        if (!screenshot(g.stage(), w[1], o.screenW, o.screenH, why))
          throw BadLine{"screenshot failed: " + why};
      } else if (c == "set") {
        need(w, 2);
        if (!SaveRecord::storableKey(w[1])) throw BadLine{"a key must be UTF-8 text"};
        g.record().set(w[1], parseValue(w[2]));
        g.record().flush();
      } else if (runRecordLine(g, line, w, out)) {
      } else if (c == "web-loaded" || c == "web-error") {
        need(w, 0);
        g.stage().dispatch([&] {
          for (int id : g.hp.webViews.openIds())
            c == "web-loaded" ? g.hp.webViews.fireLoaded(id) : g.hp.webViews.fireError(id);
        });
      } else if (c == "web-link" || c == "web-redirect") {
        need(w, 1);
        int id = g.hp.webViews.newestOpen();
        // The id 0 stands for no open web view.
        if (!id) throw BadLine{"no web view is open"};
        // The last argument is the only difference between the two commands: true for web-link,
        // false for web-redirect.
        g.stage().dispatch([&] { g.hp.webViews.fireLocation(id, w[1], c == "web-link"); });
      } else {
        throw BadLine{"unknown command " + c};
      }
    } catch (const BadLine& b) {
      // The first bad line ends the whole run. What earlier lines did to the game and the record
      // is not undone.
      err << "line " << lineNo << ": " << b.why << '\n';
      return 2;
    }
    // The remaining lines are not read, but the run still passes through the output check below
    // and can return 0.
    if (g.hp.system.quitRequested) break;  // the app has ended
  }
  // A stream keeps its failed state, so this one test also catches a write that failed earlier in
  // the script.
  if (!out.flush()) {
    err << "cannot write the driver's output\n";
    return 2;
  }
  return 0;
}

}  // namespace lumi
