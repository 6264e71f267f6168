// A process killed at any instant of a flush leaves the old or the new record, never a torn
// one, never none, also with two copies of the game on one folder; a damaged file is kept
// aside, never deleted; what cannot be read at all is left as it is and stops the game.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "app/save_record.hpp"
#include "driver/script_driver.hpp"
#include "platform/headless/headless.hpp"
#include "platform/save_file.hpp"

namespace lumi {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const char* name) {
  fs::path d = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// The n-th record of the flush loop. Its length changes from one to the next (reals and
// integers of changing widths), so that a torn or mixed file cannot pass for a whole one.
void fillRecord(SaveRecord& r, std::int32_t n) {
  r.setInt("n", n);
  for (int k = 0; k < 24; ++k) {
    std::string key = "k" + std::to_string(k);
    if ((n + k) % 3 == 0)
      r.setReal(key, n * 1.000001 + k);
    else
      r.setInt(key, n * (k + 1) * ((n % 7) ? 1 : 1000));
  }
  r.setBool("odd", n % 2 != 0);
}

std::string recordBytes(std::int32_t n) {
  MemoryStorage st;
  SaveRecord r(st);
  fillRecord(r, n);
  return r.toJson();
}

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

constexpr int kAlreadyOpen = 3;

// One game on the folder, as the game starts: it takes the folder, loads, then flushes record
// after record for good, reporting each on `report` once its flush has returned.
pid_t startCopy(const fs::path& dir, int report) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  FileStorage st(dir.string(), "rec.json");
  std::string why;
  if (!st.lock(why)) ::_exit(kAlreadyOpen);
  SaveRecord r(st);
  r.load();
  if (!r.unreadable().empty()) ::_exit(5);
  for (std::int32_t n = r.getInt("n") + 1;; ++n) {
    fillRecord(r, n);
    if (!r.flush()) ::_exit(4);
    if (::write(report, &n, sizeof n) != sizeof n) ::_exit(6);
  }
}

// Copies of the game started on one folder at once and killed together at a random instant,
// round after round: the file is always the last record flushed or the one being flushed.
// With two copies, one holds the folder and the other ends at once, writing nothing.
TEST(Durability, KilledAtHundredsOfRandomInstantsTheFileIsAlwaysARecordFlushed) {
  for (int copies : {1, 2}) {
    SCOPED_TRACE(std::to_string(copies) + " copies");
    fs::path dir = freshDir("lumi-durable");
    fs::path file = dir / "rec.json";
    std::mt19937 rng(7 + copies);
    const int rounds = copies == 1 ? 300 : 200;
    std::int32_t last = 0;  // the record on disk before the round
    int landedMidFlush = 0, turnedAway = 0;
    for (int round = 0; round < rounds; ++round) {
      int pipeFds[2];
      ASSERT_EQ(::pipe(pipeFds), 0);
      std::vector<pid_t> pids;
      for (int c = 0; c < copies; ++c) {
        pids.push_back(startCopy(dir, pipeFds[1]));
        ASSERT_GE(pids.back(), 0);
      }
      ::close(pipeFds[1]);
      std::int32_t done = last, n = 0;
      // Half the kills come at any instant from the start (the load included), half once a
      // copy is flushing, however slow the build: after its first record, a little later.
      if (round % 2 == 1 && ::read(pipeFds[0], &n, sizeof n) == sizeof n) done = n;
      int wait = round % 10 == 0 ? 0 : int(rng() % (round % 2 ? 3000 : 12000));
      std::this_thread::sleep_for(std::chrono::microseconds(wait));
      for (pid_t pid : pids) ::kill(pid, SIGKILL);
      int away = 0;
      for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == kAlreadyOpen && copies > 1) {
          ++away;
          continue;
        }
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": a copy stopped by itself, status " << status;
      }
      ASSERT_LT(away, copies) << "round " << round << ": one copy holds the folder";
      turnedAway += away;
      // A copy that had started writing in parallel would report records out of order.
      while (::read(pipeFds[0], &n, sizeof n) == sizeof n) {
        ASSERT_EQ(n, done + 1) << "round " << round << ": records from two writers";
        done = n;
      }
      ::close(pipeFds[0]);

      if (done == 0 && !fs::exists(file)) continue;  // killed before the first record was whole
      ASSERT_TRUE(fs::exists(file)) << "round " << round << ": the record is gone after record " << done;
      std::string bytes = fileBytes(file);
      // The last record whose flush returned, or the one being flushed when the kill came.
      bool old = bytes == recordBytes(done), fresh = bytes == recordBytes(done + 1);
      ASSERT_TRUE(old || fresh) << "round " << round << ", after record " << done << ": " << bytes;
      if (fresh) ++landedMidFlush;
      std::string error, warnings;
      ASSERT_TRUE(SaveRecord::parse(bytes, error, warnings));
      last = fresh ? done + 1 : done;
    }
    EXPECT_GE(last, rounds / 2) << "the kills came amid flushes";
    if (copies > 1) {
      EXPECT_GE(turnedAway, rounds / 4) << "the second copy mostly met the first";
    }
    std::cout << copies << " copies: " << rounds << " kills survived, " << last << " records flushed, "
              << landedMidFlush << " kills between a record's rename and its report, " << turnedAway
              << " copies turned away\n";
    fs::remove_all(dir);
  }
}

