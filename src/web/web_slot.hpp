#pragma once
// A web page slot: an embedded web view laid over the screen in a rectangle, either a banner
// (the bottom strip, reloaded every 46 ticks of a 1000 ms timer) or a window (inside a dialog,
// loaded once). From the first completed load on, every change of location the page starts is
// cancelled; one the user started (a tapped link) is handed to the system when its scheme is
// one the game or a store uses. Where the platform has no web view the slot stays empty and
// every call is harmless.
//
// The owner keeps the slot as a member and disposes it when its screen or dialog closes; a slot
// also disposes itself when destroyed, so no view outlives its owner.
#include <string>
#include <string_view>

#include "platform/platform.hpp"
#include "stage/clip.hpp"

namespace lumi {

struct ScreenMetrics;
class Stage;

class WebSlot : public WebViewListener {
 public:
  WebSlot() = default;
  ~WebSlot() override { dispose(); }
  WebSlot(const WebSlot&) = delete;
  WebSlot& operator=(const WebSlot&) = delete;

  // The bottom banner of a screen, page and rectangle by the screen's aspect: the game
  // screen's strip is 100 high; the shop's, the album's and the settings' reach the stage height.
  void openBanner(Clip& owner, const ScreenMetrics& m, bool gameScreen);
  // A window in a dialog: secure with the cache-buster, or a plain link without a query.
  void openWindow(Clip& owner, std::string_view page, Rect rect, bool secureWithCacheBuster);
  void dispose();

  bool isOpen() const { return view_ != 0; }
  // The clip that opened the view, while it stands on the stage (null once it has left).
  Clip* owner() const { return alive<Clip>(owner_); }
  int viewId() const { return view_; }
  int ticksSinceReload() const { return ticksSinceReload_; }
  const std::string& url() const { return url_; }

  // WebViewListener
  void onLoadComplete() override { intercepting_ = true; }
  void onLoadError() override {}
  bool onLocationChange(const std::string& url, bool userInitiated) override;

 private:
  bool open(Clip& owner, std::string_view page, Rect rect, bool secureWithCacheBuster);

  Stage* stage_ = nullptr;
  std::weak_ptr<Clip*> owner_;
  int view_ = 0;
  std::string url_;
  bool intercepting_ = false;
  int ticksSinceReload_ = 0;
  Handle timer_ = 0;
  Handle resize_ = 0;
};

}  // namespace lumi
