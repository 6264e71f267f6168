// Flushing the save record to its file: unchanged (the love bar does it every settled frame, so
// it must not touch the disk), and changed, against the least a durable replace needs, done by
// hand on the same bytes: write a temporary file, fsync it, rename it over, fsync the folder.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "bench_support.hpp"
#include "platform/save_file.hpp"

namespace lumi::bench {
namespace {

// The save file's storage, counting the replaces asked of it.
class CountingStorage : public Storage {
 public:
  explicit CountingStorage(const std::string& dir) : file_(dir, "bench.json") {}
  Read read(std::string& bytes) override { return file_.read(bytes); }
  bool replace(std::string_view bytes) override {
    ++replaces;
    return file_.replace(bytes);
  }
  std::string keepAside() override { return file_.keepAside(); }
  std::string describe() const override { return file_.describe(); }
  int replaces = 0;

 private:
  FileStorage file_;
};

struct SaveDir {
  std::string path;
  SaveDir() {
    char* base = SDL_GetBasePath();
    path = std::string(base ? base : "./") + "bench-save";
    SDL_free(base);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~SaveDir() { std::filesystem::remove_all(path); }
};

bool byHand(const std::string& dir, const std::string& bytes) {
  std::string tmp = dir + "/hand.json.tmp", final = dir + "/hand.json";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), final.c_str()) == 0;
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return ok;
}

void Flush_Unchanged(benchmark::State& state) {
  SaveDir dir;
  CountingStorage storage(dir.path);
  SaveRecord r(storage);
  returningPlayer(r, 1'700'000'000);
  r.flush();
  int replaces = storage.replaces;
  std::int64_t calls = writeCalls();
  for (auto _ : state) benchmark::DoNotOptimize(r.flush());
  state.counters["writes"] = ratio(double(writeCalls() - calls));
  state.counters["replaces"] = ratio(double(storage.replaces - replaces));
  if (writeCalls() != calls || storage.replaces != replaces) state.SkipWithError("an unchanged flush wrote");
}
BENCHMARK(Flush_Unchanged);

void Flush_Changed(benchmark::State& state) {
  SaveDir dir;
  CountingStorage storage(dir.path);
  SaveRecord r(storage);
  returningPlayer(r, 1'700'000'000);
  r.flush();
  int love = 0;
  double flushed = 0, floor = 0;
  for (auto _ : state) {
    r.setInt("expp", ++love % 1000);
    auto t0 = Clock::now();
    bool ok = r.flush();
    double s = secondsSince(t0);
    // The floor in turn with the flush, so that both see the same disk at the same moment.
    std::string same = r.toJson();
    auto t1 = Clock::now();
    ok = byHand(dir.path, same) && ok;
    floor += secondsSince(t1);
    flushed += s;
    state.SetIterationTime(s);
    if (!ok) {
      state.SkipWithError("cannot write the save folder");
      break;
    }
  }
  state.counters["x_floor"] = ratio(flushed / floor);
  state.counters["floor_us"] = ratio(floor * 1e6 / double(state.iterations()));
}
BENCHMARK(Flush_Changed)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumi::bench
