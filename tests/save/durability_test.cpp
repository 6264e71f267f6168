// A process killed at any instant of a flush leaves the old or the new record, never a torn
// one, never none; a file that cannot be read is kept aside, never deleted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "app/save_record.hpp"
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

TEST(Durability, KilledAtHundredsOfRandomInstantsTheFileIsAlwaysARecordFlushed) {
  fs::path dir = freshDir("lumi-durable");
  fs::path file = dir / "rec.json";
  std::mt19937 rng(7);
  const int rounds = 300;
  std::int32_t last = 0;  // the record on disk before the round
  int landedMidFlush = 0;
  for (int round = 0; round < rounds; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipeFds[0]);
      FileStorage st(dir.string(), "rec.json");
      SaveRecord r(st);
      r.load();
      // Reports each record once its flush has returned: from then on it must not be lost.
      for (std::int32_t n = r.getInt("n") + 1;; ++n) {
        fillRecord(r, n);
        if (!r.flush()) ::_exit(3);
        if (::write(pipeFds[1], &n, sizeof n) != sizeof n) ::_exit(4);
      }
    }
    ::close(pipeFds[1]);
    std::int32_t done = last, n = 0;
    // Half the kills come at any instant from the child's start (its load included), half
    // once it is flushing, however slow the build: after its first record, a little later.
    if (round % 2 == 1 && ::read(pipeFds[0], &n, sizeof n) == sizeof n) done = n;
    int wait = round % 10 == 0 ? 0 : int(rng() % (round % 2 ? 3000 : 12000));
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped by itself, status "
                                     << status;
    while (::read(pipeFds[0], &n, sizeof n) == sizeof n) done = n;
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
  std::cout << rounds << " kills survived, " << last << " records flushed, " << landedMidFlush
            << " kills between a record's rename and its report\n";
  fs::remove_all(dir);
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

// Where the file should be there is something that cannot be read as one (here a folder with
// the player's file inside): it is moved aside whole before the first write, never written over.
TEST(Durability, WhatCannotBeReadIsMovedAsideBeforeTheFirstWrite) {
  fs::path dir = freshDir("lumi-unreadable");
  fs::create_directories(dir / "rec.json");
  { std::ofstream(dir / "rec.json" / "inside") << "precious"; }
  FileStorage st(dir.string(), "rec.json");
  SaveRecord r(st);
  r.load();
  EXPECT_TRUE(r.values().empty());
  r.setBool("ft", true);
  EXPECT_TRUE(r.flush());
  EXPECT_EQ(fileBytes(dir / "rec.json"), R"({"ft":true})");
  int kept = 0;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("rec.json.damaged-")) {
      ++kept;
      EXPECT_EQ(fileBytes(e.path() / "inside"), "precious");
    }
  EXPECT_EQ(kept, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumi
