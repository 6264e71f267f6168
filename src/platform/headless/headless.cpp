/*
 * Stands in for the outside world with objects kept in memory, so a run can be repeated and
 * inspected. The game calls them through the Platform references; each call updates public fields
 * and, when a trace function is set, many also emit a line. Tests drive the other direction,
 * ending music, raising page events or typing text, which calls back into handlers the game
 * registered. Those handlers may call straight back in, so handlers are copied or moved out and
 * views looked up again around such calls.
 */
#include "platform/headless/headless.hpp"

#include <cmath>
#include <cstdio>

namespace lumi {

// 12 gives "12" and 0.5 gives "0.5000", cut to "0.5". A value such as 2.00001 prints as "2.0000";
// the zeros go first, then the point left behind, which gives "2".
std::string traceNumber(double v) {
  char buf[64];
  if (std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::int64_t FakeClock::wallMs() {
  // Time runs on from the last setWallMs: set to 5000 when elapsed_ is 300, then advanced by 16.7,
  // it reads 5016. floor rounds down for a negative shift too.
  return wallStart_ + static_cast<std::int64_t>(std::floor(elapsed_ - elapsedAtSet_ + wallShift_));
}

double ScriptedRandom::next() {
  // Scripted and seeded draws both count, but a scripted one leaves the engine untouched, so the
  // seeded sequence resumes exactly where it stopped.
  ++draws_;
  if (!queue_.empty()) {
    double v = queue_.front();
    queue_.pop_front();
    return v;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

Storage::Read MemoryStorage::read(std::string& bytes) {
  if (!exists) return Read::Missing;
  bytes = content;
  return Read::Ok;
}

bool MemoryStorage::replace(std::string_view bytes) {
  // A refused write changes nothing, so the earlier content can still be read and writes counts
  // successes only.
  if (failWrites) return false;
  content = std::string(bytes);
  exists = true;
  ++writes;
  return true;
}

std::string MemoryStorage::keepAside() {
  // The content is copied to the list before it is cleared; the number in the returned name is its
  // place there, from 1.
  keptAside.push_back(content);
  exists = false;
  content.clear();
  return "memory save (aside " + std::to_string(keptAside.size()) + ")";
}

Storage* MemoryStorage::spare() {
  // Later calls return the same slot, which this storage owns, so what was put there stays for an
  // undo.
  if (!spareSlot) spareSlot = std::make_unique<MemoryStorage>();
  return spareSlot.get();
}

bool MemoryStorage::erase() {
  if (failWrites) return false;
  exists = false;
  content.clear();
  return true;
}

void RecordingAudio::playEffect(std::string_view className) {
  effects.emplace_back(className);
  if (trace_) trace_("sound " + std::string(className));
}

bool RecordingAudio::playMusic(std::string_view, double startMs, int loops, std::function<void()> onEnd) {
  // The attempt is traced and counted before availability is checked, so a start that fails is
  // recorded as well.
  if (trace_) trace_("music play " + traceNumber(startMs) + " " + std::to_string(loops));
  ++musicStarts;
  lastLoops = loops;
  if (!musicAvailable) return false;
  musicPlaying = true;
  onEnd_ = std::move(onEnd);
  return true;
}

void RecordingAudio::stopMusic() {
  if (trace_) trace_("music stop");
  ++musicStops;
  musicPlaying = false;
  // Dropping the handler keeps a stopped playback from reporting an end.
  onEnd_ = nullptr;
}

void RecordingAudio::setVolume(double v) {
  volume = v;
  if (trace_) trace_("volume " + traceNumber(v));
}

void RecordingAudio::finishMusic() {
  if (!musicPlaying) return;
  musicPlaying = false;
  // The handler is taken out before it runs, because it may call playMusic; clearing onEnd_
  // afterwards would wipe the handler of the new playback.
  auto fn = std::move(onEnd_);
  onEnd_ = nullptr;
  if (fn) fn();
}

int RecordingWebViews::create(Rect rect, WebViewListener* listener) {
  // Ids start at 1 and are not reused, which leaves 0 free to mean no view in newestOpen.
  int id = nextId_++;
  View v;
  v.id = id;
  v.rect = rect;
  v.listener = listener;
  views_[id] = v;
  if (trace_)
    trace_("webview open " + std::to_string(id) + " " + traceNumber(rect.x) + " " + traceNumber(rect.y) +
           " " + traceNumber(rect.w) + " " + traceNumber(rect.h));
  return id;
}

void RecordingWebViews::load(int id, const std::string& url) {
  View* v = view(id);
  // Calls for an unknown or disposed view are dropped without a trace line.
  if (!v || v->disposed) return;
  v->loads.push_back(url);
  v->url = url;
  if (trace_) trace_("webview load " + std::to_string(id) + " " + url);
}

void RecordingWebViews::reload(int id) {
  View* v = view(id);
  if (!v || v->disposed) return;
  ++v->reloads;
  if (trace_) trace_("webview reload " + std::to_string(id));
}

void RecordingWebViews::dispose(int id) {
  View* v = view(id);
  if (!v || v->disposed) return;
  // The entry stays in the map so its loads and reloads can still be read; clearing the listener
  // matters because its owner may be gone by now.
  v->disposed = true;
  v->listener = nullptr;
  if (trace_) trace_("webview dispose " + std::to_string(id));
}

void RecordingWebViews::move(int id, Rect rect) {
  View* v = view(id);
  if (!v || v->disposed) return;
  v->rect = rect;
  if (trace_)
    trace_("webview move " + std::to_string(id) + " " + traceNumber(rect.x) + " " + traceNumber(rect.y) +
           " " + traceNumber(rect.w) + " " + traceNumber(rect.h));
}

RecordingWebViews::View* RecordingWebViews::view(int id) {
  auto it = views_.find(id);
  return it == views_.end() ? nullptr : &it->second;
}

bool RecordingWebViews::fireLoaded(int id) {
  View* v = view(id);
  if (!v || v->disposed || !v->listener) return false;
  v->listener->onLoadComplete();
  return true;
}

bool RecordingWebViews::fireError(int id) {
  View* v = view(id);
  if (!v || v->disposed || !v->listener) return false;
  v->listener->onLoadError();
  return true;
}

bool RecordingWebViews::fireLocation(int id, const std::string& url, bool userInitiated) {
  View* v = view(id);
  if (!v || v->disposed || !v->listener) return false;
  bool cancelled = v->listener->onLocationChange(url, userInitiated);
  if (!cancelled) {
    // The listener may have disposed the view during the call, so it is looked up again, and the
    // address changes only if the view is still open.
    if (View* again = view(id); again && !again->disposed) again->url = url;
  }
  return cancelled;
}

std::vector<int> RecordingWebViews::openIds() const {
  std::vector<int> ids;
  for (auto& [id, v] : views_)
    if (!v.disposed) ids.push_back(id);
  return ids;
}

int RecordingWebViews::newestOpen() const {
  auto ids = openIds();
  // The map is ordered by id and ids only grow, so the last open one is the newest.
  return ids.empty() ? 0 : ids.back();
}

void RecordingSystem::openUrl(const std::string& url) {
  urls.push_back(url);
  if (trace_) trace_("url " + url);
}

void RecordingSystem::quit() {
  quitRequested = true;
  if (trace_) trace_("quit");
}

bool RecordingSystem::copyText(const std::string& text) {
  clipboard = text;
  if (trace_) trace_("clipboard " + text);
  return true;
}

void RecordingSystem::openTextField(Rect rect, std::function<void(const std::string&)> onChange) {
  textFieldOpen = true;
  textFieldRect = rect;
  // Each opening starts with empty text and replaces the previous handler, even if the field was
  // still open.
  fieldText.clear();
  onFieldChange_ = std::move(onChange);
  if (trace_) trace_("textfield open");
}

void RecordingSystem::closeTextField() {
  if (!textFieldOpen) return;
  // fieldText is left as it was, so a test can read it after closing; a second close does nothing.
  textFieldOpen = false;
  onFieldChange_ = nullptr;
  if (trace_) trace_("textfield close");
}

void RecordingSystem::pasteIntoTextField() { typeText(clipboard); }

bool RecordingSystem::typeText(const std::string& text) {
  if (!textFieldOpen) return false;
  fieldText += text;
  auto onChange = onFieldChange_;  // the handler may close the field
  // The handler gets the whole text, not the addition: typing "ab" and then "c" passes "ab", then
  // "abc".
  if (onChange) onChange(fieldText);
  return true;
}

// Members are built in the order they are declared, so traceFn is ready for the recorders and
// platform comes last, when all it refers to exists. Its references point into this object, which
// must therefore stay where it is while the game uses them.
HeadlessPlatform::HeadlessPlatform(TraceFn trace, std::unique_ptr<Storage> st)
    : traceFn(std::move(trace)),
      storage(st ? std::move(st) : std::make_unique<MemoryStorage>()),
      audio(traceFn),
      webViews(traceFn),
      system(traceFn),
      platform{clock, random, *storage, audio, webViews, system, screen, traceFn} {}

}  // namespace lumi
