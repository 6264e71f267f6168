/*
 * Runs real web views for the tests on a private X server, against a local https server with a
 * certificate made on the spot. Desktop::get() builds all of it on first use and shares it between
 * tests; the test environment takes it down at the end. The order of the start matters: display
 * and home folders go into the environment before SDL and the views open, and the server's port is
 * known before links are pointed at it. Tests then drive real time with pumpUntil, game time with
 * advanceSecond, and look at results through screenshots, the server's request log and the process
 * table.
 */
#include "desktop_harness.hpp"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "web/links.hpp"

// Last: X11's macros must not meet the game's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace lumi::test {

namespace {

// Set before start() runs and cleared by stop(), so a start that fails halfway is cleaned up by
// the same destructor.
Desktop* g_desktop = nullptr;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Starts argv[0] from PATH with the given standard input and output (-1: inherited).
int spawn(std::vector<std::string> args, int in = -1, int out = -1) {
  // The pointers lead into the strings of args, which is taken by value and so lives until the
  // child has been started. The list must end with a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // The copy made by dup2 does not carry close-on-exec, so the child keeps its standard input and
  // output although the pipe ends themselves close.
  if (in >= 0) posix_spawn_file_actions_adddup2(&fa, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&fa, out, 1);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // posix_spawnp returns the error number, so it is read from rc and not from errno.
  if (rc != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(rc));
  return pid;
}

// Waits for the program and gives its exit code, or -1 if a signal ended it. Only its standard
// output is dropped; error messages still reach the test's log.
int runToEnd(std::vector<std::string> args) {
  int devnull = open("/dev/null", O_WRONLY);
  int pid = spawn(std::move(args), -1, devnull);
  close(devnull);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A line from fd, waiting at most the given seconds.
std::string readLine(int fd, double seconds) {
  std::string line;
  auto t0 = Clock::now();
  // Reads one byte at a time, so nothing after the line break is taken from the pipe and lost to
  // later readers. Waiting in slices of 100 ms keeps the time limit honest. A writer that goes
  // away ends in the same exception as a timeout.
  while (secondsSince(t0) < seconds) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fd, &c, 1) != 1) break;  // the writer is gone
    if (c == '\n') return line;
    line += c;
  }
  throw std::runtime_error("no answer in time (read so far: '" + line + "')");
}

}  // namespace

// Binding to port 0 lets the system choose. The socket is closed before the number is returned, so
// nothing of ours listens there.
int freePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

// The shift binds tighter than the mask: 0x3366cc gives 0x33, 0x66 and 0xcc, which is {51, 102,
// 204}.
Rgb rgb(std::uint32_t hex) { return {int(hex >> 16 & 255), int(hex >> 8 & 255), int(hex & 255)}; }

std::string describe(Rgb c) {
  char s[16];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
  return s;
}

Rgb Shot::at(int x, int y) const {
  // No colour made by rgb() has a negative part, so a point outside the picture equals no expected
  // colour.
  if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
  return rgb(px[std::size_t(y) * std::size_t(w) + std::size_t(x)]);
}

SDL_Rect Shot::boundsOf(std::initializer_list<Rgb> colours) const {
  // Starts with an inverted box that the first match replaces; x1 still at -1 afterwards means no
  // match. Both ends are inclusive, hence the + 1: matches from x = 3 to x = 7 are 5 wide.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb c = at(x, y);
      for (const Rgb& want : colours)
        if (c == want) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          break;
        }
    }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Where WebKit's sandbox cannot start (a container without user namespaces) there is nothing
