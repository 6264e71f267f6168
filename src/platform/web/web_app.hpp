#pragma once
// The game in a browser page: the desktop's renderer, text, sound and pointer input on SDL's
// canvas, driven by the browser's frame callback, with the page's own services around it.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/application.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_host.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/web/web_late_audio.hpp"
#include "platform/web/web_services.hpp"

namespace lumi {

class BrowserGame {
 public:
  // Runs the application `make` builds.
  BrowserGame(bool trace, MakeApplication make);
  BrowserGame(const BrowserGame&) = delete;
  BrowserGame& operator=(const BrowserGame&) = delete;

  // False with a message on standard error when the page gives no canvas to draw on.
  bool start();
  // One pass of the browser's frame callback: events, the ticks due, and a drawing when
  // something changed.
  void frame();

  // Events of the page.
  void pageShown(bool shown);  // visibility: hidden is the app in the background
  void back();                 // the browser's back gesture
  void viewLoaded(int id);
  void soundsArrived();  // the sound files are in the file system now
  // The input SDL has queued, handled at once: the page calls this from its own handler of each
  // press and release, so that a link a tap opens is opened inside that tap (see page.js).
  void takeInput();
  // The page's WebGL context was lost (false) or is back (true). Nothing is drawn while it is
  // lost; one that comes back has none of the old textures, shaders or buffers, so the renderer
  // and every picture are built again from the art.
  void glContext(bool available);

  // What a test may ask: "label", "settled" (whether the picture shows all of its art), "clip
  // PATH" (the clip's box in CSS pixels of the canvas, or null). One line of JSON; "null" for
  // a question it does not know.
  std::string query(const std::string& what);
  // The application, once started (nullptr before).
  Application* application() { return host_.started() ? &host_.app() : nullptr; }
  // A clip's box in CSS pixels of the canvas, as JSON ("null" before the first layout).
  std::string cssBox(const Clip& c);

 private:
  void handle(const SDL_Event& e);
  void leave();
  bool awake() { return running_ && shown_ && host_.stage().isActive(); }
  void layout();
  void draw();
  void attachRenderer();
  void rebuildRenderer();

  GameWindow window_;
  std::unique_ptr<StageCanvas> canvas_;
  std::unique_ptr<BrowserStorage> storage_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<LateAudio> lateAudio_;
  std::unique_ptr<BrowserWebViews> webViews_;
  std::unique_ptr<BrowserSystem> system_;
  AppHost host_;
  PointerInput input_;
  int outputW_ = 0, outputH_ = 0;
  double cssW_ = 0, cssH_ = 0;
  bool running_ = true, shown_ = true, presented_ = false;
  bool glLost_ = false;
};

}  // namespace lumi
