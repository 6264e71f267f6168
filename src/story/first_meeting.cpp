/*
 * Builds a page for each boyfriend up front, then picks one on frame 1 from the number in the save
 * record. The lottery must write that number before it adds this clip, or the wrong page opens.
 */
#include "story/first_meeting.hpp"

#include "app/record_schema.hpp"
#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"
#include "story/story_art.hpp"
#include "story/story_script.hpp"
#include "ui/pieces.hpp"

namespace lumi {

int boyfriendFromRecord(int stored) {
  if (stored <= 1) return 1;
  return stored <= kBoyfriendCount ? stored : 0;
}

namespace {

// Joins every line of his scene 0 into one text, a line break between them, whoever speaks.
std::string greeting(int b) {
  std::string text;
  for (auto& page : storyScene(b, 0).pages)
    for (auto& line : page.lines) {
      if (!text.empty()) text += '\n';
      text += wrapText(line.text, 17);
    }
  return text;
}

}  // namespace

FirstMeetingMc::FirstMeetingMc() : Clip("firstMeeting", kFrames) {
  // Everything sits below his portrait, between y 600 and 900 of the stage.
  for (int b = 1; b <= kBoyfriendCount; ++b) {
    auto page = std::make_unique<Clip>("kare" + std::to_string(b));
    // Frame 1 is kept for reading the record, so boyfriend 3 is on frame 4.
    page->showOnFrame(b + 1);
    story::addNamePlate(*page, "namePlate", b, {190, 610, 260, 64}, 36);
    addPiece(*page, "profileText",
             Look::label(std::string(boyfriend(b).profile), {20, 684, 600, 44}, 24, palette::ink));
    Clip* bubble = addPiece(*page, "greeting", Look::fill({50, 740, 540, 120}, palette::white, 30));
    bubble->mutableLook().outline = boyfriend(b).accent;
    addPiece(*bubble, "greetingText",
             Look::label(greeting(b), {70, 744, 500, 112}, 28,
                         story::readableOn(boyfriend(b).accent, palette::white)));
    addChild(std::move(page));
  }
}

void FirstMeetingMc::onFrame(int frame) {
  // The jump below brings this clip to frame b + 1, which must not read the record and jump again.
  if (frame != 1) return;
  stop();
  int b = boyfriendFromRecord(keys::boyfriend.read(stage()->record()));
  // The clip stays stopped on frame 1, where no page shows, and no picture is unlocked.
  if (b == 0) return;  // no such boyfriend: nothing to meet
  SaveRecord& r = stage()->record();
  keys::pictureUnlocked(b, 1).write(r, true);
  r.flush();
  gotoAndStop(b + 1);
}

}  // namespace lumi
