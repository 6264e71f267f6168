#include "platform/sdl/sdl_app.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/headless/headless.hpp"
#include "platform/save_file.hpp"
#include "platform/sdl/sdl_assets.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_first_picture.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_sound.hpp"
#include "platform/sdl/sdl_web_views.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace lumi {

namespace {

constexpr const char* kNoDisplay =
    "luminapo: the game needs a display to open its window, and there is none here.\n"
    "  Run it inside a desktop session, or under a virtual display:\n"
    "    xvfb-run -s '-screen 0 720x1280x24' make run\n"
    "  or without a window, driven by a script (see the README):\n"
    "    luminapo --headless --script FILE\n";

bool displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  // SDL would try and fail with a terse message; say what is missing instead. An explicit
  // SDL_VIDEODRIVER (dummy, offscreen) is the caller's own choice.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    return false;
#endif
  return true;
}

bool virtualDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && (!std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen"));
}

void sayNoWebViews(const std::string& why) {
  std::fprintf(stderr, "luminapo: no web views, the ad slots stay empty: %s.\n", why.c_str());
}

// Lines of at most `width` characters, broken at spaces where there are any.
std::string brokenAt(const std::string& text, std::size_t width) {
  std::string out, line;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t space = text.find(' ', from);
    std::string word = text.substr(from, space == std::string::npos ? std::string::npos : space - from);
    from = space == std::string::npos ? text.size() : space + 1;
    while (!word.empty()) {
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        out += line + "\n";
        line.clear();
      }
      std::size_t take = std::min(word.size(), width - (line.empty() ? 0 : line.size() + 1));
      while (take > 1 && take < word.size() && (word[take] & 0xC0) == 0x80) --take;  // whole characters
      line += (line.empty() ? "" : " ") + word.substr(0, take);
      word.erase(0, take);
    }
  }
  return out + line;
}

// Where the system has no message box (an X server without its core fonts, say), the window
// itself says it, until the player closes it or presses a key or a button.
void sayInWindow(const GameWindow& window, StageCanvas& canvas, std::string_view toPlayer,
                 const std::string& why) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || !std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen"))
    return;  // no one sees it
  Clip page("refusal");
  page.setLook(Look::fill({-1000, -1500, 2640, 3960}, rgb(0xfff7f2)));
  page.add<Clip>("said")->setLook(Look::label(std::string(toPlayer), {40, 300, 560, 180}, 30, rgb(0x3b2a33)));
  page.add<Clip>("why")->setLook(Look::label(brokenAt(why, 48), {40, 520, 560, 160}, 18, rgb(0x7a2f4f)));
  for (SDL_Event e{};;) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(window.renderer, &w, &h) == 0 && w > 0 && h > 0) {
      canvas.stale();
      canvas.draw(&page, "", w, h);
    }
    if (!SDL_WaitEvent(&e) || e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONUP ||
        e.type == SDL_FINGERUP || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
      return;
  }
}

// A reason the game will not start: on standard error, and in a box over the window.
int refuse(const GameWindow& window, StageCanvas& canvas, std::string_view toPlayer, const std::string& why) {
  std::fprintf(stderr, "luminapo: %s\n", why.c_str());
  std::string text = std::string(toPlayer) + "\n\n" + why;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ルミナポ！", text.c_str(), window.window) != 0)
    sayInWindow(window, canvas, toPlayer, why);
  return 3;
}

std::unique_ptr<FileStorage> openStorage(const std::string& saveDir) {
  std::string dir = saveDir;
  if (dir.empty()) {
    char* pref = SDL_GetPrefPath("lumipo", "luminapo");  // creates the folder
    if (!pref) {
      std::fprintf(stderr, "luminapo: no folder for the save: %s\n", SDL_GetError());
      return nullptr;
    }
    dir = pref;
    SDL_free(pref);
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
      std::fprintf(stderr, "luminapo: --save-dir %s: cannot use this folder\n", dir.c_str());
      return nullptr;
    }
  }
  return std::make_unique<FileStorage>(dir, std::string(LUMI_APP_ID) + ".json");
}

// --trace: every line on standard error.
TraceFn traceFor(const DesktopOptions& o) {
  if (!o.trace) return {};
  return [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); };
}

// The game in its window. frame() is one pass of the loop, so that a host with its own frame
// callback (a browser) can drive it; the desktop calls it, then waits for the next tick.
class DesktopApp {
 public:
  DesktopApp(const DesktopOptions& o, MakeApplication make)
      : options_(o), host_(traceFor(o), std::move(make)) {}
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // 0 when the game runs, else the exit status.
  int start();
  // Events, the ticks due, and a drawing when something changed. False once the game is over.
  bool frame();
  // Sleeps until the next tick is due or an event arrives; while the game is away (minimised,
  // in the background) only an event wakes it.
  void waitForWork();

