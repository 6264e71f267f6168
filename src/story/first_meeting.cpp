#include "story/first_meeting.hpp"

#include "app/save_record.hpp"
#include "art/palette.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"
#include "story/story_art.hpp"
#include "story/story_script.hpp"
#include "ui/pieces.hpp"

namespace lumi {

int boyfriendForKare(int kare) {
  if (kare <= 1) return 1;
  return kare <= kBoyfriendCount ? kare : 0;
}

namespace {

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
    page->showOnFrame(b + 1);
    Clip& p = *page;
    story::addNamePlate(p, "namePlate", b, {190, 610, 260, 64}, 36);
    addPiece(p, "profileText",
             Look::label(std::string(boyfriend(b).profile), {20, 684, 600, 44}, 24, palette::ink));
    Clip* bubble = addPiece(p, "greeting", Look::fill({50, 740, 540, 120}, palette::white, 30));
    bubble->mutableLook().outline = boyfriend(b).accent;
    addPiece(*bubble, "greetingText",
             Look::label(greeting(b), {70, 744, 500, 112}, 28,
                         story::readableOn(boyfriend(b).accent, palette::white)));
    addChild(std::move(page));
  }
}

void FirstMeetingMc::onFrame(int frame) {
  if (frame != 1) return;
  stop();
  int b = boyfriendForKare(stage()->record().getInt("kare"));
  if (b == 0) return;  // no such boyfriend: nothing to meet
  SaveRecord& r = stage()->record();
  r.setBool("k" + std::to_string(b) + "l1", true);
  r.flush();
  gotoAndStop(b + 1);
}

}  // namespace lumi
