#pragma once
// The world outside the game, as the game sees it. Each interface is small and has a headless
// implementation (platform/headless) for tests and an SDL one (platform/sdl) for the desktop.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "stage/geometry.hpp"

namespace lumi {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t wallMs() = 0;  // milliseconds since the Unix epoch
  virtual double monoMs() = 0;        // monotonic milliseconds, for timers
};

class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;  // uniform in [0, 1)
};

// The one save file: read it whole, replace it durably, keep a damaged one aside.
class Storage {
 public:
  // Missing: nothing is stored yet. Failed: what is stored, if anything, cannot be read (no
  // access, an I/O error, no file in its place); `bytes` then holds the reason, if known.
  enum class Read { Missing, Ok, Failed };
  virtual ~Storage() = default;
  virtual Read read(std::string& bytes) = 0;
  // Replaces the stored bytes so that a crash leaves the old or the new content, never a mix.
  virtual bool replace(std::string_view bytes) = 0;
  // Moves the stored file aside under a new name (never deletes it); returns that name or "".
  virtual std::string keepAside() = 0;
  virtual std::string describe() const = 0;  // where it lives, for messages
  // A second slot beside the record, for the record that a transfer code replaced (so that the
  // import can be undone); nullptr where there is none.
  virtual Storage* spare() { return nullptr; }
  // Removes what is stored; true when nothing is left.
  virtual bool erase() { return false; }
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void setAmbientMode() = 0;
  virtual void playEffect(std::string_view className) = 0;  // fresh one-shot, no handle
  // Plays a music file shipped beside the app from startMs with a loop count; onEnd runs on the
  // UI thread when that playback ends by itself. Returns false when it cannot play.
  virtual bool playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) = 0;
  virtual void stopMusic() = 0;               // stops and forgets the end handler
  virtual void setVolume(double volume) = 0;  // everything, sounds already playing included
};

// What a web view tells its owner. All calls arrive on the UI thread, and none after the
// view's dispose.
class WebViewListener {
 public:
  virtual ~WebViewListener() = default;
  virtual void onLoadComplete() = 0;
  virtual void onLoadError() = 0;
  // The page is going to url; userInitiated is true for a tapped link or a sent form.
  // Returning true cancels the change. Never raised for the loads and reloads the app starts.
  virtual bool onLocationChange(const std::string& url, bool userInitiated) = 0;
};

class WebViews {
 public:
  virtual ~WebViews() = default;
  virtual bool supported() = 0;
  // rect is in stage units exactly as the game passes it; the backend maps it to the screen.
  virtual int create(Rect rect, WebViewListener* listener) = 0;
  virtual void load(int id, const std::string& url) = 0;
  virtual void reload(int id) = 0;
  virtual void dispose(int id) = 0;
  // The view's rectangle anew (stage units), after its screen laid itself out for another
  // window shape. A backend without it keeps the view where it was made.
  virtual void move(int id, Rect rect) {
    (void)id;
    (void)rect;
  }
};

class System {
 public:
  virtual ~System() = default;
  virtual void openUrl(const std::string& url) = 0;  // outside the app; result not looked at
  virtual std::string manufacturer() = 0;            // the device manufacturer text
  virtual void quit() = 0;

  // The system clipboard; false where there is none.
  virtual bool copyText(const std::string& text) {
    (void)text;
    return false;
  }
  // A text field at `rect` (stage units) that takes typed and pasted text; every change of its
  // whole text reaches onChange on the UI thread, until closeTextField. Where the system draws
  // the field itself (the browser's input element) the game draws only its frame.
  virtual void openTextField(Rect rect, std::function<void(const std::string&)> onChange) {
    (void)rect;
    (void)onChange;
  }
  virtual void closeTextField() {}
  virtual void pasteIntoTextField() {}
  virtual bool drawsTextField() const { return false; }
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual Rect visibleBounds() = 0;  // main screen's visible bounds, device pixels
  virtual Point resolution() = 0;    // screen resolution, device pixels
  virtual Point stageSize() = 0;     // the stage's width and height, stage units
};

struct Platform {
  Clock& clock;
  Random& random;
  Storage& storage;
  Audio& audio;
  WebViews& webViews;
  System& system;
  Screen& screen;
  std::function<void(std::string_view)> trace;  // empty unless tracing
};

}  // namespace lumi
