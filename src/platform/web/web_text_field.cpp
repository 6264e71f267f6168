/*
 * Lets the player edit text in a textarea laid over the canvas and reports each change to the
 * game. open() puts the element in the page; typing and pasting both call lumi_text_field_changed,
 * which finds the field through openField and runs its handler, by way of dispatch_ when one is
 * set. The position follows the sizes last given to place(). Clipboard copying and
 * BrowserStorage's spare() and erase() are implemented here too.
 */
#include "platform/web/web_text_field.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/web/web_services.hpp"
#include "stage/viewport.hpp"

// clang-format off
EM_JS(void, lumi_js_field_open, (), {
  var layer = document.getElementById("views") || document.body;
  var f = document.getElementById("lumi-code-field");
  if (!f) {
    // Closing removes the element, so the next open() builds a new one with its listeners; opening
    // again without a close reuses the one there, emptied.
    f = document.createElement("textarea");
    f.id = "lumi-code-field";
    f.setAttribute("aria-label", "引き継ぎコード");
    f.setAttribute("placeholder", "ここにコードを貼り付け");
    f.setAttribute("autocapitalize", "characters");
    f.setAttribute("autocomplete", "off");
    f.setAttribute("autocorrect", "off");
    f.spellcheck = false;
    // 16px at least: a phone zooms the page into a smaller field.
    f.style.cssText = "position:absolute;box-sizing:border-box;margin:0;padding:6px 10px;border:0;" +
      "border-radius:10px;resize:none;background:transparent;color:#3b2a33;outline:none;" +
      "font:16px/1.35 monospace;pointer-events:auto;text-align:center;word-break:break-all;";
    f.addEventListener("input", function () { Module.ccall("lumi_text_field_changed", null, ["string"], [f.value]); });
    // Keys typed here are the field's, not the game's.
    ["keydown", "keyup", "keypress"].forEach(function (t) { f.addEventListener(t, function (e) { e.stopPropagation(); }); });
  }
  f.value = "";
  layer.appendChild(f);
});
EM_JS(void, lumi_js_field_close, (), {
  var f = document.getElementById("lumi-code-field");
  if (f) { f.blur(); f.remove(); }
});
EM_JS(void, lumi_js_field_place, (double x, double y, double w, double h), {
  var f = document.getElementById("lumi-code-field");
  if (!f) return;
  f.style.left = x + "px";
  f.style.top = y + "px";
  f.style.width = w + "px";
  f.style.height = h + "px";
});
EM_JS(void, lumi_js_field_paste, (), {
  var f = document.getElementById("lumi-code-field");
  if (!f) return;
  var put = function (t) {
    f.value += t;
    // Assigning value from script raises no input event, so the change is reported by hand.
    Module.ccall("lumi_text_field_changed", null, ["string"], [f.value]);
  };
  if (navigator.clipboard && navigator.clipboard.readText) {
    // The read is asynchronous and the browser may refuse it; the field then gets the focus, ready
    // for a paste by hand.
    navigator.clipboard.readText().then(put, function () { f.focus(); });
  } else {
    f.focus();
  }
});
EM_JS(int, lumi_js_copy, (const char* text), {
  var t = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText) {
    // Returning 1 means the write was begun: it completes later, and the catch keeps a refusal
    // from becoming an unhandled rejection.
    navigator.clipboard.writeText(t).catch(function () {});
    return 1;
  }
  var a = document.createElement("textarea");
  a.value = t;
  a.style.cssText = "position:fixed;opacity:0;";
  document.body.appendChild(a);
  a.select();
  var ok = false;
  try { ok = document.execCommand("copy"); } catch (e) {}
  a.remove();
  return ok ? 1 : 0;
});
EM_JS(int, lumi_js_store_remove, (const char* key), {
  try {
    // Removing a key that does not exist is no error, so erase() also succeeds when there is no
    // record.
    localStorage.removeItem(UTF8ToString(key));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace lumi {

namespace {
BrowserTextField* openField = nullptr;  // the page has one field at a time
}  // namespace

void BrowserTextField::open(Rect rect, std::function<void(const std::string&)> onChange) {
  rect_ = rect;
  onChange_ = std::move(onChange);
  open_ = true;
  openField = this;
  lumi_js_field_open();
  placeNow();
}

void BrowserTextField::close() {
  if (!open_) return;
  open_ = false;
  onChange_ = nullptr;
  if (openField == this) openField = nullptr;
  lumi_js_field_close();
}

void BrowserTextField::paste() {
  if (open_) lumi_js_field_paste();
}

void BrowserTextField::place(double outputW, double outputH, double cssW, double cssH) {
  outputW_ = outputW;
  outputH_ = outputH;
  cssW_ = cssW;
  cssH_ = cssH;
  if (open_) placeNow();
}

void BrowserTextField::placeNow() {
  if (outputW_ <= 0 || outputH_ <= 0 || cssW_ <= 0 || cssH_ <= 0) return;
  Rect px = Viewport::fit(outputW_, outputH_).toWindow(rect_);
  double kx = cssW_ / outputW_, ky = cssH_ / outputH_;
  lumi_js_field_place(px.x * kx, px.y * ky, px.w * kx, px.h * ky);
}

void BrowserTextField::changed(const char* text) {
  BrowserTextField* f = openField;
  // A clipboard read can finish after close(); with no field open its text is dropped here.
  if (!f || !f->onChange_) return;
  // Copied because ccall lends the string only for the duration of the call, and the closure must
  // not depend on when dispatch_ runs it.
  std::string t = text ? text : "";
  auto run = [f, t] {
    auto onChange = f->onChange_;  // the handler may close the field
    // Checked again in case the field was closed before dispatch_ got to this.
    if (onChange) onChange(t);
  };
  if (f->dispatch_)
    f->dispatch_(run);
  else
    run();
}

bool copyToBrowserClipboard(const std::string& text) { return lumi_js_copy(text.c_str()) == 1; }

Storage* BrowserStorage::spare() {
  // Made on first use and owned by this storage, so the pointer handed out lives no longer than it
  // does.
  if (!spare_) spare_ = std::make_unique<BrowserStorage>(key_ + ".before-import");
  return spare_.get();
}

bool BrowserStorage::erase() { return lumi_js_store_remove(key_.c_str()) == 1; }

}  // namespace lumi

// C linkage and KEEPALIVE keep the function exported under this plain name, by which the page's
// ccall looks it up.
extern "C" EMSCRIPTEN_KEEPALIVE void lumi_text_field_changed(const char* text) {
  lumi::BrowserTextField::changed(text);
}
