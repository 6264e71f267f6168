/*
 * Derives layout numbers from the visible bounds, the resolution and the stage size, each step
 * building on those before it.
 */
#include "app/screen_metrics.hpp"

#include <cmath>

namespace lumi {

ScreenMetrics ScreenMetrics::measure(Screen& screen) {
  ScreenMetrics m;
  Rect b = screen.visibleBounds();
  m.screenHeightPx = static_cast<int>(std::trunc(b.h));
  m.screenWidthPx = static_cast<int>(std::trunc(b.w));
  Point res = screen.resolution();
  if (m.screenWidthPx == 0) m.screenWidthPx = static_cast<int>(std::trunc(res.x));
  if (m.screenWidthPx == 0) m.screenWidthPx = 640;
  if (m.screenHeightPx == 0) m.screenHeightPx = static_cast<int>(std::trunc(res.y));
  if (m.screenHeightPx == 0) m.screenHeightPx = 960;
  Point st = screen.stageSize();
  m.stageWidth = st.x == 0 ? 640 : st.x;
  m.stageHeight = st.y == 0 ? 960 : st.y;
  // The width alone sets the scale, and it must be nonzero by now. A 1080 x 2160 screen over a 640
  // x 960 stage has a visible height of 1280 units, 320 beyond the stage and 160 above it.
  m.unitsPerPx = m.stageWidth / m.screenWidthPx;
  m.screenHeight = m.screenHeightPx * m.unitsPerPx;
  m.heightBeyondStage = m.screenHeight - m.stageHeight;
  m.marginAboveStage = m.heightBeyondStage / 2;
  m.screenBottom = m.stageHeight + m.marginAboveStage;
  m.aspectRatio = double(m.screenHeightPx) / m.screenWidthPx;
  m.sideMarginPx = (m.screenWidthPx - m.stageWidth) / 2;
  return m;
}

}  // namespace lumi
