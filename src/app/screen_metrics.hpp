#pragma once
// Screen metrics every screen that lays itself out by the aspect ratio computes for itself.
#include "platform/platform.hpp"

namespace lumi {

struct ScreenMetrics {
  int screenHeightPx = 0, screenWidthPx = 0;  // the visible bounds, device pixels
  double stageHeight = 0, stageWidth = 0;     // stage units
  double unitsPerPx = 0;                      // stage units per device pixel across the width
  double screenHeight = 0;                    // the visible height in stage units
  double heightBeyondStage = 0;               // what of it the stage does not cover
  double marginAboveStage = 0;                // half of that, above the stage (the top edge is at minus this)
  double screenBottom = 0;                    // the visible bottom edge, in stage units
  double aspectRatio = 0;                     // height over width
  double sideMarginPx = 0;                    // half of (screen width in pixels minus stage width)

  bool tall() const { return aspectRatio >= 1.5; }

  // A zero visible size falls back to the screen resolution and then to 640 x 960, and a zero
  // stage size to 640 x 960, so that no screen ever divides by zero.
  static ScreenMetrics measure(Screen& screen);
};

}  // namespace lumi
