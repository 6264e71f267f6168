#pragma once
// The boundary between the game and its web view module, luminapo-web-views.so beside the
// binary. The module carries WebKitGTK and GTK, some 200 libraries that the dynamic loader
// would otherwise bind at every start and that would hold their pages for the whole run, pages
// or not. One C function hands over the table of the views' operations; the game's listener
// objects and the SDL window cross it as they are (one build makes both sides).
#include <SDL.h>

#include "platform/platform.hpp"

namespace lumi {
struct WebKitSetup;
}

extern "C" {

struct LumiWebViewsModule {
  int version;  // kWebViewsModuleVersion of the build that made the module
  // The views of this window, or null with the reason in why (cut to whySize).
  void* (*open)(SDL_Window* window, SDL_Renderer* renderer, const lumi::WebKitSetup* setup, char* why,
                int whySize);
  void (*close)(void* views);
  int (*create)(void* views, lumi::Rect rect, lumi::WebViewListener* listener);
  void (*load)(void* views, int id, const char* url);
  void (*reload)(void* views, int id);
  void (*dispose)(void* views, int id);
  void (*move)(void* views, int id, lumi::Rect rect);
  // GTK's pending work, run as one call of dispatch(context, work, workArg).
  void (*pump)(void* views, void (*dispatch)(void* context, void (*work)(void*), void* workArg),
               void* context);
  void (*correctButton)(void* views, SDL_Event* event);
  // What view id shows, and its title, cut to size; return the whole length.
  int (*pageUrl)(void* views, int id, char* out, int size);
  int (*pageTitle)(void* views, int id, char* out, int size);
  // Whether WebKit's sandbox can start in this session; if not, the reason in why.
  int (*sandboxStarts)(char* why, int whySize);
};

typedef const LumiWebViewsModule* (*LumiWebViewsEntry)(void);

}  // extern "C"

namespace lumi {

inline constexpr int kWebViewsModuleVersion = 3;
inline constexpr const char* kWebViewsEntryName = "lumi_web_views_module";
inline constexpr const char* kWebViewsModuleFile = "luminapo-web-views.so";

}  // namespace lumi
