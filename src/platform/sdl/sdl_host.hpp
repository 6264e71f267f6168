#pragma once
// The one host of the window and the browser's canvas: the services of the SDL backends (the
// clocks, chance, the screen), the backend's own storage, sound, pages and system, each wrapped
// for the trace, assembled into the platform the application is made on; and the fixed-rate
// ticks that both loops run.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/application.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/sdl_frame_clock.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_trace.hpp"
#include "stage/stage.hpp"

namespace lumi {

class AppHost {
 public:
  AppHost(TraceFn trace, MakeApplication make) : trace_(std::move(trace)), make_(std::move(make)) {}
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // Assembles the platform on the backend's services (they outlive the application) and makes
  // the application on it.
  void start(Storage& storage, Audio& audio, WebViews& webViews, System& system);
  // The application goes first: leaving screens still stop their music and dispose their pages.
  void stop() { app_.reset(); }

  bool started() const { return app_ != nullptr; }
  Application& app() { return *app_; }
  Stage& stage() { return app_->stage(); }
  DesktopClock& clock() { return clock_; }
  DesktopScreen& screen() { return screen_; }
  const TraceFn& trace() const { return trace_; }

  // The ticks due now, while the game is awake; away, the step starts afresh (no catch-up for
  // the time away). Stops early once `running` turns false. Returns the ticks run.
  int runDueTicks(bool awake, const bool& running);
  void restartTicks() { step_.restart(); }
  double msUntilNextTick() { return step_.msUntilNext(clock_.monoMs()); }

 private:
  DesktopClock clock_;
  DesktopRandom random_;
  DesktopScreen screen_;
  TraceFn trace_;
  MakeApplication make_;
  std::unique_ptr<TracedAudio> tracedAudio_;
  std::unique_ptr<TracedWebViews> tracedWebViews_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Application> app_;
  FixedStep step_{kFrameMs};
};

}  // namespace lumi