 private:
  void handle(const SDL_Event& e);
  void leave();
  void sleep();
  void wake();
  bool awake() { return !minimised_ && !background_ && host_.stage().isActive(); }
  void draw();
  void firstPresented();
  void traceRate(bool drew);

  DesktopOptions options_;
  bool sdlUp_ = false;
  GameWindow window_;
  std::unique_ptr<StageCanvas> canvas_;
  SvgPartAhead firstPicture_;  // until the canvas exists to take it
  SvgPartAhead unfitted_;      // made for a window larger than the display: goes after the first frame
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<DesktopSound> audio_;
  NoWebViews noWebViews_;
  std::unique_ptr<DesktopWebViews> webKit_;
  std::unique_ptr<DesktopSystem> system_;
  AppHost host_;
  PointerInput input_;
  int rateTicks_ = 0, rateDraws_ = 0;
  double rateFrom_ = -1;
  std::string shownLabel_;  // the screen of the last frame presented
  bool running_ = true, minimised_ = false, background_ = false, presented_ = false;
};

int DesktopApp::start() {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on the window is a tap
  if (!displayAvailable()) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  // For the size asked for, while SDL opens its display: most of a window's start. SDL's own
  // virtual displays (dummy, offscreen) open at once, and their size is only known then.
  if (!virtualDisplay())
    firstPicture_ = startFirstPicture(options_.firstPicture, options_.windowW, options_.windowH);
  bool x11 = options_.webViews && DesktopWebViews::preferX11();
  int up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (up != 0 && x11) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // no X after all: the game still runs, without pages
    up = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (up != 0) {
    std::fprintf(stderr, "luminapo: cannot open a window (%s).\n", SDL_GetError());
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  sdlUp_ = true;
  // A display smaller than the window asked for (SDL's dummy one, a small screen) fits it smaller:
  // its part is made again, from here on.
  int fitW = options_.windowW, fitH = options_.windowH;
  fitToDisplay(fitW, fitH);
  if (fitW != options_.windowW || fitH != options_.windowH) {
    unfitted_ = std::move(firstPicture_);
    firstPicture_ = startFirstPicture(options_.firstPicture, fitW, fitH);
  }
  std::string windowError;
  if (!openGameWindow(options_.windowW, options_.windowH, window_, windowError)) {
    std::fprintf(stderr, "luminapo: cannot open a window (%s).\n", windowError.c_str());
    std::fputs(kNoDisplay, stderr);
    return 1;
  }
  host_.screen().attach(window_.window, window_.renderer);
  // SDL's software renderer keeps the window's pixels from one present to the next.
  canvas_ = std::make_unique<StageCanvas>(window_.renderer, window_.rendererName == "software");
  canvas_->renderer().pictures().expect(std::move(firstPicture_));

  auto storage = openStorage(options_.saveDir);
  if (!storage) return 1;
  if (std::string why; !storage->lock(why))
    return refuse(window_, *canvas_, options_.alreadyOpenText, why + "; this copy ends");
  storage_ = std::move(storage);
  const TraceFn& trace = host_.trace();
  if (trace) trace("renderer " + window_.rendererName);
  audio_ = std::make_unique<DesktopSound>();
  system_ = std::make_unique<DesktopSystem>(
      options_.platformText, [this] { leave(); }, trace);
  if (options_.webViews) {
    std::string why;
    webKit_ =
        DesktopWebViews::open(window_.window, window_.renderer,
                              {options_.webCertFile, options_.webCertHost, assetPath("site/"), trace}, why);
    if (!webKit_ && !why.empty()) sayNoWebViews(why);
  }
  WebViews* webViews = webKit_ ? static_cast<WebViews*>(webKit_.get()) : &noWebViews_;
  host_.start(*storage_, *audio_, *webViews, *system_);
  if (std::string why = host_.app().unreadableRecord(); !why.empty())
    return refuse(window_, *canvas_, options_.unreadableText, why);
  canvas_->useScreenArt(host_.app().screenArt());
  return 0;
}

DesktopApp::~DesktopApp() {
  // A start that ended before the window: their threads are done before SDL is.
  firstPicture_ = {};
  unfitted_ = {};
  host_.stop();     // first: leaving screens still stop their music and dispose their pages
  webKit_.reset();  // before the window its views live in
  canvas_.reset();
  closeGameWindow(window_);
  audio_.reset();
  if (TTF_WasInit()) TTF_Quit();
  if (sdlUp_) SDL_Quit();
}

void DesktopApp::leave() {
  // Deactivate first, so the game screen saves what it holds: quitting loses nothing.
  host_.stage().deactivate();
  host_.app().save();  // a failed save gets one more try
  running_ = false;
  // Closing the web views and the sound takes a moment: the window goes at once, so that the
  // quit button is seen to work.
  if (window_.window) SDL_HideWindow(window_.window);
}

void DesktopApp::sleep() { host_.stage().deactivate(); }

void DesktopApp::wake() {
  host_.stage().activate();
  canvas_->stale();
}

void DesktopApp::handle(const SDL_Event& e) {
  if (audio_->isMusicEnd(e)) {
    audio_->handle(e, host_.stage());
    return;
  }
  if (webKit_ && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)) {
    SDL_Event fixed = e;
    webKit_->correctButton(fixed);
    input_.handle(fixed, host_.stage(), window_);
    return;
  }
  if (input_.handle(e, host_.stage(), window_)) return;
  bool typed = false;
  host_.stage().dispatch([&] { typed = system_->textField().handle(e); });  // the game's handler runs
  if (typed) return;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      leave();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      background_ = true;
      sleep();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      wake();
      break;
    case SDL_KEYDOWN:
      if (isBackKey(e)) {
        bool cancelled = host_.stage().keyDown(Key::Back);
#ifdef __ANDROID__
        if (!cancelled) leave();  // the system's Back leaves an app that does not use it
#else
        (void)cancelled;  // on the desktop only the window's close button quits
#endif
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          leave();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          sleep();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          wake();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          sleep();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          wake();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (host_.trace())
            host_.trace()("window size " + std::to_string(e.window.data1) + " " +
                          std::to_string(e.window.data2));
          host_.stage().screenChanged();
          canvas_->resized();
          break;
        default:
          canvas_->stale();
          break;  // exposed, moved: draw again
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The textures are gone with the device: start the caches afresh.
      canvas_->deviceReset();
      break;
    default:
      break;
  }
}

