#pragma once
// His portrait and his answer to her confession, for the outcome animations and the results:
// the face of the boyfriend she confessed to, and his one line in a speech bubble under it.
#include <string>

#include "stage/clip.hpp"

namespace lumi::confession {

// Boyfriend b's round portrait on a white ring, filling `box` (a square).
Clip* addHisFace(Clip& parent, std::string name, int b, Rect box);

// His line for this outcome (b = 1..5; any other b reads as boyfriend 1) in a speech bubble
// filling `box`: its tail points up at a portrait above (the box about 500 : 120), or left at
// one beside it (about 420 : 100).
enum class Tail { Up, Left };
Clip* addHisBubble(Clip& parent, std::string name, int b, bool accepted, Rect box, double size,
                   Tail tail = Tail::Up);

}  // namespace lumi::confession
