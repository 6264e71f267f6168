#pragma once
// The record of a player past the first launch, the one most tests start from: the lottery has
// drawn a boyfriend and saved `ft`, so the boot goes straight to the game screen. A test writes
// what it is about on top of it.
#include <optional>

#include "app/save_record.hpp"

namespace lumi::test {

struct ReturningPlayer {
  int kare = 1;  // the current boyfriend
  int lev = 1;   // his stage
  // The last pause (`oldtime`), in whole seconds; unset, the game screen has never run.
  std::optional<int> pausedAt = std::nullopt;
  // False saves `nocm`: no opening ad window over the game screen in this launch.
  bool openingAdWindow = true;
};

inline void returningPlayer(SaveRecord& r, const ReturningPlayer& player = {}) {
  r.setBool("ft", true);
  r.setInt("kare", player.kare);
  r.setInt("lev", player.lev);
  if (player.pausedAt) r.setInt("oldtime", *player.pausedAt);
  if (!player.openingAdWindow) r.setBool("nocm", true);
}

}  // namespace lumi::test
