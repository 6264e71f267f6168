// Start-up: from spawning the real binary to its first presented frame, with SDL's dummy video
// and audio drivers (no display needed). The game says "presented" on its trace when it has.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "bench_support.hpp"
#include "platform/save_file.hpp"

extern char** environ;

namespace lumi::bench {
namespace {

// Seconds from the spawn to the line "presented" on the game's standard error; negative when
// it never came within the time allowed.
double timeToFirstFrame(const std::string& saveDir) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
      env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=dummy");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string bin = LUMI_GAME_BINARY;
  std::vector<std::string> args = {bin, "--trace", "--save-dir", saveDir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  auto t0 = Clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    return -1;
  }
  double seconds = -1;
  std::string seen;
  char buf[4096];
  while (seconds < 0 && secondsSince(t0) < 10) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, std::size_t(n));
    if (seen.find("\npresented\n") != std::string::npos || seen.starts_with("presented\n"))
      seconds = secondsSince(t0);
  }
  ::kill(pid, SIGTERM);  // SDL turns it into a quit: the game leaves as when its window closes
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(pipeFds[0]);
  return seconds;
}

void Startup_FirstFrame(benchmark::State& state) {
  char* base = SDL_GetBasePath();
  std::string dir = std::string(base ? base : "./") + "bench-startup";
  SDL_free(base);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    FileStorage file(dir, std::string(LUMI_APP_ID) + ".json");
    SaveRecord r(file);
    returningPlayer(r, 1'700'000'000);
    r.flush();
  }
  for (auto _ : state) {
    double s = timeToFirstFrame(dir);
    if (s < 0) {
      state.SkipWithError("the game presented no frame within 10 s");
      break;
    }
    state.SetIterationTime(s);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(Startup_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace lumi::bench