TEST(Durability, UnreadableFileIsMovedAsideNeverDeleted) {
  fs::path dir = freshDir("lumi-aside");
  { std::ofstream(dir / "rec.json") << "{\"ft\":tr"; }
  FileStorage st(dir.string(), "rec.json");
  SaveRecord r(st);
  r.load();
  EXPECT_TRUE(r.values().empty());
  int aside = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("rec.json.damaged-")) {
      ++aside;
      EXPECT_EQ(fileBytes(e.path()), "{\"ft\":tr");
    }
  EXPECT_EQ(aside, 1);
  EXPECT_FALSE(fs::exists(dir / "rec.json"));
  r.setBool("ft", true);
  EXPECT_TRUE(r.flush());
  EXPECT_TRUE(fs::exists(dir / "rec.json"));
  fs::remove_all(dir);
}

// Runs fn in a child process and tells how it ended: its exit status, or -1 when it was still
// running after `seconds` (then killed), as a FIFO opened for reading would leave it.
int inChild(const std::function<int()>& fn, int seconds = 10) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(fn());
  for (int waited = 0; waited < seconds * 100; ++waited) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

int asidesIn(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find(".damaged-") != std::string::npos;
  return n;
}

// Something that is no file where the record should be may stand for the player's progress
// (a folder moved there, a link to it): it is left as it is and named, nothing is written, and
// loading never waits on it.
TEST(Durability, NoFileInTheRecordsPlaceIsLeftAloneAndNamed) {
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> make;  // false: not possible here
    const char* reason;
  };
  const Case cases[] = {
      {"a folder",
       [](const fs::path& p) {
         return fs::create_directories(p) && bool(std::ofstream(p / "inside") << "precious");
       },
       "folder"},
      {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "FIFO"},
      {"a link to a record",
       [](const fs::path& p) {
         std::ofstream(p.parent_path() / "elsewhere.json") << R"({"ft":true})";
         fs::create_symlink("elsewhere.json", p);
         return true;
       },
       "link"},
      // Making a device needs root; the other rows show the rule elsewhere.
      {"a device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; },
       "device"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = freshDir("lumi-odd");
    fs::path rec = dir / "rec.json";
    if (!c.make(rec)) {
      std::cout << "no " << c.what << " can be made here\n";
      continue;
    }
    auto kind = fs::symlink_status(rec).type();
    int status = inChild([&] {
      FileStorage st(dir.string(), "rec.json");
      SaveRecord r(st);
      r.load();
      if (r.unreadable().find(c.reason) == std::string::npos) return 10;
      r.setBool("ft", true);
      return r.flush() ? 11 : 0;
    });
    EXPECT_EQ(status, 0) << "-1: the load hung; 10: the reason is not named; 11: written over";
    EXPECT_EQ(fs::symlink_status(rec).type(), kind) << "left as it was";
    EXPECT_EQ(asidesIn(dir), 0);
    if (kind == fs::file_type::directory) {
      EXPECT_EQ(fileBytes(rec / "inside"), "precious");
    }
    if (kind == fs::file_type::symlink) {
      EXPECT_EQ(fileBytes(dir / "elsewhere.json"), R"({"ft":true})");
    }
    fs::remove_all(dir);
  }
}

