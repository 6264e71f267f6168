#pragma once
// The transfer window's text field in the browser: the page's own <textarea>, laid over the
// canvas at the field's stage rectangle (mapped as the web page slots are), so that typing,
// the phone's keyboard, long-press paste and autofill all work as on any page. Its text reaches
// the game on every input event, through the game's own dispatch.
#include <functional>
#include <string>

#include "stage/geometry.hpp"

namespace lumi {

class BrowserTextField {
 public:
  using Dispatch = std::function<void(const std::function<void()>&)>;

  void dispatchWith(Dispatch dispatch) { dispatch_ = std::move(dispatch); }
  void open(Rect rect, std::function<void(const std::string&)> onChange);
  void close();
  void paste();  // the Clipboard API, where the browser grants it; else the field takes the focus
  // Maps the field again for an output of outputW x outputH pixels shown at cssW x cssH.
  void place(double outputW, double outputH, double cssW, double cssH);

  // From the page: the whole text of the field now.
  static void changed(const char* text);

 private:
  void placeNow();

  Dispatch dispatch_;
  std::function<void(const std::string&)> onChange_;
  Rect rect_;
  bool open_ = false;
  double outputW_ = 0, outputH_ = 0, cssW_ = 0, cssH_ = 0;
};

// The system clipboard through the Clipboard API (a hidden field and the copy command where the
// API is missing); false when neither is there.
bool copyToBrowserClipboard(const std::string& text);

}  // namespace lumi
