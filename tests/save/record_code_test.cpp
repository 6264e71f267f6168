// The transfer code: a whole relationship's record survives the trip; every damaged code is
// refused with its own message and leaves the record byte for byte as it was; one import can
// be undone.
#include "app/record_code.hpp"

#include <gtest/gtest.h>

#include "app/record_transfer.hpp"
#include "platform/headless/headless.hpp"

namespace lumi {
namespace {

// A player deep into her third boyfriend: every key type, stamps past January 2038 (negative
// on 32 bits), bought levels, dump counters, and the boot's metrics of this device.
void fillRelationship(SaveRecord& r) {
  r.setBool("ft", true);
  r.setInt("kare", 3);
  r.setInt("lev", 4);
  r.setInt("expp", 118);
  r.setInt("exppp", 7);
  r.setReal("bsc", 0.625);
  r.setInt("heart", 2345);
  r.setInt("fura", 12);
  r.setInt("cp", 29);
  r.setInt("num", 10);
  r.setInt("count", 9);
  // Read as unsigned, this is 4294967296 - 2147000000 = 2147967296, which is 483649 seconds, about
  // 5.6 days, past the 32-bit limit of 2147483647. coldt below lies 30 seconds earlier.
  r.setInt("oldtime", -2147000000);  // 2038-01-19 plus some days, wrapped
  r.setInt("challenge", 2);
  r.setInt("coldt", -2147000030);
  r.setInt("endcnt", 2);
  r.setBool("soundd", true);
  r.setBool("nocm", false);
  r.setReal("ct", 1800.0);
  // Five l keys each for 1 and 2, and four more for 3 below, make the 14 pictures the summary test
  // expects. The k1c and k2c keys do not count towards them.
  for (int b = 1; b <= 2; ++b) {
    r.setBool("k" + std::to_string(b) + "c", true);
    for (int m = 1; m <= 5; ++m) r.setBool("k" + std::to_string(b) + "l" + std::to_string(m), true);
  }
  for (int m = 1; m <= 4; ++m) r.setBool("k3l" + std::to_string(m), true);
  // Even n stores true and odd n stores false, so a code that lost the false values or shifted
  // them by one place would not compare equal.
  for (int n = 2; n <= 10; ++n) r.setBool("chlev" + std::to_string(n), n % 2 == 0);
  for (int n = 1; n <= 10; ++n) r.setInt("clev" + std::to_string(n), n * 3);
  // The eight keys from here to ps are the same ones withoutMetrics erases. The two lists have to
  // agree, or a metric left in the expected map breaks the comparisons with a code's values.
  r.setInt("sh", 2400);
  r.setInt("sw", 1080);
  r.setReal("ssh", 960.0);
  r.setReal("ssw", 640.0);
  r.setReal("hhhh", 90.5);
  r.setReal("hhhhh", 1050.5);
  r.setReal("pad", 2.2222);
  r.setReal("ps", 0.0);
  // The tests that compare storage bytes need the record on disk, not only in memory.
  r.flush();
}

// The map is taken by value, so the keys are erased from a copy and the caller's record keeps its
// metrics.
SaveRecord::Map withoutMetrics(SaveRecord::Map m) {
  for (const char* k : {"sh", "sw", "ssh", "ssw", "hhhh", "hhhhh", "pad", "ps"}) m.erase(k);
  return m;
}

TEST(RecordCode, AWholeRelationshipComesBackTheSame) {
  MemoryStorage st;
  SaveRecord r(st);
  fillRelationship(r);
  CodeMade made = makeRecordCode(r);
  ASSERT_FALSE(made.code.empty()) << made.problem.detail;
  EXPECT_TRUE(made.code.starts_with("LUMI-"));
  // The string is a set of single characters, not a prefix to match, so small letters and the
  // capital O are among what would fail here.
  EXPECT_EQ(made.code.find_first_not_of("LUMI-0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos);
  // Small enough for a phone camera to read off a screen as a QR code.
  EXPECT_LT(made.code.size(), 300u) << made.code;

  CodeRead back = readRecordCode(made.code);
  ASSERT_TRUE(back.values) << back.problem.detail;
  // makeRecordCode was given the whole record, metrics included, and leaves them out itself, so
  // they have to be stripped from the expected side.
  EXPECT_EQ(*back.values, withoutMetrics(r.values()));
  // The way a player pastes it: small letters, line breaks, O for zero.
  std::string sloppy;
  for (std::size_t i = 0; i < made.code.size(); ++i) {
    char c = made.code[i];
    // The first five characters, LUMI-, keep their case. The swap of zero for O comes after this
    // line, so that O stays a capital among the small letters.
    if (i >= 5 && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c == '0') c = 'O';
    sloppy += c;
    // Counting from 0, index 39 is the 40th character, so a line break follows the 40th, the 80th
    // and so on, wherever that falls within a group.
    if (i % 40 == 39) sloppy += "\r\n";
  }
  CodeRead again = readRecordCode(sloppy);
  ASSERT_TRUE(again.values) << again.problem.detail;
  EXPECT_EQ(*again.values, *back.values);
}

TEST(RecordCode, ImportKeepsThisDevicesMetricsAndCanBeUndoneOnce) {
  MemoryStorage there;
  SaveRecord from(there);
  fillRelationship(from);
  std::string code = makeRecordCode(from).code;

  MemoryStorage here;
  SaveRecord to(here);
  to.setBool("ft", true);
  to.setInt("kare", 5);
  // This key is not in the code, so it must be gone after the import. sw and pad must survive, and
  // sh is left unset so that a metric carried over from the other device would show.
  to.setBool("k5l1", true);
  to.setInt("sw", 750);
  to.setReal("pad", 1.5);
  to.flush();
  const std::string before = here.content;
  const int writesBefore = here.writes;

  CodeRead read = readRecordCode(code);
  ASSERT_TRUE(read.values);
  TransferOutcome done = importRecord(to, *read.values);
  ASSERT_TRUE(done.ok) << done.message;
  // A single further write means no half-imported record ever reaches the disk. Filling the spare
  // slot, checked below, does not count in writes.
  EXPECT_EQ(here.writes, writesBefore + 1) << "one flush";
  EXPECT_EQ(withoutMetrics(to.values()), withoutMetrics(from.values()));
  // The import replaces the relationship instead of merging into it: a key that the code lacks
  // disappears.
  EXPECT_FALSE(to.has("k5l1"));
  EXPECT_EQ(to.getInt("sw"), 750);
  EXPECT_EQ(to.getReal("pad"), 1.5);
  EXPECT_FALSE(to.has("sh")) << "the other device's metrics stay there";
  // The spare slot holds the exact bytes from before the import, which undoImport puts back.
  EXPECT_EQ(here.spareSlot->content, before);

  // What reached the disk is what a relaunch reads.
  SaveRecord relaunched(here);
  relaunched.load();
  EXPECT_EQ(relaunched.values(), to.values());

  ASSERT_TRUE(canUndoImport(to));
  TransferOutcome undone = undoImport(to);
  ASSERT_TRUE(undone.ok) << undone.message;
  EXPECT_EQ(here.content, before);
  EXPECT_FALSE(canUndoImport(to));
  // The first undo used up the way back, so a second one must fail and leave the restored bytes
  // alone, not bring the import in again.
  EXPECT_FALSE(undoImport(to).ok);
  EXPECT_EQ(here.content, before);
}

TEST(RecordCode, AFailedSaveLeavesTheRecordAsItWas) {
  MemoryStorage there;
  SaveRecord from(there);
  fillRelationship(from);
  CodeRead read = readRecordCode(makeRecordCode(from).code);
  ASSERT_TRUE(read.values);

  MemoryStorage here;
  SaveRecord to(here);
  to.setInt("heart", 5);
  to.flush();
  // auto makes this a copy. A reference could follow the record through the import and end up
  // compared with itself.
  const auto values = to.values();
  here.failWrites = true;
  EXPECT_FALSE(importRecord(to, *read.values).ok);
  // An ordinary failed flush keeps the new values in memory for the next try; a failed import must
  // put the old ones back, or a later flush would save an import the player was told had failed.
  EXPECT_EQ(to.values(), values);
  EXPECT_EQ(here.content, R"({"heart":5})");
}

// Edits of a good code, each with the message the player sees.
std::string changedAt(std::string code, std::size_t at) {
  // The result always differs from the input, and both letters may occur in a code, so a refusal
  // has to come from the code not adding up, not from an unusable character.
  code[at] = code[at] == 'Z' ? 'Y' : 'Z';
  return code;
}

TEST(RecordCode, DamagedCodesAreRefusedAndTouchNothing) {
  MemoryStorage there;
  SaveRecord from(there);
  fillRelationship(from);
  const std::string good = makeRecordCode(from).code;
  // If the middle falls on a hyphen, the next position is taken, so the change hits a character
  // that carries data.
  const std::size_t mid = good.size() / 2 + (good[good.size() / 2] == '-' ? 1 : 0);

  // These maps go through encodeRecordCode, which encodes them where makeRecordCode would refuse.
  // The codes are well formed, so only the checks on their contents can turn them away.
  SaveRecord::Map outOfRange{{"ft", true}, {"kare", std::int32_t{9}}};
  SaveRecord::Map wrongType{{"ft", std::int32_t{1}}};
  SaveRecord::Map unknownKey{{"k6l1", true}};
  SaveRecord::Map deviceKey{{"sw", std::int32_t{640}}};
  SaveRecord::Map negativeHearts{{"heart", std::int32_t{-1}}};
  SaveRecord::Map bigStamina{{"challenge", std::int32_t{4}}};

  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  // The wording also fixes which reason wins when several apply. A code missing its last 12
  // characters is reported as cut, not as mistyped, and the link is called foreign although it
  // contains characters no code uses. A second paste with its prefix and one without it get
  // different messages. The binary text is given its length of 10 so that its two closing zero
  // bytes are kept.
  const Case cases[] = {
      {"empty", "", "コードを入力してください"},
      {"blanks only", " \n\t", "コードを入力してください"},
      {"one character changed", changedAt(good, mid), "コードが正しくありません。1文字ずつ確かめてください"},
      {"last character changed", changedAt(good, good.size() - 1),
       "コードが正しくありません。1文字ずつ確かめてください"},
      {"cut", good.substr(0, good.size() - 12), "コードが途中で切れています。最後まで貼り付けてください"},
      {"cut to the prefix", "LUMI-", "コードが途中で切れています。最後まで貼り付けてください"},
      {"doubled", good + good, "コードが2回貼り付けられています。1回分だけにしてください"},
      {"doubled body", good + good.substr(5),
       "コードの後ろに余分な文字があります。1回分だけ貼り付けてください"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "コードに使えない文字が含まれています"},
      {"a foreign character", good.substr(0, 10) + "*" + good.substr(11),
       "コードに使えない文字が含まれています"},
      {"another game's text", "ABCD-EFGH-1234-5678", "ルミナポ！の引き継ぎコードではありません"},
      {"a link", "https://example.com/?code=LUMI", "ルミナポ！の引き継ぎコードではありません"},
      {"Japanese text", "ひきつぎコード", "コードに使えない文字が含まれています"},
      {"a future version", encodeRecordCode(withoutMetrics(from.values()), kRecordCodeVersion + 1),
       "新しいバージョンのゲームで発行されたコードです。ゲームを更新してから入力してください"},
      {"version zero", encodeRecordCode({}, 0), "ルミナポ！の引き継ぎコードではありません"},
      {"a boyfriend out of range", encodeRecordCode(outOfRange), "記録の値が範囲外です（kare）"},
      {"negative hearts", encodeRecordCode(negativeHearts), "記録の値が範囲外です（heart）"},
      {"stamina above three", encodeRecordCode(bigStamina), "記録の値が範囲外です（challenge）"},
      {"a boolean key holding an integer", encodeRecordCode(wrongType),
       "コードの中身が、このゲームの記録として正しくありません"},
      {"a key the record does not know", encodeRecordCode(unknownKey),
       "コードの中身が、このゲームの記録として正しくありません"},
      {"a device's own key", encodeRecordCode(deviceKey),
       "コードの中身が、このゲームの記録として正しくありません"},
  };
  for (auto& c : cases) {
    // Each case gets fresh storage and a fresh record, so one that did leave a mark could not
    // affect the next.
    MemoryStorage here;
    SaveRecord to(here);
    fillRelationship(to);
    const std::string disk = here.content;
    const auto memory = to.values();

    // Refusal happens at this step, before there are values to hand to importRecord.
    CodeRead read = readRecordCode(c.text);
    EXPECT_FALSE(read.values) << c.what;
    EXPECT_EQ(read.problem.message, c.message) << c.what << " (" << read.problem.detail << ")";
    EXPECT_EQ(here.content, disk) << c.what;
    EXPECT_EQ(to.values(), memory) << c.what;
    // A refused code must not create an undo copy either, or the player would be offered an undo
    // for an import that never happened.
    EXPECT_FALSE(here.spareSlot) << c.what;
  }
}

TEST(RecordCode, EveryCharacterChangedIsNoticed) {
  MemoryStorage st;
  SaveRecord r(st);
  fillRelationship(r);
  const std::string good = makeRecordCode(r).code;
  for (std::size_t at = 5; at < good.size(); ++at) {
    if (good[at] == '-') continue;
    // Each position gets one wrong letter, so this covers every place in the code but not every
    // possible substitution.
    EXPECT_FALSE(readRecordCode(changedAt(good, at)).values) << "character " << at;
  }
}

TEST(RecordCode, ARecordWithValuesOutOfRangeIsNotIssued) {
  MemoryStorage st;
  SaveRecord r(st);
  // One more than the 10 that fillRelationship stores and that is accepted. Nothing is flushed, so
  // the refusal comes from the values in memory.
  r.setInt("num", 11);
  CodeMade made = makeRecordCode(r);
  EXPECT_TRUE(made.code.empty());
  EXPECT_NE(made.problem.message.find("num"), std::string::npos);
}

TEST(RecordCode, SummaryNamesWhatThePlayerRecognises) {
  MemoryStorage st;
  SaveRecord r(st);
  fillRelationship(r);
  RecordSummary s = summarize(*readRecordCode(makeRecordCode(r).code).values);
  EXPECT_EQ(s.boyfriend, 3);
  EXPECT_EQ(s.stage, 4);
  EXPECT_EQ(s.hearts, 2345);
  // Ten pictures from the first two and four from the third.
  EXPECT_EQ(s.pictures, 14);
}

}  // namespace
}  // namespace lumi
