#include "platform/sdl/sdl_trace.hpp"

namespace lumi {

void TracedAudio::playEffect(std::string_view className) {
  trace_("sound " + std::string(className));
  audio_.playEffect(className);
}

bool TracedAudio::playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) {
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

int TracedWebViews::create(Rect rect, WebViewListener* listener) {
  int id = views_.create(rect, listener);
  trace_("webview open " + std::to_string(id) + " " + traceNumber(rect.x) + " " + traceNumber(rect.y) + " " +
         traceNumber(rect.w) + " " + traceNumber(rect.h));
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

}  // namespace lumi
