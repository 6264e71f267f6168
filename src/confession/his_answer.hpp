#pragma once
// His portrait and his answer to her confession, for the outcome animations and the results:
// the face of the boyfriend she confessed to, and his one line in a speech bubble under it.
#include <string>

#include "stage/clip.hpp"

namespace lumi::confession {

// The boyfriend's round portrait on a white ring, filling `box` (a square).
Clip* addHisFace(Clip& parent, std::string name, int boyfriend, Rect box);

// His line for this outcome (boyfriend 1..5; any other number reads as boyfriend 1) in a speech bubble
// filling `box`: its tail points up at a portrait above (the box about 500 : 120), or left at
// one beside it (about 420 : 100).
enum class Tail { Up, Left };
Clip* addHisBubble(Clip& parent, std::string name, int boyfriend, bool accepted, Rect box, double size,
                   Tail tail = Tail::Up);

}  // namespace lumi::confession
