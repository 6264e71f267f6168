/*
 * Writes a trace line for a sound or web view request, then hands the request on unchanged to the
 * wrapped backend and returns what that returns. The line goes out before the call, so that
 * whatever the backend traces or calls back while it runs reads after its cause.
 */
#include "platform/sdl/sdl_trace.hpp"

namespace lumi {

void TracedAudio::playEffect(std::string_view className) {
  trace_("sound " + std::string(className));
  audio_.playEffect(className);
}

bool TracedAudio::playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) {
  // This records the request, not its outcome: the line is there even when the backend then
  // returns false.
  trace_("music play " + traceNumber(startMs) + " " + std::to_string(loops));
  return audio_.playMusic(file, startMs, loops, std::move(onEnd));
}

void TracedAudio::stopMusic() {
  trace_("music stop");
  audio_.stopMusic();
}

void TracedAudio::setVolume(double volume) {
  trace_("volume " + traceNumber(volume));
  audio_.setVolume(volume);
}

namespace {

std::string viewAt(int id, Rect r) {
  return std::to_string(id) + " " + traceNumber(r.x) + " " + traceNumber(r.y) + " " + traceNumber(r.w) + " " +
         traceNumber(r.h);
}

}  // namespace

int TracedWebViews::create(Rect rect, WebViewListener* listener) {
  // The backend goes first here, as the line needs the id it gives out.
  int id = views_.create(rect, listener);
  trace_("webview open " + viewAt(id, rect));
  return id;
}

void TracedWebViews::load(int id, const std::string& url) {
  trace_("webview load " + std::to_string(id) + " " + url);
  views_.load(id, url);
}

void TracedWebViews::reload(int id) {
  trace_("webview reload " + std::to_string(id));
  views_.reload(id);
}

void TracedWebViews::dispose(int id) {
  trace_("webview dispose " + std::to_string(id));
  views_.dispose(id);
}

void TracedWebViews::move(int id, Rect rect) {
  trace_("webview move " + viewAt(id, rect));
  views_.move(id, rect);
}

}  // namespace lumi
