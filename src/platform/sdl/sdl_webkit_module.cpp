// The web view module's one entry: the WebKit views behind the C table the game loads.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/sdl_web_module.hpp"
#include "platform/sdl/sdl_webkit.hpp"

namespace lumi {
namespace {

// Flattens the C++ view object into plain functions over an opaque pointer, so the caller needs
// only the table returned at the end. The pointer comes from open, goes into the per-view calls
// and ends at close; text comes back through caller-owned buffers.
WebKitViews& viewsOf(void* views) { return *static_cast<WebKitViews*>(views); }

// A string handed back cut to size; returns its whole length.
int copyOut(const std::string& text, char* out, int size) {
  // snprintf cuts and still terminates: "https" with size 4 leaves "htt" and returns 5, so a
  // result of at least size means truncation.
  if (out && size > 0) std::snprintf(out, std::size_t(size), "%s", text.c_str());
  return int(text.size());
}

void* open(SDL_Window* window, SDL_Renderer* renderer, const WebKitSetup* setup, char* why, int whySize) {
  std::string reason;
  std::unique_ptr<WebKitViews> views = WebKitViews::open(window, renderer, *setup, reason);
  if (!views) copyOut(reason, why, whySize);
  // Ownership passes to the caller, to be ended by close; on failure this is null.
  return views.release();
}

void close(void* views) { delete static_cast<WebKitViews*>(views); }

int create(void* views, Rect rect, WebViewListener* listener) {
  return viewsOf(views).create(rect, listener);
}
void load(void* views, int id, const char* url) { viewsOf(views).load(id, url); }
void reload(void* views, int id) { viewsOf(views).reload(id); }
void dispose(void* views, int id) { viewsOf(views).dispose(id); }
void move(void* views, int id, Rect rect) { viewsOf(views).move(id, rect); }

void pump(void* views, void (*dispatch)(void*, void (*)(void*), void*), void* context) {
  viewsOf(views).pump([&](const std::function<void()>& work) {
    // A std::function is passed as a plain function and its address. Nothing is copied, so
    // dispatch must run the work before it returns.
    dispatch(
        context, [](void* w) { (*static_cast<const std::function<void()>*>(w))(); },
        const_cast<std::function<void()>*>(&work));
  });
}

void correctButton(void* views, SDL_Event* event) { viewsOf(views).correctButton(*event); }

int pageUrl(void* views, int id, char* out, int size) {
  return copyOut(viewsOf(views).pageUrl(id), out, size);
}
int pageTitle(void* views, int id, char* out, int size) {
  return copyOut(viewsOf(views).pageTitle(id), out, size);
}

int sandboxStarts(char* why, int whySize) {
  std::string reason;
  bool starts = WebKitViews::sandboxStarts(reason);
  // The reason buffer is left untouched on success.
  if (!starts) copyOut(reason, why, whySize);
  return starts;
}

// Entries are positional: swapping reload and dispose, which share a signature, would still
// compile.
const LumiWebViewsModule kModule{
    kWebViewsModuleVersion, open,    close,     create,       load, reload, dispose, move, pump,
    correctButton,          pageUrl, pageTitle, sandboxStarts};

}  // namespace
}  // namespace lumi

// C linkage keeps the name unmangled for lookup by name.
extern "C" __attribute__((visibility("default"))) const LumiWebViewsModule* lumi_web_views_module() {
  return &lumi::kModule;
}
