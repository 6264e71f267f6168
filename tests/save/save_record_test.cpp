// The save record: coercions, unset keys, canonical bytes, flushes that write only changes.
#include "app/save_record.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/headless/headless.hpp"

namespace lumi {
namespace {

TEST(SaveRecord, UnsetKeysReadFalseZeroOrNaN) {
  MemoryStorage st;
  SaveRecord r(st);
  EXPECT_FALSE(r.getBool("ft"));
  EXPECT_EQ(r.getInt("kare"), 0);
  // NaN never equals anything, itself included, so it needs isnan. Unlike the 0 of getInt, it lets
  // a caller tell an unset real from a stored zero.
  EXPECT_TRUE(std::isnan(r.getReal("ct")));
  // This comes after getReal on the same key: reading must not create it.
  EXPECT_FALSE(r.has("ct"));
}

TEST(SaveRecord, IntegerReadersCutTowardZeroAndWrapTo32Bits) {
  struct Case {
    double stored;
    std::int32_t read;
  };
  // Values are cut first, then reduced modulo 2^32: 4294967297 is 2^32 + 1 and reads 1, while
  // -2147483649 + 2^32 gives 2147483647. NaN and infinity have no integer and read 0. The lowest
  // int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
  const Case cases[] = {{1800.0, 1800},      {2.9, 2},
                        {-2.9, -2},          {2147483648.0, -2147483647 - 1},
                        {4294967297.0, 1},   {-2147483649.0, 2147483647},
                        {std::nan(""), 0},   {std::numeric_limits<double>::infinity(), 0},
                        {1099511627776.0, 0}};  // 2^40
  for (auto& c : cases) {
    MemoryStorage st;
    SaveRecord r(st);
    // Stored as a real, so the conversion under test happens in getInt.
    r.setReal("x", c.stored);
    EXPECT_EQ(r.getInt("x"), c.read) << "stored " << c.stored;
  }
}

TEST(SaveRecord, TypesCrossReadAsTheReaderExpects) {
  MemoryStorage st;
  SaveRecord r(st);
  r.setBool("b", true);
  r.setInt("i", 3);
  r.setReal("z", 0.0);
  // The reader converts: true becomes 1, a nonzero number becomes true, and 0.0 becomes false.
  EXPECT_EQ(r.getInt("b"), 1);
  EXPECT_TRUE(r.getBool("i"));
  EXPECT_DOUBLE_EQ(r.getReal("i"), 3.0);
  EXPECT_FALSE(r.getBool("z"));
}

TEST(SaveRecord, CanonicalJsonKeepsRealsRealAndSortsKeys) {
  MemoryStorage st;
  SaveRecord r(st);
  r.setReal("ct", 1800);
  r.setInt("kare", 3);
  r.setBool("ft", true);
  r.setReal("hhhh", 88.88888888888889);
  // The keys were set in another order. The .0 on 1800 matters, because without it a reload could
  // not tell the real from an integer.
  EXPECT_EQ(r.toJson(), R"({"ct":1800.0,"ft":true,"hhhh":88.88888888888889,"kare":3})");
}

TEST(SaveRecord, RoundTripKeepsEveryTypeAndValue) {
  MemoryStorage st;
  {
    // The inner scope ends this record before the next one loads, so only the storage carries the
    // values across.
    SaveRecord r(st);
    r.setReal("ct", 1800);
    r.setInt("heart", -5);
    r.setBool("k1l1", true);
    r.setReal("bsc", 0.35);
    ASSERT_TRUE(r.flush());
  }
  SaveRecord again(st);
  again.load();
  // std::get throws if the value holds another type. getReal would not notice, since it also reads
  // integers.
  EXPECT_EQ(std::get<double>(*again.raw("ct")), 1800.0);
  EXPECT_EQ(std::get<std::int32_t>(*again.raw("heart")), -5);
  EXPECT_EQ(std::get<bool>(*again.raw("k1l1")), true);
  EXPECT_EQ(std::get<double>(*again.raw("bsc")), 0.35);
}

TEST(SaveRecord, FlushWritesOnlyWhenTheBytesChanged) {
  MemoryStorage st;
  SaveRecord r(st);
  r.setReal("bsc", 0.5);
  r.flush();
  r.flush();
  // Setting the value it already has must not cause a write either, so the three flushes so far
  // add up to one.
  r.setReal("bsc", 0.5);
  r.flush();
  EXPECT_EQ(st.writes, 1);
  r.setReal("bsc", 0.6);
  r.flush();
  EXPECT_EQ(st.writes, 2);
  // Changed and changed back between two flushes (a tap undone within the frame): same bytes.
  r.setReal("bsc", 0.7);
  r.setReal("bsc", 0.6);
  r.flush();
  EXPECT_EQ(st.writes, 2);
  SaveRecord reloaded(st);
  reloaded.load();
  // load has to remember the bytes it read as already saved, or each launch would start with a
  // needless write.
  reloaded.flush();
  EXPECT_EQ(st.writes, 2) << "a record just read is already durable";
}

TEST(SaveRecord, FailedFlushKeepsValuesAndTheNextOneWritesThemAll) {
  MemoryStorage st;
  SaveRecord r(st);
  st.failWrites = true;
  r.setInt("heart", 10);
  EXPECT_FALSE(r.flush());
  r.setInt("fura", 2);
  EXPECT_FALSE(r.flush());
  st.failWrites = false;
  EXPECT_TRUE(r.flush());
  // heart was set before the first failure and still arrives, because a flush writes the whole
  // record and not just the latest change.
  EXPECT_EQ(st.content, R"({"fura":2,"heart":10})");
}

TEST(SaveRecord, DamagedFileIsKeptAsideAndTheGameStartsEmpty) {
  // The array and the bare number are valid JSON, but a record has to be an object, so they count
  // as damaged too.
  for (std::string bad : {"{\"ft\": tru", "[1,2,3]", "", "\xff\xfe garbage", "42"}) {
    MemoryStorage st;
    st.exists = true;
    st.content = bad;
    SaveRecord r(st);
    r.load();
    EXPECT_TRUE(r.values().empty()) << bad;
    // ASSERT stops here on a wrong size, because the next line indexes the first entry.
    ASSERT_EQ(st.keptAside.size(), 1u) << bad;
    EXPECT_EQ(st.keptAside[0], bad);
  }
}

TEST(SaveRecord, KeysOfAnUnknownTypeAreDroppedTheRestKept) {
  MemoryStorage st;
  st.exists = true;
  st.content = R"({"kare":"three","lev":2,"deep":{"a":[1]},"big":1099511627776,"nul":null})";
  SaveRecord r(st);
  r.load();
  EXPECT_FALSE(r.has("kare"));
  EXPECT_FALSE(r.has("deep"));
  EXPECT_FALSE(r.has("nul"));
  EXPECT_EQ(r.getInt("lev"), 2);
  EXPECT_EQ(r.getInt("big"), 0);  // 2^40 wraps to 0
  // One bad value does not make the file damaged: it parsed as an object, so it stays in place and
  // only the unusable keys are lost.
  EXPECT_TRUE(st.keptAside.empty());
}

// A damaged file stays until it has been moved aside: while it cannot be moved, nothing is
// written over it, and the record waits in memory.
TEST(SaveRecord, ADamagedFileIsNeverWrittenOver) {
  struct Unmovable : MemoryStorage {
    bool canMove = false;
    // While canMove is false the base version is not called, so the file stays put and keptAside
    // gains no entry.
    std::string keepAside() override { return canMove ? MemoryStorage::keepAside() : ""; }
  } disk;
  disk.exists = true;
  disk.content = "precious";
  SaveRecord r(disk);
  r.load();
  r.setBool("ft", true);
  EXPECT_FALSE(r.flush());
  // The second try must fail as well: one refused flush must not clear the guard on the file.
  EXPECT_FALSE(r.flush());
  EXPECT_TRUE(r.unsaved());
  EXPECT_EQ(disk.content, "precious");
  EXPECT_EQ(disk.writes, 0);
  disk.canMove = true;
  // No reload is needed. This flush tries the move again, and once it succeeds writes the value
  // that waited in memory.
  EXPECT_TRUE(r.flush());
  EXPECT_FALSE(r.unsaved());
  ASSERT_EQ(disk.keptAside.size(), 1u);
  EXPECT_EQ(disk.keptAside[0], "precious");
  EXPECT_EQ(disk.content, R"({"ft":true})");
}

// What could not be read may be the player's whole progress: it is neither moved nor written
// over, however often the game flushes, and the reason is there for the player.
TEST(SaveRecord, ARecordThatCannotBeReadIsNeitherMovedNorWrittenOver) {
  struct Locked : MemoryStorage {
    Read read(std::string& bytes) override {
      // On failure the buffer carries the reason instead of the file's contents, and the record
      // has to pass that text on through unreadable().
      bytes = "Permission denied";
      return Read::Failed;
    }
  } disk;
  disk.exists = true;
  disk.content = "precious";
  SaveRecord r(disk);
  r.load();
  EXPECT_NE(r.unreadable().find("Permission denied"), std::string::npos) << r.unreadable();
  EXPECT_NE(r.unreadable().find("memory save"), std::string::npos) << "names where it lives";
  r.setBool("ft", true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(r.flush());
  EXPECT_TRUE(r.unsaved());
  EXPECT_EQ(disk.content, "precious");
  EXPECT_EQ(disk.writes, 0);
  // Unlike a damaged file, this one is not set aside, so it is still in its place for a later
  // launch to read.
  EXPECT_TRUE(disk.keptAside.empty());
}

}  // namespace
}  // namespace lumi
