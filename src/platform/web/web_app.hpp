#pragma once
// The game in a browser page: the desktop's renderer, text, sound and pointer input on SDL's
// canvas, driven by the browser's frame callback, with the page's own services around it.
#include <SDL.h>

#include <memory>
#include <string>

#include "app/game.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_frame_clock.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_trace.hpp"
#include "platform/web/web_late_audio.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/web/web_services.hpp"

namespace lumi {

class BrowserGame {
 public:
  explicit BrowserGame(bool trace);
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
  void soundsArrived();        // the sound files are in the file system now
  // The input SDL has queued, handled at once: the page calls this from its own handler of each
  // press and release, so that a link a tap opens is opened inside that tap (see page.js).
  void takeInput();
  // The page's WebGL context was lost (false) or is back (true). Nothing is drawn while it is
  // lost; one that comes back has none of the old textures, shaders or buffers, so the renderer
  // and every picture are built again from the art.
  void glContext(bool available);

  // What a test may ask: "label", "clip PATH" (the clip's box in CSS pixels of the canvas, or
  // empty), "fruits" (the field's fruits, one box each). One line of JSON.
  std::string query(const std::string& what);

 private:
  void handle(const SDL_Event& e);
  void leave();
  bool awake() { return running_ && shown_ && game_->stage().isActive(); }
  void layout();
  void draw();
  void attachRenderer();
  void rebuildRenderer();
  std::string cssBox(const Clip& c);

  bool trace_;
  GameWindow window_;
  std::unique_ptr<StageCanvas> canvas_;
  DesktopClock clock_;
  DesktopRandom random_;
  std::unique_ptr<BrowserStorage> storage_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<LateAudio> lateAudio_;
  std::unique_ptr<TracedAudio> tracedAudio_;
  std::unique_ptr<BrowserWebViews> webViews_;
  std::unique_ptr<TracedWebViews> tracedWebViews_;
  std::unique_ptr<BrowserSystem> system_;
  DesktopScreen screen_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
  PointerInput input_;
  FixedStep step_{kFrameMs};
  int outputW_ = 0, outputH_ = 0;
  double cssW_ = 0, cssH_ = 0;
  bool running_ = true, shown_ = true, presented_ = false;
  bool glLost_ = false;
};

}  // namespace lumi
