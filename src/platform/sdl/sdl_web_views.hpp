#pragma once
// The desktop's web views as the game sees them: views asked for are kept here, and the web
// view module (WebKitGTK, see sdl_web_module.hpp) is loaded only once a view waits for it and
// the window has shown its first frame, so that neither start-up nor a run without pages pays
// for WebKit. Its libraries are bound on a thread of their own while the game keeps drawing.
// Until then a view is its rectangle, listener and address; the module then makes each and
// loads what the game last asked for. A module that is missing or cannot open its views
// leaves the game without web views, as a build without WebKit: said once, with why.
#include <SDL.h>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/platform.hpp"
#include "platform/sdl/sdl_webkit.hpp"

struct LumiWebViewsModule;

namespace lumi {

class Stage;

class DesktopWebViews final : public WebViews {
 public:
  // Before SDL_Init: asks SDL for its X11 driver, the only one the views can live in. False when
  // this build or session cannot have web views at all (then SDL is left to choose).
  static bool preferX11();
  // The views of this window, or nullptr and the reason (empty when the build has none). No
  // module is loaded yet. modulePath: the module's file (default: beside the executable).
  static std::unique_ptr<DesktopWebViews> open(SDL_Window* window, SDL_Renderer* renderer,
                                               const WebKitSetup& setup, std::string& why,
                                               std::string modulePath = "");
  ~DesktopWebViews() override;
  DesktopWebViews(const DesktopWebViews&) = delete;
  DesktopWebViews& operator=(const DesktopWebViews&) = delete;

  bool supported() override { return failure_.empty(); }
  int create(Rect rect, WebViewListener* listener) override;
  void load(int id, const std::string& url) override;
  void reload(int id) override;
  void dispose(int id) override;
  void move(int id, Rect rect) override;

  // The first frame is on screen: the next pump with a view waiting loads the module.
  // unavailable hears why, once, if the module cannot give views.
  void allowLoading(std::function<void(const std::string& why)> unavailable);
  // Loads the module and opens its views now; false (and supported() false) with why if not.
  bool start(std::string& why);

  // Once a frame: the module loaded when due, then GTK's pending work as one dispatch of the
  // stage, and the views follow a change of the window's size.
  void pump(Stage& stage);
  // Views open or waiting for the module: the loop must keep serving them.
  bool hasViews() const { return failure_.empty() && !views_.empty(); }
  // SDL reports a stale pointer position for a click that follows time over a view: take the
  // pointer's real place for mouse buttons.
  void correctButton(SDL_Event& e) const;
  // What a view shows now, and its title ("" when nothing has committed, or the module is not
  // loaded).
  std::string pageUrl(int id) const;
  std::string pageTitle(int id) const;
  // Whether WebKit's sandbox for the pages can start in this session (the module is loaded to
  // ask); the reason when not.
  static bool sandboxStarts(std::string& why, std::string modulePath = "");

 private:
  struct View {
    Rect rect;
    WebViewListener* listener = nullptr;
    std::string url;  // what the game last loaded
    int made = 0;     // the module's id for it; 0 until made
  };
  struct Loaded {
    const LumiWebViewsModule* module = nullptr;
    std::string why;  // when there is none
  };
  DesktopWebViews(SDL_Window* window, SDL_Renderer* renderer, WebKitSetup setup, std::string modulePath);
  bool openWith(const LumiWebViewsModule* module, std::string& why);
  void make(int id);
  std::string pageText(int id, int (*LumiWebViewsModule::*get)(void*, int, char*, int)) const;

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  WebKitSetup setup_;
  std::string modulePath_;
  std::future<Loaded> loading_;  // the module being loaded, off the game's thread
  const LumiWebViewsModule* module_ = nullptr;
  void* opened_ = nullptr;  // the module's views, once open
  std::map<int, View> views_;
  int nextId_ = 1;
  bool allowed_ = false;
  std::function<void(const std::string&)> unavailable_;
  std::string failure_;  // why there are no web views; empty while there may be
};

}  // namespace lumi