// Each write makes a file of its own: whatever stands at a temporary file's name (a leftover, a
// link to another file, a FIFO, a folder) is neither followed, truncated nor waited on, and the
// save goes through.
TEST(Durability, NothingAtATemporaryNameBendsOrBlocksTheWrite) {
  const char* kinds[] = {"a link", "a FIFO", "a folder", "a leftover"};
  for (const char* what : kinds) {
    SCOPED_TRACE(what);
    fs::path dir = freshDir("lumi-tmp");
    fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "not the game's";
    // The names a write took before, and the first ones each write of this process would take.
    std::vector<fs::path> names = {dir / "rec.json.tmp"};
    for (int serial = 0; serial < 4; ++serial)
      names.push_back(dir / ("rec.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial)));
    for (auto& n : names) {
      std::string w = what;
      if (w == "a link") fs::create_symlink(victim, n);
      if (w == "a FIFO") {
        ASSERT_EQ(::mkfifo(n.c_str(), 0644), 0);
      }
      if (w == "a folder") fs::create_directories(n);
      if (w == "a leftover") std::ofstream(n) << "{\"ft\":tr";
    }
    int status = inChild([&] {
      FileStorage st(dir.string(), "rec.json");
      SaveRecord r(st);
      r.load();
      r.setInt("heart", 5);
      if (!r.flush()) return 10;
      r.setInt("heart", 6);
      return r.flush() ? 0 : 11;
    });
    EXPECT_EQ(status, 0) << "-1: the write hung; 10, 11: a flush failed";
    EXPECT_EQ(fileBytes(victim), "not the game's");
    EXPECT_EQ(fs::symlink_status(dir / "rec.json").type(), fs::file_type::regular);
    EXPECT_EQ(fileBytes(dir / "rec.json"), R"({"heart":6})");
    fs::remove_all(dir);
  }
}

// The folder is one run's at a time, in this process as in any other; once that run is over the
// next takes it, and clears the plain leftovers of a crashed write (nothing else).
TEST(Durability, TheFolderIsOneRunsAtATime) {
  fs::path dir = freshDir("lumi-lock");
  std::ofstream(dir / "rec.json.tmp-1-0") << "cut short";
  fs::create_directories(dir / "rec.json.tmp-keep");
  std::string why;
  {
    FileStorage first(dir.string(), "rec.json");
    ASSERT_TRUE(first.lock(why)) << why;
    EXPECT_FALSE(fs::exists(dir / "rec.json.tmp-1-0"));
    EXPECT_TRUE(fs::is_directory(dir / "rec.json.tmp-keep"));
    FileStorage second(dir.string(), "rec.json");
    EXPECT_FALSE(second.lock(why));
    EXPECT_NE(why.find("already open"), std::string::npos) << why;
    EXPECT_EQ(inChild([&] {
                FileStorage other(dir.string(), "rec.json");
                std::string w;
                return other.lock(w) ? 1 : 0;
              }),
              0)
        << "another process is kept out as well";
    FileStorage elsewhere(freshDir("lumi-lock-other").string(), "rec.json");
    EXPECT_TRUE(elsewhere.lock(why)) << "the lock is the folder's: " << why;
  }
  FileStorage next(dir.string(), "rec.json");
  EXPECT_TRUE(next.lock(why)) << why;
  fs::remove_all(dir);
}

// A folder this user may not enter, or a record it may not read: the game stops with a message
// that names the file and why, and once access is back the record is as it was.
TEST(Durability, ARecordThisUserCannotReadStopsTheGameAndStaysWhole) {
  passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() == 0 && !nobody) GTEST_SKIP() << "running as root and there is no user nobody to be";
  for (bool lockFolder : {true, false}) {
    SCOPED_TRACE(lockFolder ? "folder of mode 000" : "record of mode 000");
    fs::path top = freshDir("lumi-denied");
    fs::permissions(top, fs::perms::all);  // only the save folder itself is closed
    fs::path dir = top / "save";
    fs::create_directories(dir);
    const std::string file = std::string(LUMI_APP_ID) + ".json";
    const std::string saved = R"({"ft":true,"heart":777,"kare":2,"lev":4})";
    std::ofstream(dir / file) << saved;
    fs::permissions(lockFolder ? dir : dir / file, fs::perms::none);
    fs::path errors = top / "err.txt";
    int status = inChild([&] {
      if (::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
        return 20;
      DriverOptions o;
      o.saveDir = dir.string();
      std::istringstream script("frames 20\nset heart 1\n");
      std::ostringstream out, err;
      int code = runScript(script, o, {}, out, err);
      std::ofstream(errors) << err.str();
      return code;
    });
    EXPECT_EQ(status, 3);
    std::string said = fileBytes(errors);
    EXPECT_NE(said.find((dir / file).string()), std::string::npos) << said;
    EXPECT_NE(said.find("Permission denied"), std::string::npos) << said;
    fs::permissions(dir, fs::perms::owner_all);
    fs::permissions(dir / file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fileBytes(dir / file), saved);
    EXPECT_EQ(asidesIn(dir), 0);
    fs::remove_all(top);
  }
}

}  // namespace
}  // namespace lumi
