#pragma once
// What the web view tests stand on: an X server of their own (Xvfb), the fixture server on
// 127.0.0.1 with a certificate made for the run, an SDL window with the real WebKit views in
// it, and a stage on the headless platform whose web views are those real ones. Started on
// first use, once per test program, and stopped when the program ends.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_webkit.hpp"
#include "stage/stage.hpp"

namespace lumi::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
Rgb rgb(std::uint32_t hex);
std::string describe(Rgb c);

// The window as the X server shows it, web views included.
struct Shot {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // 0xRRGGBB, row by row
  Rgb at(int x, int y) const;
  // The extent of the pixels of these colours, in window pixels (w = 0 when there are none).
  SDL_Rect boundsOf(std::initializer_list<Rgb> colours) const;
};

class Desktop {
 public:
  static Desktop& get();
  static void stop();
  ~Desktop();

  HeadlessPlatform hp;
  std::unique_ptr<WebKitViews> views;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<SaveRecord> record;
  std::unique_ptr<Stage> stage;
  Clip* root = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int port = 0;

  std::string url(std::string_view path) const;  // https://127.0.0.1:PORT/path
  // GTK's work and the window's drawing, as the desktop loop does them, until done() holds
  // or the seconds are over. True when done() held.
  bool pumpUntil(const std::function<bool()>& done, double seconds);
  void pumpFor(double seconds);
  // One second of the stage's clock, with its frames and timers.
  void advanceSecond();

  std::vector<std::string> requests();  // the server's "GET /path?query" lines so far
  int requestsFor(std::string_view pathPrefix);
  // Every file under the home folder the views were given (an empty one of the test's own).
  std::vector<std::string> filesAtHome() const;

  void resize(int w, int h);  // the window, then the views follow on the next pump
  Shot shot();
  void click(int x, int y);  // a real click at window pixels, through the X server
  int webProcesses();        // WebKit web processes below this one

 private:
  Desktop();
  void start();
  void readServer();

  std::string dir_;
  int xvfb_ = 0, server_ = 0;
  int serverIn_ = -1, serverOut_ = -1;
  std::string serverText_;
  std::vector<std::string> requests_;
  void* xshot_ = nullptr;  // the test's own X connection, for screenshots
};

// A port on 127.0.0.1 where nobody listens (bound for a moment, then let go).
int freePort();

// Records what a view raises, and can act inside its events.
struct ListenerLog : WebViewListener {
  int completes = 0, errors = 0;
  std::vector<std::pair<std::string, bool>> changes;
  bool cancel = true;
  std::function<void()> onComplete;

  void onLoadComplete() override {
    ++completes;
    if (onComplete) onComplete();
  }
  void onLoadError() override { ++errors; }
  bool onLocationChange(const std::string& url, bool userInitiated) override {
    changes.emplace_back(url, userInitiated);
    return cancel;
  }
  int events() const { return completes + errors + int(changes.size()); }
};

}  // namespace lumi::test
