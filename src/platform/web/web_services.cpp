/*
 * Carries the game's storage, system and web view calls from C++ into the page's JavaScript.
 * Strings come back as allocated buffers that taken() copies and frees, with a null pointer for no
 * value or a failure. Views live in a map by id, and place() stores the canvas's output and CSS
 * sizes that later create() and move() calls use to position their frames. Finished loads come in
 * through loaded(), where a flag set by load() and reload() tells the game's own loads from
 * navigation inside the frame.
 */
#include "platform/web/web_services.hpp"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "stage/viewport.hpp"

// The page side. Storage is reached directly; everything that touches the document goes
// through window.lumiPage (web/luminapo.js), which owns the layout of the page.
// clang-format off
EM_JS(int, lumi_js_store_state, (const char* key), {
  try {
    // An item holding an empty string still counts as present; only null means there is none.
    return localStorage.getItem(UTF8ToString(key)) === null ? 0 : 1;
  } catch (e) {
    // Reaching localStorage can itself throw when the browser blocks it. read() turns -1 into
    // Failed rather than Missing, so a blocked store does not look like an absent record.
    return -1;
  }
});

EM_JS(char*, lumi_js_store_get, (const char* key), {
  try {
    var v = localStorage.getItem(UTF8ToString(key));
    if (v === null) return 0;
    // One byte more than the UTF-8 length, for the terminator stringToUTF8 writes.
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, lumi_js_store_set, (const char* key, const char* bytes, int size), {
  try {
    // UTF8ToString stops at size or at the first zero byte, so the record must be UTF-8 text
    // without zero bytes to come back whole.
    localStorage.setItem(UTF8ToString(key), UTF8ToString(bytes, size));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(char*, lumi_js_store_move_aside, (const char* key), {
  try {
    var k = UTF8ToString(key);
    var v = localStorage.getItem(k);
    if (v === null) return 0;
    var aside = k + ".damaged-" + Date.now();
    // The copy is written before the original is removed: if setItem throws on a full storage, the
    // record is still under its own key.
    localStorage.setItem(aside, v);
    localStorage.removeItem(k);
    var n = lengthBytesUTF8(aside) + 1;
    var p = _malloc(n);
    stringToUTF8(aside, p, n);
    return p;
  } catch (e) {
    return 0;
  }
});

EM_JS(char*, lumi_js_user_agent, (), {
  var ua = (typeof navigator !== "undefined" && navigator.userAgent) || "";
  var n = lengthBytesUTF8(ua) + 1;
  var p = _malloc(n);
  stringToUTF8(ua, p, n);
  return p;
});

EM_JS(int, lumi_js_max_touch_points, (), {
  return (typeof navigator !== "undefined" && navigator.maxTouchPoints) || 0;
});

EM_JS(void, lumi_js_open_url, (const char* url), { window.lumiPage.openUrl(UTF8ToString(url)); });
EM_JS(void, lumi_js_view_create, (int id), { window.lumiPage.viewCreate(id); });
EM_JS(void, lumi_js_view_load, (int id, const char* url), { window.lumiPage.viewLoad(id, UTF8ToString(url)); });
EM_JS(void, lumi_js_view_dispose, (int id), { window.lumiPage.viewDispose(id); });
EM_JS(void, lumi_js_view_place, (int id, double x, double y, double w, double h), {
  window.lumiPage.viewPlace(id, x, y, w, h);
});
// clang-format on

namespace lumi {

namespace {

std::string taken(char* p) {  // a string the page allocated for us
  if (!p) return {};
  std::string s(p);
  std::free(p);
  return s;
}

}  // namespace

Storage::Read BrowserStorage::read(std::string& bytes) {
  // The state is asked first because lumi_js_store_get gives null both for a missing item and for
  // an error.
  switch (lumi_js_store_state(key_.c_str())) {
    case 0:
      return Read::Missing;
    case 1:
      break;
    default:
      return Read::Failed;
  }
  char* p = lumi_js_store_get(key_.c_str());
  if (!p) return Read::Failed;
  bytes = taken(p);
  return Read::Ok;
}

bool BrowserStorage::replace(std::string_view bytes) {
  return lumi_js_store_set(key_.c_str(), bytes.data(), int(bytes.size())) == 1;  // read up to its size
}

std::string BrowserStorage::keepAside() { return taken(lumi_js_store_move_aside(key_.c_str())); }

BrowserSystem::BrowserSystem(std::function<void()> onQuit, std::function<void(std::string_view)> trace)
    : manufacturer_(manufacturerFor(taken(lumi_js_user_agent()), lumi_js_max_touch_points())),
      onQuit_(std::move(onQuit)),
      trace_(std::move(trace)) {}

// "Macintosh" with 5 touch points gives the iOS text; with 0 it falls through to "Web browser".
std::string BrowserSystem::manufacturerFor(std::string_view ua, int maxTouchPoints) {
  auto has = [&](std::string_view s) { return ua.find(s) != std::string_view::npos; };
  // Fixed texts rather than the agent itself: nothing else in an agent string may pass for iOS.
  if (has("iPhone") || has("iPad") || has("iPod") || (has("Macintosh") && maxTouchPoints > 1))
    return "Apple iOS (web)";
  if (has("Android")) return "Android (web)";
  return "Web browser";
}

void BrowserSystem::openUrl(const std::string& url) {
  if (trace_) trace_("url " + url);
  lumi_js_open_url(url.c_str());
}

void BrowserSystem::quit() {
  if (trace_) trace_("quit");
  if (onQuit_) onQuit_();
}

int BrowserWebViews::create(Rect rect, WebViewListener* listener) {
  // Ids count up and are not reused, so a late load event for a disposed view finds nothing in
  // views_.
  int id = nextId_++;
  View& v = views_[id];
  v.rect = rect;
  v.listener = listener;
  lumi_js_view_create(id);
  placeOne(id, v);
  return id;
}

void BrowserWebViews::load(int id, const std::string& url) {
  auto it = views_.find(id);
  if (it == views_.end()) return;
  it->second.url = url;
  it->second.ours = true;
  lumi_js_view_load(id, url.c_str());
}

void BrowserWebViews::reload(int id) {
  auto it = views_.find(id);
  if (it == views_.end() || it->second.url.empty()) return;
  // A frame of another origin cannot be told to reload; loading its address again does the same.
  it->second.ours = true;
  lumi_js_view_load(id, it->second.url.c_str());
}

void BrowserWebViews::dispose(int id) {
  if (views_.erase(id) == 0) return;
  lumi_js_view_dispose(id);
}

void BrowserWebViews::move(int id, Rect rect) {
  auto it = views_.find(id);
  if (it == views_.end()) return;
  it->second.rect = rect;
  placeOne(id, it->second);
}

void BrowserWebViews::loaded(int id) {
  auto it = views_.find(id);
  if (it == views_.end() || !it->second.listener) return;
  View& v = it->second;
  // Copied out of v, a reference into the map that dangles once a callback disposes of the view.
  WebViewListener* listener = v.listener;
  if (v.ours) {
    v.ours = false;
    listener->onLoadComplete();
    return;
  }
  // The page went somewhere by itself or by a link inside it; where is hidden from us.
  trace("webview moved " + std::to_string(id));
  bool cancelled = listener->onLocationChange("", false);
  auto again = views_.find(id);  // the listener may have disposed of the view
  if (again == views_.end()) return;
  // Putting the slot's own page back goes through load(), which sets the flag again, so its load
  // event counts as a completion and not as another move.
  if (cancelled)
    load(id, again->second.url);
  else
    listener->onLoadComplete();
}

void BrowserWebViews::place(double outputW, double outputH, double cssW, double cssH) {
  outputW_ = outputW;
  outputH_ = outputH;
  cssW_ = cssW;
  cssH_ = cssH;
  for (auto& [id, v] : views_) placeOne(id, v);
}

void BrowserWebViews::placeOne(int id, const View& v) {
  // Until place() has given real sizes nothing can be mapped; the view waits in the map and
  // place() positions it then.
  if (outputW_ <= 0 || outputH_ <= 0 || cssW_ <= 0 || cssH_ <= 0) return;
  Rect px = Viewport::fit(outputW_, outputH_).toWindow(v.rect);
  // An output 1080 pixels wide shown at 540 CSS pixels gives kx = 0.5, so an x of 200 output
  // pixels lands at 100.
  double kx = cssW_ / outputW_, ky = cssH_ / outputH_;
  lumi_js_view_place(id, px.x * kx, px.y * ky, px.w * kx, px.h * ky);
}

}  // namespace lumi
