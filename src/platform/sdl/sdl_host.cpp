/*
 * Puts the application together on the services it is given, slipping tracing wrappers around
 * sound and web pages only when a trace function is set, and runs its logic ticks as they fall
 * due.
 */
#include "platform/sdl/sdl_host.hpp"

namespace lumi {

void AppHost::start(Storage& storage, Audio& audio, WebViews& webViews, System& system) {
  Audio* heard = &audio;
  WebViews* shown = &webViews;
  if (trace_) {
    tracedAudio_ = std::make_unique<TracedAudio>(audio, trace_);
    heard = tracedAudio_.get();
    tracedWebViews_ = std::make_unique<TracedWebViews>(webViews, trace_);
    shown = tracedWebViews_.get();
  }
  platform_ =
      std::make_unique<Platform>(Platform{clock_, random_, storage, *heard, *shown, system, screen_, trace_});
  app_ = make_(*platform_);
}

int AppHost::runDueTicks(bool awake, const bool& running) {
  // Restarting on each call while asleep leaves exactly one tick owed at the first awake call,
  // however long the pause.
  if (!awake) {
    step_.restart();
    return 0;
  }
  int due = step_.due(clock_.monoMs());
  int ran = 0;
  // running is a reference, so a tick that clears it stops the loop before the next.
  for (; ran < due && running; ++ran) stage().tick();
  return ran;
}

}  // namespace lumi
