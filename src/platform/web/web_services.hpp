#pragma once
// The browser's answers to the game's questions about the world: the save record in the page's
// local storage, outside links in new tabs, the device text from the user agent, and web page
// slots as real iframes laid over the canvas. The page side of each lives in web/luminapo.js.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.hpp"
#include "platform/web/web_text_field.hpp"

namespace lumi {

// One localStorage item per application id. setItem replaces the whole value at once and is
// kept across reloads and restarts by the browser; a full or disabled storage fails the write.
class BrowserStorage : public Storage {
 public:
  explicit BrowserStorage(std::string key) : key_(std::move(key)) {}
  Read read(std::string& bytes) override;
  bool replace(std::string_view bytes) override;
  std::string keepAside() override;  // under "<key>.damaged-<ms>"
  std::string describe() const override { return "localStorage[" + key_ + "]"; }
  Storage* spare() override;  // a second item, "<key>.before-import"
  bool erase() override;

 private:
  std::string key_;
  std::unique_ptr<BrowserStorage> spare_;
};

class BrowserSystem : public System {
 public:
  BrowserSystem(std::function<void()> onQuit, std::function<void(std::string_view)> trace);
  void openUrl(const std::string& url) override;  // a new tab (window.open)
  std::string manufacturer() override { return manufacturer_; }
  void quit() override;
  bool copyText(const std::string& text) override {
    if (trace_) trace_("clipboard " + text);
    return copyToBrowserClipboard(text);
  }
  void openTextField(Rect rect, std::function<void(const std::string&)> onChange) override {
    field_.open(rect, std::move(onChange));
  }
  void closeTextField() override { field_.close(); }
  void pasteIntoTextField() override { field_.paste(); }
  bool drawsTextField() const override { return true; }
  BrowserTextField& textField() { return field_; }

  // What a device reports, from its browser's user agent: the iOS forms for an iPhone, an
  // iPad or an iPod touch (iPadOS poses as a Mac with a touch screen), else Android or the web.
  static std::string manufacturerFor(std::string_view userAgent, int maxTouchPoints);

 private:
  BrowserTextField field_;
  std::string manufacturer_;
  std::function<void()> onQuit_;
  std::function<void(std::string_view)> trace_;
};

// Each view is an <iframe> in a layer over the canvas. Its rectangle stays in stage units and
// is mapped to CSS pixels through the same fit as the drawing (place()), again whenever the
// canvas changes size.
//
// The frames are sandboxed without same-origin access, so the game cannot see inside them:
// popups (target="_blank" links, window.open) are allowed to leave the sandbox and open in a
// new tab; the page may never navigate the game itself. A frame can always navigate itself;
// the only sign of it is a further load event, and from the first completed load on such a
// change is reported to the listener (its address is not visible from here) and, when the
// listener cancels it, the slot's own page is put back.
class BrowserWebViews : public WebViews {
 public:
  explicit BrowserWebViews(std::function<void(std::string_view)> trace) : trace_(std::move(trace)) {}
  bool supported() override { return true; }
  int create(Rect rect, WebViewListener* listener) override;
  void load(int id, const std::string& url) override;
  void reload(int id) override;
  void dispose(int id) override;
  void move(int id, Rect rect) override;

  // The frame of a view finished loading a document (the page's load event).
  void loaded(int id);
  // Maps every rectangle again for an output of outputW x outputH pixels shown at cssW x cssH.
  void place(double outputW, double outputH, double cssW, double cssH);
  int count() const { return int(views_.size()); }

 private:
  struct View {
    Rect rect;
    WebViewListener* listener = nullptr;
    std::string url;
    bool ours = false;  // a load the game started is under way
  };
  void placeOne(int id, const View& v);
  void trace(const std::string& line) {
    if (trace_) trace_(line);
  }

  std::function<void(std::string_view)> trace_;
  std::map<int, View> views_;
  int nextId_ = 1;
  double outputW_ = 0, outputH_ = 0, cssW_ = 0, cssH_ = 0;
};

}  // namespace lumi
