/*
 * Keeps the game's web views under ids of its own and mirrors them into a module that is loaded
 * later. Until that module has opened, create, load and move only record what is wanted; openWith
 * then replays the records through make, and later calls pass on under the module's own id. The
 * module comes from start at once, or from pump, which loads it on another thread once
 * allowLoading was called and opens it on the caller's. A failure to load or open stays in
 * failure_ and ends further attempts.
 */
#include "platform/sdl/sdl_web_views.hpp"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sdl/sdl_modules.hpp"
#include "platform/sdl/sdl_web_module.hpp"
#include "stage/stage.hpp"

// Last: X11's macros (None, Bool ...) must not meet the game's names.
#include <SDL_syswm.h>

namespace lumi {

namespace {

// Touches no member of the views, so pump can run it on the loading thread.
const LumiWebViewsModule* loadModule(const std::string& path, std::string& why) {
  auto entry =
      reinterpret_cast<LumiWebViewsEntry>(moduleEntry(path, kWebViewsEntryName, "web view module", why));
  if (!entry) return nullptr;
  const LumiWebViewsModule* module = entry();
  // Checked before the table's functions are used: another version may have laid them out
  // differently.
  if (!module || module->version != kWebViewsModuleVersion) {
    why = "the web view module " + path + " belongs to another build of the game";
    return nullptr;
  }
  return module;
}

}  // namespace

bool DesktopWebViews::preferX11() {
#if LUMI_HAS_WEBKIT
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;  // no X server, nor XWayland
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) return std::strcmp(chosen, "x11") == 0;  // the caller's own choice
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  return true;
#else
  return false;
#endif
}

std::unique_ptr<DesktopWebViews> DesktopWebViews::open(SDL_Window* window, SDL_Renderer* renderer,
                                                       const WebKitSetup& setup, std::string& why,
                                                       std::string modulePath) {
#if LUMI_HAS_WEBKIT
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo reads the version the caller compiled against, so it must be filled in
  // first.
  SDL_VERSION(&info.version);
  if (!window || !renderer || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    why = "web views need an X11 window (an X session or XWayland)";
    return nullptr;
  }
  if (modulePath.empty()) modulePath = besideExecutable(kWebViewsModuleFile);
  return std::unique_ptr<DesktopWebViews>(
      new DesktopWebViews(window, renderer, setup, std::move(modulePath)));
#else
  (void)window, (void)renderer, (void)setup, (void)modulePath;
  why.clear();
  return nullptr;
#endif
}

DesktopWebViews::DesktopWebViews(SDL_Window* window, SDL_Renderer* renderer, WebKitSetup setup,
                                 std::string modulePath)
    : window_(window), renderer_(renderer), setup_(std::move(setup)), modulePath_(std::move(modulePath)) {}

DesktopWebViews::~DesktopWebViews() {
  // A load still running is waited for when loading_ is destroyed, as its future comes from
  // std::async.
  if (opened_) module_->close(opened_);
}

int DesktopWebViews::create(Rect rect, WebViewListener* listener) {
  // Ids only grow, so the map's order is the order of creation, which openWith relies on.
  int id = nextId_++;
  views_[id] = View{rect, listener, "", 0};
  if (opened_) make(id);
  return id;
}

void DesktopWebViews::make(int id) {
  View& v = views_.at(id);
  // A view that was moved twice and given two addresses while waiting is made once, at the last
  // rectangle, and loads only the second address.
  v.made = module_->create(opened_, v.rect, v.listener);
  if (!v.url.empty()) module_->load(opened_, v.made, v.url.c_str());
}

void DesktopWebViews::load(int id, const std::string& url) {
  auto it = views_.find(id);
  if (it == views_.end()) return;
  it->second.url = url;
  // made is set only by make, after the module has opened, so a nonzero one also means opened_ is
  // there.
  if (it->second.made) module_->load(opened_, it->second.made, url.c_str());
}

void DesktopWebViews::reload(int id) {
  // A view not made yet loads its address when it is: nothing to reload before.
  auto it = views_.find(id);
  if (it == views_.end()) return;
  if (it->second.made) module_->reload(opened_, it->second.made);
}

void DesktopWebViews::dispose(int id) {
  auto it = views_.find(id);
  if (it == views_.end()) return;
  int made = it->second.made;
  // Erased before the module is told, so a call that comes back in meanwhile no longer finds the
  // view.
  views_.erase(it);
  if (made) module_->dispose(opened_, made);
}

