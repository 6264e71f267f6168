#pragma once
// Web pages inside the game window on the Linux desktop. Each view is a WebKitGTK web view in a
// small X window of its own, made a child of the SDL window and laid on its slot's rectangle
// (stage units mapped through the same transform the renderer uses), so it moves, hides and
// stacks with the game window. SDL's loop stays the main loop and runs GTK's pending work once a
// frame without blocking. A view takes clicks, not keys: those stay the game's (Escape is its
// Back key), wherever the pointer is.
//
// What a page may do: from the first completed load on the listener hears of every navigation
// the user starts (in any frame, and every new-window request) and of the main frame's own
// changes; the page's sub-frames rotate their content freely. Loads, reloads and server
// redirects the game starts are never raised. Web processes run in WebKit's sandbox; where it
// cannot start (no user namespaces) there are no web views rather than unsandboxed ones.
//
// The bundled pages: where the maker's host cannot give a view its page (unreachable, or an
// error status), the view shows the same path from the copy shipped with the game instead,
// served read-only by a scheme of the views' own in the same sandbox. Links in it still name
// the maker's host when they go to the system.
//
// Needs a build with WebKitGTK (LUMI_HAS_WEBKIT) and an X11 session (XWayland will do);
// elsewhere open() says why not and the game keeps its empty slots. Built into the web view
// module, not the game: the game reaches these views through DesktopWebViews.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace lumi {

struct WebKitSetup {
  // A PEM certificate accepted for certHost's https pages: a test server on this machine.
  std::string certFile, certHost;
  // The folder of the bundled pages, ending in a separator; empty: no fallback.
  std::string bundledPages;
  // Told which copy each view showed ("webview shown ID URL") and why ("webview bundled ID URL").
  std::function<void(std::string_view)> trace;
};

class WebKitViews final : public WebViews {
 public:
  // Whether WebKit's sandbox for the pages can start in this session; the reason when not.
  static bool sandboxStarts(std::string& why);
  // The views of this window, or nullptr and the reason (empty when the build has none).
  static std::unique_ptr<WebKitViews> open(SDL_Window* window, SDL_Renderer* renderer,
                                           const WebKitSetup& setup, std::string& why);
  ~WebKitViews() override;
  WebKitViews(const WebKitViews&) = delete;
  WebKitViews& operator=(const WebKitViews&) = delete;

  bool supported() override { return true; }
  int create(Rect rect, WebViewListener* listener) override;
  void load(int id, const std::string& url) override;
  void reload(int id) override;
  void dispose(int id) override;
  void move(int id, Rect rect) override;

  // Once a frame: GTK's pending work, as one call of dispatch (the stage's: the views' events
  // run in it), and the views follow a change of the window's size.
  void pump(const std::function<void(const std::function<void()>&)>& dispatch);
  bool hasViews() const;
  // SDL reports a stale pointer position for a click that follows time over a view: take the
  // pointer's real place for mouse buttons.
  void correctButton(SDL_Event& e) const;

  // What a view shows now ("" when nothing has committed), and its page's title.
  std::string pageUrl(int id) const;
  std::string pageTitle(int id) const;

 private:
  struct Impl;
  explicit WebKitViews(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumi
