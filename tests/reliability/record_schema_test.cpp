// The record's schema against what the game really stores.
#include "app/record_schema.hpp"

#include <gtest/gtest.h>

#include "monkey.hpp"

namespace lumi {
namespace {

// Stored names are a file format: an old record must keep reading the same keys.
TEST(RecordSchema, FamiliesSpellTheStoredNames) {
  const std::pair<std::string, const char*> cases[] = {
      {keys::boyfriendDone(5).name, "k5c"},
      {keys::pictureUnlocked(3, 2).name, "k3l2"},
      {keys::levelBought(10).name, "chlev10"},
      {keys::dumpsAtLevel(7).name, "clev7"},
      {keys::love.name, "expp"},
      {keys::staminaMinuteStart.name, "coldt"},
  };
  for (auto& [name, stored] : cases) EXPECT_EQ(name, stored);
}

// A key written with the wrong type or outside its range would be refused by the transfer code
// and read wrongly by an older build: random play over every screen writes none.
TEST(RecordSchema, EveryKeyTheGameWritesIsKnownAndFitsItsRule) {
  for (std::uint64_t seed : {11u, 12u}) {
    HeadlessGame g;
    g.hp.random = ScriptedRandom(seed);
    soak::Monkey monkey(g, seed);
    ASSERT_TRUE(monkey.run(12000)) << monkey.failure();
    for (auto& [key, value] : g.record().values()) {
      auto rule = ruleOf(key);
      ASSERT_TRUE(rule) << key;
      EXPECT_TRUE(fits(*rule, value)) << key << " = " << g.record().toJson();
    }
  }
}

}  // namespace
}  // namespace lumi
