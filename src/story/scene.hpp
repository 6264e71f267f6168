#pragma once
// SceneMc: what a stage-up scene and an ending have in common. Frames 1 to 29 play by
// themselves (his picture rises out of a white light with rays and hearts); frame 30 stops and listens for
// releases anywhere on the screen; each release shows the next page; the frame after the last page stops
// listening and calls finish(), which writes the progress and leaves.
#include "stage/clip.hpp"
#include "story/story_rules.hpp"

namespace lumi {

struct StoryPage;

class SceneMc : public Clip {
 public:
  static constexpr int kFirstPage = kSceneFirstPage;
  // Boyfriend 1..5; his scene at the end of stage 1..kStageCount with its fixed number of pages.
  SceneMc(std::string name, int boyfriendNo, int stageNo, int pageCount);

  int boyfriendNo() const { return boyfriend_; }
  int stageNo() const { return stage_; }
  int lastFrame() const { return kFirstPage + pageCount_; }

  // The height the lines of a page take in the text panel, and the room the panel has.
  static double pageHeight(const StoryPage& page);
  static constexpr double kPageRoom = 214;

 protected:
  void onFrame(int frame) override;
  virtual void finish() = 0;

 private:
  void animate(int frame);
  void idle();
  void addPage(int index);

  int boyfriend_, stage_, pageCount_;
  Handle release_ = 0, idle_ = 0;
  Clip* rays_ = nullptr;
  Clip* picture_ = nullptr;
  Clip* veil_ = nullptr;
  Clip* ribbon_ = nullptr;
  Clip* panel_ = nullptr;
  Clip* stamp_ = nullptr;
  Clip* hint_ = nullptr;
  std::vector<Clip*> hearts_, burst_, sparkles_, pageClips_;
  int ticks_ = 0;
  double rayGlow_ = 0;                                 // the rays' strength as the intro left it
  int shownPage_ = 0, pageTick_ = 0, panelTick_ = -1;  // when the pages and this page appeared
};

}  // namespace lumi
