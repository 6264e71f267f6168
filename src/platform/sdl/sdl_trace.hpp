#pragma once
// The trace of the window and the browser (--trace, ?trace): the sound and the web views the
// game asks for, in the headless driver's lines, so that a run of the real thing reads like a
// scripted one.
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace lumi {

// Any backend's sound, each call written out before it is passed on.
class TracedAudio : public Audio {
 public:
  TracedAudio(Audio& audio, TraceFn trace) : audio_(audio), trace_(std::move(trace)) {}
  void setAmbientMode() override { audio_.setAmbientMode(); }
  void playEffect(std::string_view className) override;
  bool playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) override;
  void stopMusic() override;
  void setVolume(double volume) override;

 private:
  Audio& audio_;
  TraceFn trace_;
};

// Any backend's web views, each call written out before it is passed on.
class TracedWebViews : public WebViews {
 public:
  TracedWebViews(WebViews& views, TraceFn trace) : views_(views), trace_(std::move(trace)) {}
  bool supported() override { return views_.supported(); }
  int create(Rect rect, WebViewListener* listener) override;
  void load(int id, const std::string& url) override;
  void reload(int id) override;
  void dispose(int id) override;
  void move(int id, Rect rect) override;

 private:
  WebViews& views_;
  TraceFn trace_;
};

}  // namespace lumi