bool DesktopApp::frame() {
  if (webKit_) webKit_->pump(host_.stage());
  audio_->pump();
  SDL_Event e;
  while (running_ && SDL_PollEvent(&e)) handle(e);
  if (!running_) return false;
  int ticks = host_.runDueTicks(awake(), running_);
  rateTicks_ += ticks;
  bool ticked = ticks > 0;
  if (!running_) return false;
  bool drawing = (ticked || canvas_->isStale()) && !minimised_ && !background_;
  if (drawing) draw();
  if (host_.trace()) traceRate(drawing);
  return true;
}

// With --trace, every 5 s: the ticks run and the pictures drawn, so that a run can show the game
// keeps its rate (with pages open, say).
void DesktopApp::traceRate(bool drew) {
  double now = host_.clock().monoMs();
  if (rateFrom_ < 0) rateFrom_ = now;
  rateDraws_ += drew ? 1 : 0;
  if (now - rateFrom_ < 5000) return;
  host_.trace()("rate " + std::to_string(rateTicks_) + " ticks " + std::to_string(rateDraws_) +
                " drawings in " + std::to_string(std::lround(now - rateFrom_)) + " ms");
  rateTicks_ = rateDraws_ = 0;
  rateFrom_ = now;
}

void DesktopApp::draw() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(window_.renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
  std::string shown = host_.app().screenLabel();
  canvas_->draw(host_.stage().root(), shown, w, h);
  if (!presented_) firstPresented();
  // The start-up benchmark times the process up to this line too: each screen's first frame.
  if (const TraceFn& trace = host_.trace(); trace && shown != shownLabel_) trace("shown " + shown);
  shownLabel_ = shown;
}

void DesktopApp::firstPresented() {
  if (const TraceFn& trace = host_.trace()) {
    trace(canvas_->renderer().pictures().tookAhead() ? "first picture made ahead"
                                                     : "first picture made in the frame");
    trace("presented");  // the start-up benchmark times the process up to this line
  }
  // Taken, or let go now that the frame is on screen: a window of another size made its own.
  canvas_->renderer().pictures().forgetAhead();
  unfitted_ = {};
  // The sound, and WebKit when a page is to open, are loaded from here on: the first frame
  // never waits for them.
  audio_->allowLoading();
  if (webKit_) webKit_->allowLoading(sayNoWebViews);
  presented_ = true;
}

void DesktopApp::waitForWork() {
  // Open pages need GTK's loop served even while the game is away; SDL cannot wake for it.
  bool pages = webKit_ && webKit_->hasViews();
  if (!awake() && !pages) {
    SDL_WaitEvent(nullptr);
    return;
  }
  double ms = awake() ? host_.msUntilNextTick() : kFrameMs;
  if (ms > 0) SDL_WaitEventTimeout(nullptr, int(std::ceil(ms)));
}

}  // namespace

std::unique_ptr<Storage> openSaveStorage(const std::string& saveDir) {
  auto storage = openStorage(saveDir);
  // A running game holds the record in memory and would write over what this run puts there.
  if (std::string why; storage && !storage->lock(why)) {
    std::fprintf(stderr, "luminapo: %s; nothing is changed\n", why.c_str());
    return nullptr;
  }
  return storage;
}

int runDesktop(const DesktopOptions& options, const MakeApplication& make) {
  DesktopApp app(options, make);
  if (int status = app.start()) return status;
  while (app.frame()) app.waitForWork();
  return 0;
}

}  // namespace lumi
