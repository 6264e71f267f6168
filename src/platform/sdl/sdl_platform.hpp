#pragma once
// The desktop's answers to the game's questions about the world: clocks, chance, links, the
// screen, and web views (none yet on the desktop).
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/platform.hpp"
#include "platform/sdl/sdl_text_field.hpp"

namespace lumi {

class DesktopClock : public Clock {
 public:
  DesktopClock();
  std::int64_t wallMs() override;
  double monoMs() override;

 private:
  Uint64 start_, frequency_;
};

class DesktopRandom : public Random {
 public:
  DesktopRandom();  // seeded from the time and the system's entropy
  double next() override;

 private:
  std::mt19937_64 engine_;
};

class DesktopSystem : public System {
 public:
  DesktopSystem(std::string platformText, std::function<void()> onQuit,
                std::function<void(std::string_view)> trace)
      : platformText_(std::move(platformText)), onQuit_(std::move(onQuit)), trace_(std::move(trace)) {}
  void openUrl(const std::string& url) override;
  std::string manufacturer() override;
  void quit() override;
  bool copyText(const std::string& text) override;
  void openTextField(Rect rect, std::function<void(const std::string&)> onChange) override;
  void closeTextField() override;
  void pasteIntoTextField() override { field_.paste(); }
  SdlTextField& textField() { return field_; }

 private:
  SdlTextField field_;
  std::string platformText_;
  std::function<void()> onQuit_;
  std::function<void(std::string_view)> trace_;
};

// Web pages inside the game need a real web view; until the desktop has one the game is told
// there is none, and calls made anyway do nothing.
class NoWebViews : public WebViews {
 public:
  bool supported() override { return false; }
  int create(Rect, WebViewListener*) override { return ++last_; }
  void load(int, const std::string&) override {}
  void reload(int) override {}
  void dispose(int) override {}

 private:
  int last_ = 0;
};

class DesktopScreen : public Screen {
 public:
  void attach(SDL_Window* window, SDL_Renderer* renderer) {
    window_ = window;
    renderer_ = renderer;
  }
  Rect visibleBounds() override;  // the window's drawable pixels
  Point resolution() override;    // the display the window is on
  Point stageSize() override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace lumi
