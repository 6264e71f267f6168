// Temporary: replaced by the real dialog.
#include "confession/challenge_dialog.hpp"
namespace lumi {
// The clip has two frames and is held on the first from the start.
ChallengeDialogMc::ChallengeDialogMc() : Clip("cha", 2) { stop(); }
void ChallengeDialogMc::SetUP() {}
void ChallengeDialogMc::playListDepthOrder() {}
void ChallengeDialogMc::Click_end() {}
void ChallengeDialogMc::Click_can() {}
void ChallengeDialogMc::buse() {}
// Stops on whichever frame is entered, so the clip stays there until something moves it.
void ChallengeDialogMc::onFrame(int) { stop(); }
GameScreenMc* ChallengeDialogMc::screen() const { return nullptr; }
}  // namespace lumi
