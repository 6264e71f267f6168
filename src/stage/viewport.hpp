#pragma once
// How the 640 x 960 stage sits in a window: scaled uniformly to fit, centred. On a window
// taller than 2:3 the visible area reaches above and below the stage (backgrounds are drawn
// taller than the stage to fill it); on a wider one it reaches left and right, framed by bars
// where it passes the art (kArtBounds).
#include "stage/geometry.hpp"
#include "stage/stage.hpp"

namespace lumi {

struct Viewport {
  double scale = 1;                 // window pixels per stage unit
  double offsetX = 0, offsetY = 0;  // window pixel of stage point (0, 0)
  double windowW = kStageWidth, windowH = kStageHeight;

  static Viewport fit(double windowW, double windowH) {
    Viewport v;
    v.windowW = windowW;
    v.windowH = windowH;
    if (windowW <= 0 || windowH <= 0) return v;
    v.scale = std::min(windowW / kStageWidth, windowH / kStageHeight);
    v.offsetX = (windowW - kStageWidth * v.scale) / 2;
    v.offsetY = (windowH - kStageHeight * v.scale) / 2;
    return v;
  }
  Point toStage(Point px) const { return {(px.x - offsetX) / scale, (px.y - offsetY) / scale}; }
  Point toWindow(Point st) const { return {st.x * scale + offsetX, st.y * scale + offsetY}; }
  Rect toWindow(Rect r) const {
    return {r.x * scale + offsetX, r.y * scale + offsetY, r.w * scale, r.h * scale};
  }
  // The visible area in stage units.
  Rect visibleStage() const {
    Point a = toStage({0, 0}), b = toStage({windowW, windowH});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
};

}  // namespace lumi
