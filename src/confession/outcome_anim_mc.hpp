#pragma once
// OutcomeAnimMc: the short animation on a confession's outcome frame. It sounds on its first
// frame and, on its last, stops and moves its parent (the confession) on by one frame: 40
// frames of fanfare for a success, 20 of a sigh for a dump. He is in it: his portrait in the
// heart and his yes for a success, his portrait over the cracking heart for a dump.
#include "stage/clip.hpp"

namespace lumi {

class OutcomeAnimMc : public Clip {
 public:
  enum class Kind { Success, Dumped };
  static constexpr int kSuccessFrames = 40;
  static constexpr int kDumpedFrames = 20;

  // boyfriend: the one she confessed to, 1..5.
  OutcomeAnimMc(Kind kind, int boyfriend);
  Kind kind() const { return kind_; }

 protected:
  void onFrame(int frame) override;

 private:
  void poseSuccess(int frame);
  void poseDumped(int frame);

  Kind kind_;
  Clip* heart_ = nullptr;  // success: the whole heart
  Clip* left_ = nullptr;   // dumped: the two halves of the heart
  Clip* right_ = nullptr;
  Clip* caption_ = nullptr;
  Clip* face_ = nullptr;    // dumped: his portrait above the heart
  Clip* answer_ = nullptr;  // success: his line
  Clip* sparkles_[4] = {};
};

}  // namespace lumi
