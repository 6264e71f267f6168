// The settings screen's 引き継ぎ window: its button clear of everything on the screen, the
// code with its copy button, a typed code checked before anything changes, the question before
// replacing, the undo, and the Back key held while it shows.
#include "web/transfer_window.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/record_code.hpp"
#include "app/save_record.hpp"
#include "driver/headless_game.hpp"
#include "returning_player.hpp"
#include "stage/button.hpp"

namespace lumi {
namespace {

struct Transfer : ::testing::Test {
  HeadlessGame g;

  // Writes the record before the boot, so the game starts from it. The edit runs last and can
  // override the defaults, among them the one dump that the undo test expects to see again.
  void open(const std::function<void(SaveRecord&)>& edit = {}) {
    g.preset([&](SaveRecord& r) {
      test::returningPlayer(r);
      r.setInt("fura", 1);
      if (edit) edit(r);
    });
    g.boot();
    g.root().gotoLabel("setup");
    // One frame, so that the settings screen is built before a test looks for its clips.
    g.frames(1);
  }
  TransferWindowMc& window() { return *dynamic_cast<TransferWindowMc*>(g.find("screen/transferWindow")); }
  // A failed ASSERT leaves only this helper, not the test that called it, so the path is printed
  // to tell which tap went wrong. The eight frames give the button time to act before the next
  // check.
  void tap(const char* path) {
    ASSERT_TRUE(g.tapChild(path)) << path;
    g.frames(8);
  }
  std::string message() { return g.find("screen/transferWindow/messageText")->text(); }
  // The record as stored, byte for byte. Comparing it whole catches a change in any field, not
  // just in those a test thinks of.
  std::string disk() {
    std::string bytes;
    g.hp.storage->read(bytes);
    return bytes;
  }
};

// The code of another phone's record: her second boyfriend at stage 3, sound off, dumped 7 times.
std::string otherPhonesCode() {
  // A storage of its own, so making the code does not touch the record of the game under test.
  MemoryStorage st;
  SaveRecord r(st);
  test::returningPlayer(r, {.kare = 2, .lev = 3, .pausedAt = -2140000000});
  r.setInt("heart", 640);
  r.setInt("fura", 7);
  // True means the sound is off: after the import the test expects a volume of 0.
  r.setBool("soundd", true);
  // The preview of this record is expected to say アルバム 2/25枚, with these two flags set.
  r.setBool("k2l1", true);
  r.setBool("k2l2", true);
  return makeRecordCode(r).code;
}

TEST_F(Transfer, TheButtonBreaksNoRectangleOfTheScreenOnAnyShape) {
  // Height over width runs from 1.33 through 1.5 and 1.78 to 2.16, so both banner forms come up.
  // Each shape boots a game of its own, with the size set before the boot.
  for (auto [w, h] : {std::pair{600, 800}, {640, 960}, {540, 960}, {390, 844}}) {
    HeadlessGame run;
    run.hp.screen.width = run.hp.screen.resolutionX = w;
    run.hp.screen.height = run.hp.screen.resolutionY = h;
    run.preset([](SaveRecord& r) { test::returningPlayer(r); });
    run.boot();
    run.root().gotoLabel("setup");
    run.frames(1);
    Clip& s = *run.root().screen();
    Rect mine = s.child("transferBtn")->stageBounds();
    for (const char* other :
         {"myuBtn", "reBtn", "twittBtn", "lineBtn", "tyutBtn", "pBtn", "backBtn", "adFrame", "hat"})
      EXPECT_FALSE(mine.intersects(s.child(other)->stageBounds())) << w << "x" << h << ": " << other;
    // Every web view the screen opened: the banner and the ad window.
    int views = 0;
    for (auto& [id, view] : run.hp.webViews.views()) {
      // Closed views stay in the list with their last rectangle, and they cover nothing any more.
      if (view.disposed) continue;
      ++views;
      EXPECT_FALSE(mine.intersects(view.rect)) << w << "x" << h << ": web view " << id;
    }
    // Without this the loop above would also pass with no view open.
    EXPECT_GE(views, 2);
    EXPECT_GE(mine.x, 0);
    EXPECT_LE(mine.x + mine.w, 640);
  }
}

TEST_F(Transfer, TheWindowHoldsTheBackKeyWhileItShows) {
  open();
  tap("screen/transferBtn");
  // Frame 1 is the closed window and frame 2 its first page. The root's windowOpen flag has to
  // change together with it.
  EXPECT_EQ(window().currentFrame(), 2);
  EXPECT_TRUE(g.root().windowOpen);
  g.back();
  g.frames(2);
  EXPECT_EQ(g.root().exitDialog()->currentFrame(), 1) << "no exit dialog over the window";
  tap("screen/transferWindow/closeBtn");
  EXPECT_EQ(window().currentFrame(), 1);
  EXPECT_FALSE(g.root().windowOpen);
  g.back();
  g.frames(2);
  EXPECT_EQ(g.root().exitDialog()->currentFrame(), 2) << "the Back key works as before once it is closed";
}

TEST_F(Transfer, IssueShowsTheRecordsCodeAndCopiesItWhole) {
  open([](SaveRecord& r) { r.setInt("heart", 321); });
  tap("screen/transferBtn");
  tap("screen/transferWindow/issueBtn");
  // Worked out from the live record apart from the window, so a code made from stale or partial
  // data would differ.
  const std::string code = makeRecordCode(g.record()).code;
  EXPECT_EQ(window().code(), code);
  // The text on the screen is broken into lines for reading; with the breaks taken out it must
  // equal the code that the copy button hands over.
  std::string shown;
  for (char c : g.find("screen/transferWindow/codeText")->text())
    if (c != '\n') shown += c;
  EXPECT_EQ(shown, code) << "the grouped text is the code, broken only into lines";
  EXPECT_GT(g.find("screen/transferWindow/qr")->numChildren(), 20) << "the QR code is drawn";
  tap("screen/transferWindow/copyBtn");
  EXPECT_EQ(g.hp.system.clipboard, code);
  EXPECT_EQ(message(), "コピーしました");
}

TEST_F(Transfer, ADamagedCodeShowsWhyAndChangesNothing) {
  open();
  const std::string before = disk();
  tap("screen/transferBtn");
  tap("screen/transferWindow/enterBtn");
  ASSERT_TRUE(g.hp.system.textFieldOpen);
  std::string code = otherPhonesCode();
  // Loses its last seven characters, as a paste cut short would. The message has to name that
  // cause.
  g.hp.system.typeText(code.substr(0, code.size() - 7));
  g.frames(1);
  EXPECT_EQ(message(), "コードが途中で切れています。\n最後まで貼り付けてください");
  EXPECT_FALSE(g.find("screen/transferWindow/nextBtn")->visible);
  // The clip exists though it is hidden, so the tap is delivered; staying on frame 4, the entry
  // page, shows that it had no effect.
  tap("screen/transferWindow/nextBtn");
  EXPECT_EQ(window().currentFrame(), 4) << "the hidden button takes no tap";
  EXPECT_EQ(disk(), before);
}

TEST_F(Transfer, APastedCodeShowsWhatItHoldsAndReplacesOnlyAfterTheQuestion) {
  open();
  const std::string before = disk();
  g.hp.system.clipboard = otherPhonesCode();
  tap("screen/transferBtn");
  tap("screen/transferWindow/enterBtn");
  tap("screen/transferWindow/pasteBtn");
  EXPECT_NE(message().find("ステージ 3"), std::string::npos) << message();
  EXPECT_NE(message().find("ハート 640"), std::string::npos) << message();
  EXPECT_NE(message().find("アルバム 2/25枚"), std::string::npos) << message();
  ASSERT_TRUE(g.find("screen/transferWindow/nextBtn")->visible);

  tap("screen/transferWindow/nextBtn");
  // Frame 5 asks the question. It closes the text field, and neither arriving here nor answering
  // no may write to the storage.
  EXPECT_EQ(window().currentFrame(), 5);
  EXPECT_FALSE(g.hp.system.textFieldOpen);
  EXPECT_EQ(disk(), before) << "asking changes nothing";
  tap("screen/transferWindow/noBtn");
  EXPECT_EQ(window().currentFrame(), 4);
  EXPECT_EQ(disk(), before);

  // The second time the code comes in through the text field instead of the paste button, so both
  // ways in are covered.
  g.hp.system.pasteIntoTextField();
  tap("screen/transferWindow/nextBtn");
  tap("screen/transferWindow/yesBtn");
  EXPECT_EQ(window().currentFrame(), 6);
  EXPECT_EQ(g.record().getInt("kare"), 2);
  EXPECT_EQ(g.record().getInt("oldtime"), -2140000000);
  EXPECT_NE(disk(), before);
  // The screen shows the new record at once, and the sound follows its switch.
  Clip& dumpsText = *g.find("screen/hat/furaText");
  EXPECT_EQ(dumpsText.text(), "フラれた回数 7回");
  EXPECT_EQ(g.find("screen/myuBtn")->currentFrame(), 2);
  EXPECT_EQ(g.hp.audio.volume, 0);

  // Undone from the same window, now or after it was closed and opened again.
  tap("screen/transferWindow/okBtn");
  tap("screen/transferBtn");
  ASSERT_TRUE(g.find("screen/transferWindow/undoBtn")->visible);
  tap("screen/transferWindow/undoBtn");
  // The undo restores the stored bytes exactly, not merely the values shown on the screen.
  EXPECT_EQ(disk(), before);
  EXPECT_EQ(message(), "引き継ぐ前の記録に戻しました");
  EXPECT_FALSE(g.find("screen/transferWindow/undoBtn")->visible) << "one import, one undo";
  EXPECT_EQ(dumpsText.text(), "フラれた回数 1回");
  EXPECT_GT(g.hp.audio.volume, 0);
}

TEST_F(Transfer, LeavingTheScreenClosesTheTextFieldAndFreesTheBackKey) {
  open();
  tap("screen/transferBtn");
  tap("screen/transferWindow/enterBtn");
  ASSERT_TRUE(g.hp.system.textFieldOpen);
  // Leaves with the window still open and no tap on its close button, so the clean-up must come
  // from the screen's own going. Otherwise the flag would keep holding the Back key in the game.
  g.root().gotoLabel("game");
  g.frames(2);
  EXPECT_FALSE(g.hp.system.textFieldOpen);
  EXPECT_FALSE(g.root().windowOpen);
}

}  // namespace
}  // namespace lumi
