// A process killed at any instant of a flush leaves the old or the new record, never a torn one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "app/save_record.hpp"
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

TEST(Durability, KilledDuringFlushLoopsTheFileIsAlwaysAWholeRecord) {
  fs::path dir = freshDir("lumi-durable");
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      FileStorage st(dir.string(), "rec.json");
      SaveRecord r(st);
      r.load();
      // Every record written holds n and 7n, padded so a torn write would be visible.
      for (std::int32_t n = r.getInt("n") + 1;; ++n) {
        r.setInt("n", n);
        r.setInt("check", n * 7);
        r.setReal("pad", n + 0.5);
        for (int k = 0; k < 20; ++k) r.setInt("k" + std::to_string(k), n);
        r.flush();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 3000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    FileStorage st(dir.string(), "rec.json");
    std::string bytes;
    if (st.read(bytes) == Storage::Read::Missing) continue;  // killed before the first rename
    std::string error, warnings;
    auto m = SaveRecord::parse(bytes, error, warnings);
    ASSERT_TRUE(m) << "round " << round << ": torn file: " << bytes;
    SaveRecord r(st);
    r.load();
    EXPECT_EQ(r.getInt("check"), r.getInt("n") * 7) << "round " << round;
    EXPECT_EQ(r.getInt("k19"), r.getInt("n"));
  }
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
    if (e.path().filename().string().starts_with("rec.json.damaged-")) ++aside;
  EXPECT_EQ(aside, 1);
  EXPECT_FALSE(fs::exists(dir / "rec.json"));
  r.setBool("ft", true);
  EXPECT_TRUE(r.flush());
  EXPECT_TRUE(fs::exists(dir / "rec.json"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lumi
