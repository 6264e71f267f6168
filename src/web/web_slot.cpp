#include "web/web_slot.hpp"

#include "app/screen_metrics.hpp"
#include "stage/stage.hpp"
#include "web/links.hpp"
#include "web/web_rules.hpp"

namespace lumi {

bool WebSlot::open(Clip& owner, std::string_view page, Rect rect, bool secureWithCacheBuster) {
  dispose();
  Stage& s = *owner.stage();
  if (!s.webViews().supported()) return false;
  stage_ = &s;
  owner_ = owner.weak();
  intercepting_ = false;
  view_ = s.webViews().create(rect, this);
  url_ = adPageUrl(isIOS(s.system()), page, secureWithCacheBuster, s.clock().wallMs());
  s.webViews().load(view_, url_);
  return true;
}

namespace {

struct BannerPlace {
  std::string_view page;
  Rect rect;
};

BannerPlace bannerFor(const ScreenMetrics& m, bool gameScreen) {
  using namespace web_rules;
  const double H = m.stageHeight, W = m.stageWidth, strip = gameScreen ? kBannerHeight : H;
  if (!m.tall())
    return {kShortBannerPage, Rect{-m.sideMarginPx, H - kBannerHeight, double(m.screenWidthPx), strip}};
  return {kTallBannerPage, Rect{0, m.screenBottom - kBannerHeight, gameScreen ? kGameBannerWidth : W, strip}};
}

}  // namespace

void WebSlot::openBanner(Clip& owner, const ScreenMetrics& m, bool gameScreen) {
  BannerPlace place = bannerFor(m, gameScreen);
  if (!open(owner, place.page, place.rect, true)) return;
  // The screen lays itself out again for a new window shape: the strip keeps to its bottom
  // edge, with the page for the new shape.
  std::string page(place.page);
  resize_ = stage_->addResizeListener(&owner, [this, gameScreen, page]() mutable {
    if (!stage_ || !view_) return;
    BannerPlace now = bannerFor(ScreenMetrics::measure(stage_->screen()), gameScreen);
    stage_->webViews().move(view_, now.rect);
    if (now.page != page) {
      page = now.page;
      url_ = adPageUrl(isIOS(stage_->system()), page, true, stage_->clock().wallMs());
      intercepting_ = false;
      stage_->webViews().load(view_, url_);
    }
  });
  ticksSinceReload_ = 0;
  timer_ = stage_->setTimer(&owner, web_rules::kBannerTickMs, true, [this] {
    if (++ticksSinceReload_ > web_rules::kBannerReloadTicks - 1) {
      stage_->webViews().reload(view_);
      ticksSinceReload_ = 0;
    }
  });
}

void WebSlot::openWindow(Clip& owner, std::string_view page, Rect rect, bool secureWithCacheBuster) {
  open(owner, page, rect, secureWithCacheBuster);
}

void WebSlot::dispose() {
  if (!stage_) return;
  if (timer_) stage_->cancelTimer(timer_);
  if (resize_) stage_->removeListener(resize_);
  if (view_) stage_->webViews().dispose(view_);
  view_ = 0;
  stage_ = nullptr;
  owner_.reset();
  intercepting_ = false;
}

bool WebSlot::onLocationChange(const std::string& url, bool userInitiated) {
  if (!intercepting_ || !stage_) return false;  // before the first load: the view follows it
  // A page must not open the system browser by itself; only what the user tapped is handed on.
  if (userInitiated && isHandOverScheme(url)) stage_->system().openUrl(url);
  return true;
}

}  // namespace lumi
