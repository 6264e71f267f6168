// A full disk and a read-only save folder: the game plays on, says so once on standard error,
// keeps everything in memory and leaves the old file whole; the next flush that can succeed
// writes the whole record. Root is not stopped by file modes, so the tests mount a tiny tmpfs
// of their own (in a mount namespace of this process alone) and skip where they cannot.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/app_root.hpp"
#include "driver/headless_game.hpp"
#include "game/fruit.hpp"
#include "game/game_screen.hpp"
#include "platform/save_file.hpp"
#include "returning_player.hpp"

namespace lumi {
namespace {

namespace fs = std::filesystem;

class SmallDisk {
 public:
  SmallDisk() {
    static std::string namespaceError = privateMounts();
    if (!namespaceError.empty()) {
      why = namespaceError;
      return;
    }
    dir = fs::temp_directory_path() /
          ("lumi-disk-" + std::to_string(::getpid()) + "-" + std::to_string(++made_));
    fs::create_directories(dir);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
      why = std::string("cannot mount a 64k tmpfs (") + std::strerror(errno) + "); this needs root";
      fs::remove(dir);
      dir.clear();
    }
  }
  ~SmallDisk() {
    if (dir.empty()) return;
    ::umount2(dir.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  bool ok() const { return !dir.empty(); }

  // Fills the disk to the last byte.
  void fill() {
    std::ofstream f(dir / "filler", std::ios::binary);
    std::string block(1024, 'x');
    while (f.write(block.data(), std::streamsize(block.size())) && f.flush()) {
    }
  }
  void free() { fs::remove(dir / "filler"); }
  bool readOnly(bool on) {
    return ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | (on ? MS_RDONLY : 0), "size=64k") == 0;
  }
  std::string file(const char* name = "rec.json") const {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir;
  std::string why;

 private:
  // Mounts made from here on are this process's alone and vanish with it.
  static std::string privateMounts() {
    if (::unshare(CLONE_NEWNS) != 0)
      return std::string("cannot unshare the mount namespace: ") + std::strerror(errno);
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("cannot make mounts private: ") + std::strerror(errno);
    return {};
  }
  static inline int made_ = 0;
};

// What the game says on standard error while it lives.
class StandardError {
 public:
  StandardError() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~StandardError() { std::cerr.rdbuf(old_); }
  int count(const std::string& what) const {
    std::string s = text_.str();
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  }
  std::string all() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

GameScreenMc* field(HeadlessGame& g) { return dynamic_cast<GameScreenMc*>(g.root().screen()); }

// Absorbs fruits one after another for a while: love, counts and the bar change and flush.
void play(HeadlessGame& g, int fruits) {
  for (int i = 0; i < fruits; ++i) {
    GameScreenMc* s = field(g);
    ASSERT_TRUE(s) << "left the game screen on " << g.label();
    if (!s->fruits().empty() && !s->absorbing()) {
      Rect b = s->fruits().front()->stageBounds();
      g.tap({b.x + b.w / 2, b.y + b.h / 2});
    }
    g.frames(75);
  }
}

void longBarPlayer(SaveRecord& r, int now) {
  // Stage 4, a long bar: the plays below do not fill it.
  test::returningPlayer(r, {.kare = 3, .lev = 4, .pausedAt = now, .openingAdWindow = false});
  r.setInt("cp", 5);
  r.setInt("num", 10);
  r.setInt("challenge", 3);
}

enum class Outage { DiskFull, ReadOnly };

// The notice over every screen that the progress is not saved.
bool toldUnsaved(HeadlessGame& g) {
  Clip* notice = g.root().child("saveNotice");
  return notice && notice->present();
}

void playThroughAnOutage(Outage kind) {
  SmallDisk disk;
  if (!disk.ok()) GTEST_SKIP() << disk.why;
  HeadlessGame g({}, std::make_unique<FileStorage>(disk.dir.string(), "rec.json"));
  g.preset([&](SaveRecord& r) { longBarPlayer(r, stampOf(g.hp.clock.wallMs())); });
  g.boot();
  ASSERT_NO_FATAL_FAILURE(play(g, 2));
  g.background();  // everything the screen holds is flushed
  g.foreground();
  const std::string before = disk.file();
  ASSERT_EQ(before, g.record().toJson());
  const int cpBefore = g.record().getInt("cp");
  EXPECT_FALSE(toldUnsaved(g));

  StandardError err;
  if (kind == Outage::DiskFull)
    disk.fill();
  else
    ASSERT_TRUE(disk.readOnly(true));
  for (int round = 0; round < 3; ++round) {
    ASSERT_NO_FATAL_FAILURE(play(g, 3));
    g.background();  // a pause flushes all: it cannot be written
    g.wait(30);
    g.foreground();
  }
  g.frames(30);
  ASSERT_EQ(g.label(), "game") << "the game plays on";
  EXPECT_EQ(err.count("cannot write"), 1) << err.all();
  EXPECT_EQ(disk.file(), before) << "the old record stays whole";
  EXPECT_GT(g.record().getInt("cp"), cpBefore) << "what was played is kept in memory";
  EXPECT_TRUE(toldUnsaved(g)) << "the player is told, not only standard error";

  if (kind == Outage::DiskFull)
    disk.free();
  else
    ASSERT_TRUE(disk.readOnly(false));
  g.background();
  std::string after = g.record().toJson();
  EXPECT_EQ(disk.file(), after) << "the whole record, written at the first chance";
  EXPECT_EQ(err.count("written again"), 1);
  EXPECT_EQ(err.count("cannot write"), 1);
  g.foreground();
  g.frames(1);
  EXPECT_FALSE(toldUnsaved(g)) << "gone with the first save that succeeds";

  // Nothing of the outage is lost: a relaunch from the disk reads what memory held.
  HeadlessGame again({}, std::make_unique<FileStorage>(disk.dir.string(), "rec.json"));
  again.launch();
  for (auto& [key, value] : g.record().values()) EXPECT_EQ(again.record().raw(key), value) << key;
}

TEST(Disk, AFullDiskLosesNothingAndTheNextChanceWritesTheWholeRecord) {
  playThroughAnOutage(Outage::DiskFull);
}

TEST(Disk, AReadOnlyFolderLosesNothingAndTheNextChanceWritesTheWholeRecord) {
  playThroughAnOutage(Outage::ReadOnly);
}

// A damaged file in a folder that cannot be written: it cannot be moved aside, so nothing is
// written over it while the player starts afresh; once the folder can be written, it is kept
// aside whole and the new record written.
TEST(Disk, ADamagedFileInAReadOnlyFolderIsLeftWholeUntilItCanBeMovedAside) {
  SmallDisk disk;
  if (!disk.ok()) GTEST_SKIP() << disk.why;
  const std::string damaged = R"({"ft":true,"kare":2,"heart":9)";
  { std::ofstream(disk.dir / "rec.json") << damaged; }
  ASSERT_TRUE(disk.readOnly(true));
  StandardError err;
  HeadlessGame g({}, std::make_unique<FileStorage>(disk.dir.string(), "rec.json"));
  g.boot();
  EXPECT_EQ(g.label(), "opening");
  for (int i = 0; i < 100 && g.label() != "game"; ++i) {
    g.tap({320, 480});
    g.frames(3);
  }
  ASSERT_EQ(g.label(), "game");
  g.frames(60);
  g.background();
  EXPECT_EQ(disk.file(), damaged);
  EXPECT_EQ(err.count("cannot move"), 1) << err.all();
  ASSERT_TRUE(disk.readOnly(false));
  g.foreground();
  g.frames(30);
  g.background();
  EXPECT_EQ(disk.file(), g.record().toJson());
  int kept = 0;
  for (auto& e : fs::directory_iterator(disk.dir))
    if (e.path().filename().string().starts_with("rec.json.damaged-")) {
      ++kept;
      EXPECT_EQ(disk.file(e.path().filename().c_str()), damaged);
    }
  EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace lumi
