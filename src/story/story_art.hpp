#pragma once
// Small pieces of look shared by the lottery, the tutorial and the scenes. Every picture is an
// asset under assets/art/story, so a later art pass swaps files, not code.
#include <string>

#include "stage/clip.hpp"

namespace lumi::story {

// A background tall and wide enough for any phone around the 640 x 960 stage.
void addBackdrop(Clip& screen, const std::string& picture, Color under);

// Text colour that reads well on a fill of this colour.
Color inkOn(Color fill);
// The colour mixed toward ink by t (0..1): his accent, dark enough for text on white.
Color deepen(Color c, double t);
// c deepened toward the ink just enough to read as text on `under` (contrast 4.5).
Color readableOn(Color c, Color under);

// His name on a rounded plate of his colour.
Clip* addNamePlate(Clip& parent, std::string name, int boyfriend, Rect box, double size);

// Who speaks a line of a scene: a small round portrait over the left end of a plate with the
// name. Speaker 1..5 is he, in his colour; 0 is the heroine ("わたし").
Clip* addSpeakerPlate(Clip& parent, std::string name, int speaker, Rect box);

// His portrait, a round 1 : 1 picture, for the lottery, the first meeting and name plates.
std::string portraitPicture(int b);

}  // namespace lumi::story
