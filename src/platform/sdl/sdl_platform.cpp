/*
 * Answers the game's requests for time, random numbers, system services and screen sizes through
 * SDL and the standard library. Monotonic time counts from the clock's construction, while wall
 * time follows the system clock. Links, quitting, copying and text field changes are reported to
 * the trace callback when one is set. Visible bounds stay zero until a window or renderer is
 * attached.
 */
#include "platform/sdl/sdl_platform.hpp"

#include <chrono>
#include <cstdio>

#include "platform/sdl/sdl_url.hpp"
#include "stage/stage.hpp"

namespace lumi {

DesktopClock::DesktopClock()
    : start_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

std::int64_t DesktopClock::wallMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double DesktopClock::monoMs() {
  // Ticks are subtracted as integers before the conversion to double, so a large counter loses no
  // precision: 5000 ticks at 1000000 a second give 5 ms.
  return double(SDL_GetPerformanceCounter() - start_) * 1000.0 / double(frequency_);
}

DesktopRandom::DesktopRandom() {
  std::random_device device;
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // seed_seq keeps 32 bits of each value, so the time goes in as two halves.
  std::seed_seq seed{std::uint64_t(now), std::uint64_t(now) >> 32, std::uint64_t(device()),
                     std::uint64_t(device())};
  engine_.seed(seed);
}

double DesktopRandom::next() {
  // The top 53 bits as a fraction: exactly [0, 1), which generate_canonical does not promise.
  return double(engine_() >> 11) * 0x1.0p-53;
}

void DesktopSystem::openUrl(const std::string& url) {
  if (trace_) trace_("url " + url);
  std::string escaped = escapeUrlForOpening(url);
  if (SDL_OpenURL(escaped.c_str()) != 0)
    std::fprintf(stderr, "luminapo: cannot open %s: %s\n", escaped.c_str(), SDL_GetError());
}

std::string DesktopSystem::manufacturer() {
  return platformText_.empty() ? std::string(SDL_GetPlatform()) : platformText_;
}

void DesktopSystem::quit() {
  if (trace_) trace_("quit");
  if (onQuit_) onQuit_();
}

bool DesktopSystem::copyText(const std::string& text) {
  if (trace_) trace_("clipboard " + text);
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  std::fprintf(stderr, "luminapo: cannot copy to the clipboard: %s\n", SDL_GetError());
  return false;
}

void DesktopSystem::openTextField(Rect, std::function<void(const std::string&)> onChange) {
  field_.open(std::move(onChange));
  if (trace_) trace_("textfield open");
}

void DesktopSystem::closeTextField() {
  // A repeated close returns here and leaves no second trace line.
  if (!field_.isOpen()) return;
  field_.close();
  if (trace_) trace_("textfield close");
}

Rect DesktopScreen::visibleBounds() {
  int w = 0, h = 0;
  // Renderer output is in pixels, which can outnumber the window's own units on a high-density
  // display; window size is the fallback.
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return {0, 0, double(w), double(h)};
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {0, 0, double(w), double(h)};
}

Point DesktopScreen::resolution() {
  SDL_DisplayMode mode;
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  // A negative index means the lookup failed, so display 0 is asked instead.
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0)
    return {double(mode.w), double(mode.h)};
  Rect b = visibleBounds();
  return {b.w, b.h};
}

Point DesktopScreen::stageSize() { return {kStageWidth, kStageHeight}; }

}  // namespace lumi
