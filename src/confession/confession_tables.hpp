#pragma once
// The numbers of the ten confession levels: the odds by dump count, the love each level pays
// on success and the hearts a dump pays by the relationship's stage.
#include <string>

namespace lumi::confession {

inline constexpr int kLevels = 10;
inline constexpr int kSuccessHearts = 15;

// One row of a chance table: the success chance in percent, the dump chance shown for an
// attempt at this counter, and the one the dumped result announces for the next attempt.
struct ChanceRow {
  int success;
  const char* shown;
  const char* next;
};

// Level 1 uses the gentle table (from 50 %), levels 2 to 10 the steep one (from 30 %). Every
// dump at a level lowers the odds of the next dump there, down to 1 %.
bool usesGentleTable(int level);
ChanceRow chanceRow(int level, int counter);

int loveReward(int level);      // love points of a success
int heartsForStage(int stage);  // hearts of a dump, by the stage the relationship reached

std::string successHeartsText();         // "+ 15"
std::string loveText(int level);         // "+ 5" .. "+ 80"
std::string dumpHeartsText(int hearts);  // "+30": no blank after the plus

}  // namespace lumi::confession
