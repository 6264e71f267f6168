/*
 * Builds the story screens' backdrops and name plates, and keeps text legible on them by measured
 * contrast. Plates take a boyfriend's accent as fill and pick the name's colour from it, through
 * inkOn or, for the heroine, readableOn, which darkens by way of deepen.
 */
#include "story/story_art.hpp"

#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"
#include "ui/pieces.hpp"
#include "ui/wash.hpp"

namespace lumi::story {

void addBackdrop(Clip& screen, const std::string& picture, Color under) {
  addPiece(screen, "bgFill", wash(under));
  addPiece(screen, "bg", Look::picture(picture, kArtBounds));
}

Color inkOn(Color fill) {
  // A tie goes to the ink.
  return palette::contrast(palette::ink, fill) >= palette::contrast(palette::white, fill) ? palette::ink
                                                                                          : palette::white;
}

Color readableOn(Color c, Color under) {
  // Toward the ink in small steps, so the colour keeps as much of its own hue as it can.
  for (double t = 0; t < 1; t += 0.05) {
    // The first try, t = 0, is c itself, so a colour that already reads well comes back unchanged.
    Color d = deepen(c, t);
    if (palette::contrast(d, under) >= 4.5) return d;
  }
  // On a dark ground no step may reach 4.5; full ink is then returned regardless.
  return deepen(c, 1);
}

Color deepen(Color c, double t) {
  // Fractions are cut off: 255 toward 59 at t = 0.5 gives 157. Alpha is left as it was.
  auto mix = [t](std::uint8_t a, std::uint8_t b) { return std::uint8_t(a + (b - a) * t); };
  Color ink = rgb(0x3b2a33);
  return {mix(c.r, ink.r), mix(c.g, ink.g), mix(c.b, ink.b), c.a};
}

Clip* addNamePlate(Clip& parent, std::string name, int boyfriend, Rect box, double size) {
  Color accent = lumi::boyfriend(boyfriend).accent;
  Clip* plate = addPiece(parent, std::move(name), Look::fill(box, accent, box.h / 2));
  plate->mutableLook().outline = rgb(0x7a2f4f);
  addPiece(*plate, "nameText",
           Look::label(std::string(lumi::boyfriend(boyfriend).name), box, size, inkOn(accent)));
  return plate;
}

Clip* addSpeakerPlate(Clip& parent, std::string name, int speaker, Rect box) {
  bool her = speaker == 0;
  Color fill = her ? palette::blush : lumi::boyfriend(speaker).accent;
  // The portrait is taller than the plate: a 40-high box gives a 48 face, a plate starting 24
  // further right, and a ring of 52 whose middle matches the plate's.
  double face = box.h + 8;
  Rect plate{box.x + face / 2, box.y, box.w - face / 2, box.h};
  Clip* plateClip = addPiece(parent, std::move(name), Look::fill(plate, fill, box.h / 2));
  plateClip->mutableLook().outline = her ? palette::rose : palette::outline;
  Rect round{box.x - 2, box.y - 6, face + 4, face + 4};
  addPiece(*plateClip, "ring", Look::oval(round, her ? palette::rose : palette::white));
  addPiece(*plateClip, "face",
           Look::picture(her ? "cast/heroine_portrait" : portraitPicture(speaker),
                         {round.x + 2, round.y + 2, face, face}));
  // Speaker 0 has no cast entry used here, so her name, colour and portrait are given directly.
  std::string who = her ? "わたし" : std::string(lumi::boyfriend(speaker).name);
  addPiece(*plateClip, "nameText",
           Look::label(who, {box.x + face, box.y, box.w - face, box.h}, 22,
                       her ? readableOn(palette::deepRose, fill) : inkOn(fill)));
  return plateClip;
}

std::string portraitPicture(int b) { return "cast/kare" + std::to_string(b) + "_portrait"; }

}  // namespace lumi::story
