#pragma once
// The headless driver: runs the game without a window from a script of one command a line.
// See the README for the commands.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "stage/stage.hpp"

namespace lumi {

// --clock: far enough for any date a player's phone could show, near enough for milliseconds
// in 64 bits.
constexpr std::int64_t kMaxClockSeconds = 1'000'000'000'000;

struct DriverOptions {
  std::string saveDir;  // empty: a record in memory
  std::uint64_t seed = 1;
  std::optional<std::int64_t> clockSeconds;
  int screenW = 640, screenH = 960;
  std::string platformText = "Android";
  bool webViews = true;
  bool trace = false;
};

// Writes the frame shown now as a PNG of w x h pixels; false (with a reason) when it cannot.
using ScreenshotFn = std::function<bool(Stage&, const std::string& path, int w, int h, std::string& error)>;

// Exit status: 0 at the end of the script, 1 on a failed expectation, 2 for a bad line or an
// output that cannot be written, 3 when the save folder is another run's or its record cannot
// be read.
int runScript(std::istream& script, const DriverOptions& options, const ScreenshotFn& screenshot,
              std::ostream& out, std::ostream& err);

}  // namespace lumi