// to test: every test is skipped with the reason, unless LUMI_REQUIRE_WEB_VIEWS=1 (as in CI)
// makes that a failure.
class DesktopEnvironment : public ::testing::Environment {
 public:
  // Asked before any test needs a Desktop, so nothing has been started when the run is skipped or
  // failed.
  void SetUp() override {
    std::string why;
    if (DesktopWebViews::sandboxStarts(why, LUMI_WEB_VIEWS_MODULE)) return;
    const char* required = std::getenv("LUMI_REQUIRE_WEB_VIEWS");
    if (required && std::strcmp(required, "1") == 0) FAIL() << why << " (LUMI_REQUIRE_WEB_VIEWS=1)";
    // ctest knows the skip by these words (CMakeLists.txt).
    GTEST_SKIP() << "web views skipped: " << why << "; set LUMI_REQUIRE_WEB_VIEWS=1 to fail instead";
  }
  void TearDown() override { Desktop::stop(); }
};
// Registered before main begins. The test framework takes ownership of the environment and deletes
// it.
[[maybe_unused]] const auto* kEnvironment = ::testing::AddGlobalTestEnvironment(new DesktopEnvironment);

Desktop& Desktop::get() {
  if (!g_desktop) {
    g_desktop = new Desktop;
    try {
      g_desktop->start();
    } catch (...) {
      // Ends whatever had already started and clears the pointer, so the next test's get() tries
      // afresh instead of receiving a half-built Desktop.
      stop();
      throw;
    }
  }
  return *g_desktop;
}

void Desktop::stop() {
  delete g_desktop;
  g_desktop = nullptr;
}

Desktop::Desktop() = default;

void Desktop::start() {
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X's.
  char tmpl[] = "/tmp/lumi-webkit-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("no temporary folder");
  dir_ = tmpl;

  // An X server of our own, whatever display the caller has. Display numbers start far from 0
  // and from each other's, as test programs start their servers side by side.
  std::string display;
  for (int attempt = 0; attempt < 20 && display.empty(); ++attempt) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // only the writing end goes to Xvfb
    // Gives 100 to 899. Process 1000 tries 100 + 7000 % 800 = 700 first, then 713, while process
    // 1001 begins at 707.
    std::string n = std::to_string(100 + (getpid() * 7 + attempt * 13) % 800);
    xvfb_ = spawn({"Xvfb", ":" + n, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1000x1100x24",
                   "-nolisten", "tcp", "-noreset"});
    // With our copy closed, an Xvfb that exits leaves the pipe without a writer, and readLine
    // gives up at once instead of after 20 seconds.
    close(fds[1]);
    try {
      display = ":" + readLine(fds[0], 20);  // written once it takes connections
      // A server going down on the same number can take the new one's socket with it.
      if (Display* probe = XOpenDisplay(display.c_str()))
        XCloseDisplay(probe);
      else
        display.clear();
    } catch (const std::runtime_error&) {
      display.clear();  // that display was taken
    }
    close(fds[0]);
    if (display.empty()) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
      // The process has been waited for, so its number may be given to another; 0 keeps the
      // destructor from signalling it.
      xvfb_ = 0;
    }
  }
  if (display.empty()) throw std::runtime_error("no X server would start");
  // Done before SDL and the views open, which take the display and their folders from the
  // environment.
  setenv("DISPLAY", display.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  setenv("NO_AT_BRIDGE", "1", 1);  // no accessibility bus here: spare the warnings
  // A home of our own where a download would land, kept empty by what GTK and WebKit keep.
  for (const char* d : {"home", "cache", "config", "data"})
    std::filesystem::create_directories(dir_ + "/" + d);
  setenv("HOME", (dir_ + "/home").c_str(), 1);
  setenv("XDG_CACHE_HOME", (dir_ + "/cache").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir_ + "/data").c_str(), 1);

  // The certificate has to name the address in subjectAltName, where clients look for it. The
  // views are given this same file further down, so they accept the server.
  std::string cert = dir_ + "/cert.pem", key = dir_ + "/key.pem";
  if (runToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                "subjectAltName=IP:127.0.0.1"}) != 0)
    throw std::runtime_error("openssl could not make the test certificate");

  // Close-on-exec, so that no other child holds the server's input open after we are gone.
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  server_ = spawn({LUMI_PYTHON, LUMI_FIXTURE_SERVER, "--cert", cert, "--key", key}, in[0], out[1]);
  // The server now holds the only copies of these ends. It therefore sees the end of its input
  // when serverIn_ closes, and we see the end of its output when it exits.
  close(in[0]);
  close(out[1]);
  serverIn_ = in[1];
  serverOut_ = out[0];
  std::string first = readLine(serverOut_, 20);
  if (std::sscanf(first.c_str(), "port %d", &port) != 1)
    throw std::runtime_error("fixture server said " + first);
  // Only after the first line, which has to be waited for. From here on readServer() must take
  // what is there and return.
  fcntl(serverOut_, F_SETFL, O_NONBLOCK);
  setWebHost("127.0.0.1:" + std::to_string(port));

  if (!DesktopWebViews::preferX11()) throw std::runtime_error("no X11 for SDL");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  // Off the screen's corner, so that window and screen coordinates differ.
  window = SDL_CreateWindow("webkit test", 30, 20, 540, 960, 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL behind the window, as the game's
  renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) throw std::runtime_error(SDL_GetError());
  std::string why;
  setup = {cert, "127.0.0.1", {}, {}};
  views = DesktopWebViews::open(window, renderer, setup, why, LUMI_WEB_VIEWS_MODULE);
  if (!views || !views->start(why)) throw std::runtime_error("no web views: " + why);
  xshot_ = XOpenDisplay(display.c_str());

  // The platform is handed the real views next to the fakes of hp, so clock, storage and sound
  // stay under the test's control while pages load for real.
  platform = std::make_unique<Platform>(
      Platform{hp.clock, hp.random, *hp.storage, hp.audio, *views, hp.system, hp.screen, {}});
  record = std::make_unique<SaveRecord>(*hp.storage);
  stage = std::make_unique<Stage>(*platform, *record);
  root = &stage->setRoot(std::make_unique<Clip>("root"));
  pumpFor(0.2);
}

