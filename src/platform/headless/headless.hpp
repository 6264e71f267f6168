#pragma once
// The headless platform: a fake clock, a seeded (or scripted) random source, an in-memory or
// file save, and audio, web views and a system that record every call. Tests and the headless
// driver run the whole game on it, frame by frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace lumi {

using TraceFn = std::function<void(std::string_view)>;

// Numbers in trace lines: whole numbers without a fraction, others with up to 4 decimals.
std::string traceNumber(double v);

class FakeClock : public Clock {
 public:
  explicit FakeClock(std::int64_t wallStartMs = 1'700'000'000'000) : wallStart_(wallStartMs) {}
  std::int64_t wallMs() override;
  double monoMs() override { return elapsed_; }
  void advance(double ms) { elapsed_ += ms; }
  // Moves only the wall clock (a clock set forward or back by the user).
  void shiftWall(double ms) { wallShift_ += ms; }
  void setWallMs(std::int64_t ms) {
    wallStart_ = ms;
    wallShift_ = 0;
    elapsedAtSet_ = elapsed_;
  }

 private:
  std::int64_t wallStart_;
  double elapsed_ = 0, wallShift_ = 0, elapsedAtSet_ = 0;
};

class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::uint64_t seed = 1) : engine_(seed) {}
  double next() override;
  // The next draws return these values, then the seeded sequence resumes.
  void script(std::vector<double> values) { queue_.insert(queue_.end(), values.begin(), values.end()); }
  std::size_t pending() const { return queue_.size(); }
  std::uint64_t draws() const { return draws_; }

 private:
  std::mt19937_64 engine_;
  std::deque<double> queue_;
  std::uint64_t draws_ = 0;
};

class MemoryStorage : public Storage {
 public:
  Read read(std::string& bytes) override;
  bool replace(std::string_view bytes) override;
  std::string keepAside() override;
  std::string describe() const override { return "memory save"; }
  Storage* spare() override;
  bool erase() override;

  bool exists = false;
  std::string content;
  int writes = 0;
  bool failWrites = false;
  std::vector<std::string> keptAside;
  std::unique_ptr<MemoryStorage> spareSlot;  // made on first use
};

class RecordingAudio : public Audio {
 public:
  explicit RecordingAudio(TraceFn trace = {}) : trace_(std::move(trace)) {}
  void setAmbientMode() override { ambient = true; }
  void playEffect(std::string_view className) override;
  bool playMusic(std::string_view file, double startMs, int loops, std::function<void()> onEnd) override;
  void stopMusic() override;
  void setVolume(double v) override;
  // The music playback ends by itself (as after its loops).
  void finishMusic();

  bool ambient = false;
  bool musicPlaying = false;
  bool musicAvailable = true;  // false: the music file is missing
  double volume = 1;
  int musicStarts = 0, musicStops = 0;
  int lastLoops = 0;
  std::vector<std::string> effects;  // every effect played, in order

 private:
  TraceFn trace_;
  std::function<void()> onEnd_;
};

class RecordingWebViews : public WebViews {
 public:
  struct View {
    int id = 0;
    Rect rect;
    std::string url;  // what it shows now
    std::vector<std::string> loads;
    int reloads = 0;
    bool disposed = false;
    WebViewListener* listener = nullptr;
  };

  explicit RecordingWebViews(TraceFn trace = {}) : trace_(std::move(trace)) {}
  bool supported() override { return isSupported; }
  int create(Rect rect, WebViewListener* listener) override;
  void load(int id, const std::string& url) override;
  void reload(int id) override;
  void dispose(int id) override;
  void move(int id, Rect rect) override;

  // Events a page would raise. Each returns false when there was no open view to raise it.
  bool fireLoaded(int id);
  bool fireError(int id);
  // The page goes to url (a tapped link when userInitiated); returns whether it was cancelled.
  bool fireLocation(int id, const std::string& url, bool userInitiated);

  std::vector<int> openIds() const;
  int newestOpen() const;  // 0 when none
  View* view(int id);
  const std::map<int, View>& views() const { return views_; }

  bool isSupported = true;

 private:
  TraceFn trace_;
  std::map<int, View> views_;
  int nextId_ = 1;
};

class RecordingSystem : public System {
 public:
  explicit RecordingSystem(TraceFn trace = {}) : trace_(std::move(trace)) {}
  void openUrl(const std::string& url) override;
  std::string manufacturer() override { return manufacturerText; }
  void quit() override;
  bool copyText(const std::string& text) override;
  void openTextField(Rect rect, std::function<void(const std::string&)> onChange) override;
  void closeTextField() override;
  void pasteIntoTextField() override;
  // The player types (or the system pastes) into the open field; false when none is open.
  bool typeText(const std::string& text);

  std::string manufacturerText = "Android Linux";
  std::string clipboard;
  bool textFieldOpen = false;
  Rect textFieldRect;
  std::string fieldText;
  std::vector<std::string> urls;
  bool quitRequested = false;

 private:
  TraceFn trace_;
  std::function<void(const std::string&)> onFieldChange_;
};

class FixedScreen : public Screen {
 public:
  Rect visibleBounds() override { return {0, 0, width, height}; }
  Point resolution() override { return {resolutionX, resolutionY}; }
  Point stageSize() override { return {stageW, stageH}; }

  double width = 640, height = 960;
  double resolutionX = 640, resolutionY = 960;
  double stageW = 640, stageH = 960;
};

// Everything bundled, with the Platform view the game takes.
struct HeadlessPlatform {
  explicit HeadlessPlatform(TraceFn trace = {}, std::unique_ptr<Storage> storage = nullptr);

  TraceFn traceFn;
  FakeClock clock;
  ScriptedRandom random;
  std::unique_ptr<Storage> storage;
  RecordingAudio audio;
  RecordingWebViews webViews;
  RecordingSystem system;
  FixedScreen screen;
  Platform platform;

  MemoryStorage* memory() { return dynamic_cast<MemoryStorage*>(storage.get()); }
};

}  // namespace lumi
