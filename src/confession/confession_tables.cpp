/*
 * Looks up the odds and rewards of a confession in fixed tables and formats the amounts for the
 * result frames. Each index is clamped first, so a level, counter or stage out of range reads the
 * nearest end of its table.
 */
#include "confession/confession_tables.hpp"

#include <algorithm>
#include <iterator>

namespace lumi::confession {

namespace {

// In both tables success and shown add up to 100, and next repeats the shown of the row below, so
// changing one row means changing its neighbour.
constexpr ChanceRow kGentle[] = {
    {50, "50%", "40%"}, {60, "40%", "30%"}, {70, "30%", "20%"},
    {80, "20%", "10%"}, {90, "10%", "1%"},  {99, "1%", "変化なし"},
};

constexpr ChanceRow kSteep[] = {
    {30, "70%", "60%"}, {40, "60%", "50%"}, {50, "50%", "40%"}, {60, "40%", "30%"},
    {70, "30%", "20%"}, {80, "20%", "10%"}, {90, "10%", "1%"},  {99, "1%", "変化なし"},
};

constexpr int kLove[kLevels] = {5, 8, 10, 20, 30, 40, 50, 60, 70, 80};
constexpr int kStageHearts[] = {30, 60, 120, 240, 480};

// Counters outside the table fall on its first or last row.
template <std::size_t N>
const ChanceRow& row(const ChanceRow (&table)[N], int counter) {
  // Counter 9 in the gentle table's six rows reads index 5, the 99 percent row.
  return table[std::clamp(counter, 0, int(N) - 1)];
}

}  // namespace

bool usesGentleTable(int level) { return level <= 1; }

ChanceRow chanceRow(int level, int counter) {
  return usesGentleTable(level) ? row(kGentle, counter) : row(kSteep, counter);
}

int loveReward(int level) { return kLove[std::clamp(level, 1, kLevels) - 1]; }

int heartsForStage(int stage) { return kStageHearts[std::clamp(stage, 1, int(std::size(kStageHearts))) - 1]; }

std::string successHeartsText() { return "+ " + std::to_string(kSuccessHearts); }
std::string loveText(int level) { return "+ " + std::to_string(loveReward(level)); }
std::string dumpHeartsText(int hearts) { return "+" + std::to_string(hearts); }

}  // namespace lumi::confession