// Copes with a start that stopped at any step, so each part is checked first. The stage goes
// before the views its slots use, and the views go before the window and renderer they were opened
// on.
Desktop::~Desktop() {
  stage.reset();  // its clips dispose their slots
  views.reset();
  if (xshot_) XCloseDisplay(static_cast<Display*>(xshot_));
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  if (serverIn_ >= 0) close(serverIn_);  // the server ends with its input
  if (serverOut_ >= 0) close(serverOut_);
  for (int pid : {server_, xvfb_})
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

std::vector<std::string> Desktop::filesAtHome() const {
  std::vector<std::string> found;
  std::error_code ec;
  // With the error code passed in, a folder that cannot be opened gives an empty list instead of
  // an exception.
  for (auto& e : std::filesystem::recursive_directory_iterator(dir_ + "/home", ec))
    if (!e.is_directory()) found.push_back(e.path().string());
  return found;
}

std::string Desktop::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port) + std::string(path);
}

// Turns the loop in real time until done() holds. The condition is tested after a full round and
// before the time limit, so there is at least one round even for 0 seconds, and a success in the
// last round still counts.
bool Desktop::pumpUntil(const std::function<bool()>& done, double seconds) {
  auto t0 = Clock::now();
  for (;;) {
    views->pump(*stage);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    // A flat grey for the game's own picture, so in a screenshot it can be told from a page of
    // another colour.
    SDL_SetRenderDrawColor(renderer, 200, 200, 200, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (done()) return true;
    if (secondsSince(t0) > seconds) return false;
    SDL_Delay(10);
  }
}

void Desktop::pumpFor(double seconds) {
  pumpUntil([] { return false; }, seconds);
}

void Desktop::advanceSecond() {
  // Thirty ticks of 33.3 ms make one second of game time without waiting for it. The short
  // real-time pump afterwards lets the views carry out what the ticks asked for.
  for (int i = 0; i < 30; ++i) {
    hp.clock.advance(1000.0 / 30);
    stage->tick();
  }
  pumpFor(0.01);
}

void Desktop::readServer() {
  char buf[4096];
  ssize_t n;
  while ((n = read(serverOut_, buf, sizeof buf)) > 0) serverText_.append(buf, std::size_t(n));
  std::size_t nl;
  // Moves whole lines only. The start of a line whose rest has not arrived yet stays in
  // serverText_ for the next call.
  while ((nl = serverText_.find('\n')) != std::string::npos) {
    requests_.push_back(serverText_.substr(0, nl));
    serverText_.erase(0, nl + 1);
  }
}

std::vector<std::string> Desktop::requests() {
  readServer();
  return requests_;
}

int Desktop::requestsFor(std::string_view pathPrefix) {
  int n = 0;
  // Compares the beginning of the path after the four characters of the method, so "GET
  // /apple/index.html?7" counts for "/apple/index.html" whatever its query.
  for (auto& r : requests())
    if (r.rfind("GET ", 0) == 0 && std::string_view(r).substr(4).rfind(pathPrefix, 0) == 0) ++n;
  return n;
}

void Desktop::resize(int w, int h) {
  SDL_SetWindowSize(window, w, h);
  // The new size arrives later than the request. Waits up to 5 seconds for the renderer to report
  // it, then a little longer for the views to follow.
  pumpUntil(
      [&] {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        return ow == w && oh == h;
      },
      5);
  pumpFor(0.3);
}

Shot Desktop::shot() {
  // Reads the screen over a connection of its own, apart from SDL's. The window has to lie wholly
  // on the screen, or the X server refuses the picture: at (30, 20) a 640x960 window ends at (670,
  // 980), inside the 1000x1100 set up at the start.
  auto* d = static_cast<Display*>(xshot_);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  XSync(d, False);
  // The root window: what the screen shows, the views' own windows on top of the game's.
  XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  Shot s;
  if (!img) return s;
  s.w = w, s.h = h;
  s.px.resize(std::size_t(w) * std::size_t(h));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      s.px[std::size_t(j) * std::size_t(w) + std::size_t(i)] = std::uint32_t(XGetPixel(img, i, j)) & 0xffffff;
  XDestroyImage(img);
  return s;
}

void Desktop::click(int x, int y) {
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(window, &wx, &wy);
  // Takes window coordinates and adds the window's place: (320, 910) in a window at (30, 20) is
  // clicked at (350, 930). The click comes in through the X server, so it reaches whichever window
  // is on top there, a view's as well as the game's.
  runToEnd({"xdotool", "mousemove", std::to_string(wx + x), std::to_string(wy + y), "click", "1"});
}

// Counts the running web processes that descend from this one, so those of other test programs are
// left out. Returns -1 when /proc cannot be read.
int Desktop::webProcesses() {
  std::map<int, std::pair<int, std::string>> procs;  // pid: parent, name
  DIR* d = opendir("/proc");
  if (!d) return -1;
  while (dirent* e = readdir(d)) {
    int pid = std::atoi(e->d_name);
    if (pid <= 0) continue;
    std::ifstream f("/proc/" + std::string(e->d_name) + "/stat");
    std::string text((std::istreambuf_iterator<char>(f)), {});
    // The name stands in parentheses and may hold spaces or parentheses itself, so it runs from
    // the first opening one to the last closing one. State and parent follow two characters later.
    auto open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(text.substr(close + 2));
    char state = 0;
    int ppid = 0;
    rest >> state >> ppid;
    // Zombies have ended and only wait to be collected, so they are not counted.
    if (state != 'Z') procs[pid] = {ppid, text.substr(open + 1, close - open - 1)};
  }
  closedir(d);
  int self = getpid(), n = 0;
  for (auto& [pid, p] : procs) {
    // The kernel keeps 15 characters of a process name, which cuts the last letter off
    // WebKitWebProcess.
    if (p.second.rfind("WebKitWebProces", 0) != 0) continue;
    // Climbs from parent to parent, as the sandbox may put processes in between. The list is read
    // while processes come and go, so a missing parent ends the climb and 64 steps bound it.
    for (int up = p.first, hops = 0; up > 1 && hops < 64; ++hops) {
      if (up == self) {
        ++n;
        break;
      }
      auto it = procs.find(up);
      if (it == procs.end()) break;
      up = it->second.first;
    }
  }
  return n;
}

}  // namespace lumi::test
