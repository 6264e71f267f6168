#pragma once
// Rounded rectangles and ellipses, antialiased, rasterised once per pixel size and colours.
#include <SDL.h>

#include "stage/look.hpp"

namespace lumi {

struct ShapeSpec {
  bool ellipse = false;
  int w = 0, h = 0;         // pixels
  double radius = 0;        // corner radius in pixels (rectangles)
  double outlineWidth = 0;  // pixels; drawn inside the edge
  Color fill, outline;
};

// A new ARGB surface of the shape (straight alpha), or null when it is empty.
SDL_Surface* rasteriseShape(const ShapeSpec& shape);

}  // namespace lumi
