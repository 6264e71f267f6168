#pragma once
// Screen metrics every screen that lays itself out by the aspect ratio computes for itself.
#include "platform/platform.hpp"

namespace lumi {

struct ScreenMetrics {
  int sh = 0, sw = 0;      // visible height and width, device pixels
  double ssh = 0, ssw = 0;  // stage height and width, stage units
  double ss = 0;           // stage units per device pixel across the width
  double hh = 0;           // screen height in stage units
  double hhh = 0;          // screen height beyond the stage
  double hhhh = 0;         // half of it: the margin above the stage
  double hhhhh = 0;        // the screen's bottom edge
  double pad = 0;          // aspect ratio, height over width
  double ps = 0;           // half of (screen width in pixels minus stage width)

  bool tall() const { return pad >= 1.5; }

  // A zero visible size falls back to the screen resolution and then to 640 x 960, and a zero
  // stage size to 640 x 960, so that no screen ever divides by zero.
  static ScreenMetrics measure(Screen& screen);
};

}  // namespace lumi
