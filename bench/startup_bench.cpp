// Start-up: from spawning the real binary to its first presented frame and to the first frame
// of the game screen (after the boot's own frames), for a returning player. Headless with SDL's
// dummy drivers, and in a real window on an X server of the bench's own (Xvfb), without its
// pages and with them (the pages then ask a local port that refuses: nothing leaves the
// machine). The game says "presented" on its trace after its first frame and "shown LABEL"
// after each screen's first. The yardstick: the same binary started only to print its usage.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench_support.hpp"
#include "platform/save_file.hpp"

extern char** environ;

namespace lumi::bench {
namespace {

struct Timings {
  double firstFrame = -1, gameScreen = -1;  // seconds; negative: never came
};

pid_t spawnGame(const std::vector<std::string>& args, const std::vector<std::string>& setEnv, int errFd) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    bool replaced = false;
    for (const std::string& s : setEnv)
      replaced = replaced || std::strncmp(*e, s.c_str(), s.find('=') + 1) == 0;
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), setEnv.begin(), setEnv.end());
  std::vector<char*> envp, argv;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> a = args;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, a[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Reads the game's trace until both lines came or 10 s passed, then ends the game.
Timings timeStart(const std::vector<std::string>& extraArgs, const std::vector<std::string>& env) {
  static const std::string dir = [] {
    char* base = SDL_GetBasePath();
    std::string d = std::string(base ? base : "./") + "bench-startup";
    SDL_free(base);
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    FileStorage file(d, std::string(LUMI_APP_ID) + ".json");
    SaveRecord r(file);
    returningPlayer(r, 1'700'000'000);
    r.flush();
    return d;
  }();
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  std::vector<std::string> args = {LUMI_GAME_BINARY, "--trace", "--save-dir", dir};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  auto t0 = Clock::now();
  pid_t pid = spawnGame(args, env, pipeFds[1]);
  ::close(pipeFds[1]);
  Timings t;
  if (pid < 0) {
    ::close(pipeFds[0]);
    return t;
  }
  std::string seen = "\n";
  char buf[4096];
  while (t.gameScreen < 0 && secondsSince(t0) < 10) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, std::size_t(n));
    if (t.firstFrame < 0 && seen.find("\npresented\n") != std::string::npos) t.firstFrame = secondsSince(t0);
    if (seen.find("\nshown game\n") != std::string::npos) t.gameScreen = secondsSince(t0);
  }
  ::kill(pid, SIGTERM);  // SDL turns it into a quit: the game leaves as when its window closes
  ::waitpid(pid, nullptr, 0);
  ::close(pipeFds[0]);
  return t;
}

// An X server for the window rows, started on first use and stopped when the bench ends.
class OwnDisplay {
 public:
  static const std::string& name() {
    static OwnDisplay d;
    return d.name_;
  }
  ~OwnDisplay() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }

 private:
  OwnDisplay() {
    int n = 160;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
           std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
      ++n;
    std::string display = ":" + std::to_string(n);
    int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ =
        spawnGame({"/usr/bin/Xvfb", display, "-screen", "0", "720x1280x24", "-nolisten", "tcp"}, {}, devnull);
    ::close(devnull);
    auto t0 = Clock::now();
    while (pid_ > 0 && secondsSince(t0) < 10) {
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
        name_ = display;
        return;
      }
      ::usleep(20000);
    }
  }
  pid_t pid_ = -1;
  std::string name_;
};

enum class Where { Headless, Window, WindowWithPages };

void startUp(benchmark::State& state, Where where) {
  std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"}, args;
  if (where == Where::Headless) {
    env.push_back("SDL_VIDEODRIVER=dummy");
  } else {
    if (OwnDisplay::name().empty()) {
      state.SkipWithError("no X server (Xvfb) for the window");
      return;
    }
    env.insert(env.end(), {"DISPLAY=" + OwnDisplay::name(), "SDL_VIDEODRIVER=x11", "NO_AT_BRIDGE=1"});
    args = where == Where::Window ? std::vector<std::string>{"--no-web-views"}
                                  : std::vector<std::string>{"--web-host", "127.0.0.1:9"};
  }
  double game = 0;
  std::vector<double> firstFrames;  // ms: the median, beside the mean, is a load spike's share less
  for (auto _ : state) {
    Timings t = timeStart(args, env);
    if (t.firstFrame < 0 || t.gameScreen < 0) {
      state.SkipWithError("the game screen was not presented within 10 s");
      break;
    }
    game += t.gameScreen;
    firstFrames.push_back(t.firstFrame * 1000);
    state.SetIterationTime(t.firstFrame);
  }
  if (state.iterations() > 0)
    state.counters["game_screen_ms"] = ratio(game * 1000 / double(state.iterations()));
  if (!firstFrames.empty()) {
    std::sort(firstFrames.begin(), firstFrames.end());
    state.counters["median_ms"] = ratio(firstFrames[firstFrames.size() / 2]);
  }
}

void Startup_Headless(benchmark::State& state) { startUp(state, Where::Headless); }
BENCHMARK(Startup_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void Startup_Window(benchmark::State& state) { startUp(state, Where::Window); }
BENCHMARK(Startup_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void Startup_WindowWithPages(benchmark::State& state) { startUp(state, Where::WindowWithPages); }
BENCHMARK(Startup_WindowWithPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

// The yardstick: the binary loaded, its libraries bound, its usage printed, gone.
void Startup_UsageOnly(benchmark::State& state) {
  int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : state) {
    auto t0 = Clock::now();
    pid_t pid = spawnGame({LUMI_GAME_BINARY, "--help"}, {}, devnull);
    ::waitpid(pid, nullptr, 0);
    state.SetIterationTime(secondsSince(t0));
  }
  ::close(devnull);
}
BENCHMARK(Startup_UsageOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

}  // namespace
}  // namespace lumi::bench
