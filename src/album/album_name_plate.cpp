/*
 * Builds the album's name plate for one boyfriend as a clip of three frames: not met, current and
 * met. The pieces for all three are made at once, each with the first and last frame it shows on,
 * so changing his state takes only a move to another frame. Pieces common to the current and the
 * met frame span kCurrent to kMet, which needs those two to stay neighbours with kUnknown outside
 * them.
 */
#include "album/album_name_plate.hpp"

#include <string>
#include <string_view>

#include "art/palette.hpp"
#include "story/cast.hpp"
#include "story/story_art.hpp"
#include "ui/pieces.hpp"

namespace lumi {

namespace {
// Centred on the clip's origin, so the pieces' boxes are measured from the middle of the plate: x
// from -300 to 300, y from -75 to 75.
constexpr Rect kPlate{-300, -75, 600, 150};

// The profile on two lines, broken after its first sentence, so it fits beside the portrait.
std::string twoLines(std::string_view profile) {
  // Positions count bytes, hence stop.size() and not 1. "A。B。" becomes "A。", a line break, "B。"; a
  // profile with no full stop, or with its first at the very end, stays on one line.
  std::string s(profile);
  const std::string stop = "。";
  auto at = s.find(stop);
  if (at != std::string::npos && at + stop.size() < s.size()) s.insert(at + stop.size(), "\n");
  return s;
}
}  // namespace

AlbumNamePlateMc::AlbumNamePlateMc(int b) : Clip("nam", 3) {
  const Boyfriend& him = boyfriend(b);
  setFrameLook(kUnknown, Look::picture("album/plate_unknown", kPlate));
  setFrameLook(kCurrent, Look::picture("album/plate", kPlate));
  setFrameLook(kMet, Look::picture("album/plate", kPlate));
  setHitShape(HitShape::nothing());

  // Not met yet: a grey stranger without a name.
  addPiece(*this, "avatarUnknown", Look::oval({-270, -48, 96, 96}, rgb(0x9a8590)), kUnknown, kUnknown);
  addPiece(*this, "markUnknown", Look::label("？", {-270, -40, 96, 80}, 56, palette::white), kUnknown,
           kUnknown);
  addPiece(*this, "nameUnknown",
           Look::label("？？？", {-150, -56, 420, 60}, 44, palette::outline, Look::Align::Left), kUnknown,
           kUnknown);
  addPiece(*this, "profileUnknown",
           Look::label("まだ出会っていません", {-150, 10, 430, 40}, 24, palette::outline, Look::Align::Left),
           kUnknown, kUnknown);

  // Met: his colour, his portrait, his name and his line.
  addPiece(*this, "band", Look::fill({-292, -67, 14, 134}, him.accent, 7), kCurrent, kMet);
  // Four units wider than the portrait on every side, which leaves a rim of his colour around it.
  addPiece(*this, "ring", Look::oval({-270, -56, 112, 112}, him.accent), kCurrent, kMet);
  addPiece(*this, "avatar", Look::picture(story::portraitPicture(b), {-266, -52, 104, 104}), kCurrent, kMet);
  addPiece(*this, "nameText",
           Look::heading(std::string(him.name), {-144, -60, 300, 64}, 48, palette::ink, Look::Align::Left),
           kCurrent, kMet);
  addPiece(*this, "profileText",
           Look::label(twoLines(him.profile), {-144, 6, 430, 60}, 22, palette::ink, Look::Align::Left),
           kCurrent, kMet);
  addPiece(*this, "nowBadge", Look::picture("album/badge_now", {150, -62, 130, 52}), kCurrent, kCurrent);
  addPiece(*this, "nowText", Look::heading("いまの彼", {150, -58, 130, 44}, 24, palette::white), kCurrent,
           kCurrent);
  // Same boxes as the badge and text above; their frames never overlap, so just one pair shows.
  addPiece(*this, "metBadge", Look::picture("album/badge_met", {150, -62, 130, 52}), kMet, kMet);
  addPiece(*this, "metText", Look::heading("思い出", {150, -58, 130, 44}, 24, palette::outline), kMet, kMet);
  // Holds the clip on its frame; otherwise it would play on through the three states.
  stop();
}

}  // namespace lumi