void DesktopWebViews::move(int id, Rect rect) {
  auto it = views_.find(id);
  if (it == views_.end()) return;
  it->second.rect = rect;
  if (it->second.made) module_->move(opened_, it->second.made, rect);
}

void DesktopWebViews::allowLoading(std::function<void(const std::string& why)> unavailable) {
  allowed_ = true;
  unavailable_ = std::move(unavailable);
}

// Loads on the calling thread, which waits for it. After a failure the old reason is given again
// without another try.
bool DesktopWebViews::start(std::string& why) {
  if (opened_) return true;
  if (!failure_.empty()) {
    why = failure_;
    return false;
  }
  return openWith(loadModule(modulePath_, why), why);
}

bool DesktopWebViews::openWith(const LumiWebViewsModule* module, std::string& why) {
  module_ = module;
  if (module_) {
    char reason[512] = "";
    opened_ = module_->open(window_, renderer_, &setup_, reason, int(sizeof reason));
    if (!opened_) why = *reason ? reason : "the web views cannot open";
  }
  if (!opened_) {
    // Must not stay empty: supported, start and pump read an empty failure_ as views still being
    // possible.
    failure_ = why.empty() ? "the web views cannot open" : why;
    return false;
  }
  // The views asked for so far, in the order they were: a later one lies over an earlier one.
  std::vector<int> waiting;
  // The ids are copied so that a view disposed while others are made cannot upset the loop; it is
  // skipped below. One created meanwhile makes itself, as opened_ is already set.
  for (auto& [id, v] : views_) waiting.push_back(id);
  for (int id : waiting)
    if (views_.count(id)) make(id);
  return true;
}

void DesktopWebViews::pump(Stage& stage) {
  if (!opened_ && allowed_ && failure_.empty() && !views_.empty()) {
    // Binding WebKit's libraries takes some 100 ms: on a thread of its own, while the game
    // goes on drawing; the views open here once it is done.
    if (!loading_.valid())
      loading_ = std::async(std::launch::async, [path = modulePath_] {
        Loaded loaded;
        loaded.module = loadModule(path, loaded.why);
        return loaded;
      });
    // A wait of zero only asks whether the thread is done, so the frame is not held up.
    if (loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      // get leaves loading_ invalid, yet no second load follows: openWith sets either opened_ or
      // failure_, and each closes this branch.
      Loaded loaded = loading_.get();
      if (!openWith(loaded.module, loaded.why) && unavailable_) unavailable_(loaded.why);
    }
  }
  if (!opened_) return;
  // The module's table takes a plain function pointer, so the lambda captures nothing and the
  // stage travels as context.
  module_->pump(
      opened_,
      [](void* context, void (*work)(void*), void* arg) {
        static_cast<Stage*>(context)->dispatch([&] { work(arg); });
      },
      &stage);
}

void DesktopWebViews::correctButton(SDL_Event& e) const {
  if (opened_) module_->correctButton(opened_, &e);
}

std::string DesktopWebViews::pageText(int id, int (*LumiWebViewsModule::*get)(void*, int, char*, int)) const {
  auto it = views_.find(id);
  if (!opened_ || it == views_.end() || !it->second.made) return "";
  // get picks the table's function, so address and title share this code. The first read only asks
  // for the length; for 5 bytes the buffer is 6, with room for the closing zero that pop_back
  // takes off again.
  auto read = module_->*get;
  std::string text(std::size_t(read(opened_, it->second.made, nullptr, 0)) + 1, '\0');
  read(opened_, it->second.made, text.data(), int(text.size()));
  text.pop_back();
  return text;
}

std::string DesktopWebViews::pageUrl(int id) const { return pageText(id, &LumiWebViewsModule::pageUrl); }
std::string DesktopWebViews::pageTitle(int id) const { return pageText(id, &LumiWebViewsModule::pageTitle); }

bool DesktopWebViews::sandboxStarts(std::string& why, std::string modulePath) {
#if LUMI_HAS_WEBKIT
  if (modulePath.empty()) modulePath = besideExecutable(kWebViewsModuleFile);
  const LumiWebViewsModule* module = loadModule(modulePath, why);
  if (!module) return false;
  char reason[512] = "";
  // Opens no views and records no failure_, so a refusal here does not keep a later start from
  // trying.
  if (module->sandboxStarts(reason, int(sizeof reason))) return true;
  why = reason;
  return false;
#else
  (void)modulePath;
  why = "this build has no web views";
  return false;
#endif
}

}  // namespace lumi
