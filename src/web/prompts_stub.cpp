// Temporary: replaced by the real prompts.
#include "web/prompts.hpp"
namespace lumi {
TweetPromptMc::TweetPromptMc() : Clip("tw", 2) { stop(); }
void TweetPromptMc::onFrame(int) { stop(); }
ReviewPromptMc::ReviewPromptMc() : Clip("reb", 2) { stop(); }
void ReviewPromptMc::onFrame(int) { stop(); }
}  // namespace lumi
