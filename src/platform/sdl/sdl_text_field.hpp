#pragma once
// The game's text field on the desktop: SDL's text input feeds it, Backspace takes the last
// character back, Ctrl+V (Cmd+V) and the game's paste button paste the system clipboard.
// The game draws the text; this only keeps it.
#include <SDL.h>

#include <functional>
#include <string>

namespace lumi {

class SdlTextField {
 public:
  void open(std::function<void(const std::string&)> onChange);
  void close();
  void paste();
  bool isOpen() const { return open_; }
  // True when the event was typing into the open field (Escape and the rest pass on).
  bool handle(const SDL_Event& e);

 private:
  void changed();

  bool open_ = false;
  std::string text_;
  std::function<void(const std::string&)> onChange_;
};

}  // namespace lumi
