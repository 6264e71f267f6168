#pragma once
// SaveNoticeMc, the root's topmost child `saveNotice`: a small notice over every screen while
// the player's progress is not on the disk (the last flush failed, or the record could not be
// read and nothing is written). It goes at the first flush that succeeds.
#include <string_view>

#include "stage/clip.hpp"

namespace lumi {

// Said to the player when the game will not start on a save folder (in a message box).
inline constexpr std::string_view kAlreadyOpenText =
    "ルミナポ！はすでに起動しています。\n同じ保存データで同時に遊べるのは\nひとつだけです。";
inline constexpr std::string_view kUnreadableText =
    "保存データを読み込めないため、\n起動できません。\n新しいデータで上書きしないよう、\nここで終了します。";

class SaveNoticeMc : public Clip {
 public:
  SaveNoticeMc();

 protected:
  void onFrame(int frame) override;

 private:
  void follow();
  Clip* text_;
};

}  // namespace lumi
