#include "platform/web/web_app.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "stage/viewport.hpp"

// clang-format off
EM_JS(void, lumi_js_ended, (), { window.lumiPage.ended(); });
// Emscripten's GL layer, when it deletes a context, drops every html5 handler on its canvas as
// well: SDL's mouse, touch and key input. A renderer built again on the same canvas keeps them.
EM_JS(void, lumi_js_keep_canvas_handlers, (int keep), {
  if (keep) {
    JSEvents.lumiRemoveAll = JSEvents.removeAllHandlersOnTarget;
    JSEvents.removeAllHandlersOnTarget = function() {};
  } else if (JSEvents.lumiRemoveAll) {
    JSEvents.removeAllHandlersOnTarget = JSEvents.lumiRemoveAll;
    delete JSEvents.lumiRemoveAll;
  }
});
// clang-format on

namespace lumi {

namespace {

constexpr const char* kCanvas = "#canvas";
// A task of the page that runs past 50 ms is a stutter, and the browser holds every input
// until it ends: art is made a slice at a time, large pictures in bands, well inside that on a
// phone some four times slower than a desktop. A new screen keeps the last picture up a few
// frames meanwhile, then shows its art as it comes.
constexpr ArtPacing kArtPacing{.screensAhead = false,
                               .aheadMsPerFrame = 3,
                               .picturesInBands = true,
                               .artMsPerFrame = 12,
                               .holdFrames = 8};

std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// Hidden and shown arrive while the page goes away or comes back, when no frame callback runs
// (the browser stops them for a hidden page): the game must hear of it at once, so these are
// watched as SDL posts them rather than read from the queue.
int watchLifecycle(void* self, SDL_Event* e) {
  auto* game = static_cast<BrowserGame*>(self);
  if (e->type == SDL_APP_TERMINATING) game->pageShown(false);
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) game->pageShown(false);
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_SHOWN) game->pageShown(true);
  return 0;
}

// WebGL first; without it, SDL's software renderer on a 2D canvas. The renderer draws in 2D
// only: a depth buffer as large as the canvas would be some 10 MB for nothing on a phone.
SDL_Renderer* bestRenderer(SDL_Window* window) {
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (Uint32 flags :
       {Uint32(SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC), Uint32(SDL_RENDERER_SOFTWARE)})
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
  return nullptr;
}

// A press, a release or a key: what the player did, not what the page did.
bool isPlayersInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
      return true;
    default:
      return false;
  }
}

// ?trace: every line on the page's console.
TraceFn traceFor(bool trace) {
  if (!trace) return {};
  return [](std::string_view line) { std::printf("%.*s\n", int(line.size()), line.data()); };
}

}  // namespace

BrowserGame::BrowserGame(bool trace, MakeApplication make) : host_(traceFor(trace), std::move(make)) {}

bool BrowserGame::start() {
  // Keys only while the canvas has the focus: SDL swallows F5 and every Ctrl key it sees,
  // which must not take the browser's own shortcuts from the rest of the page.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, kCanvas);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "luminapo: no canvas: %s\n", SDL_GetError());
    return false;
  }
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  // Resizable with a size from the page's CSS: SDL then follows the canvas's laid-out size
  // at the device's pixel ratio.
  window_.window = SDL_CreateWindow("ルミナポ！", 0, 0, w > 0 ? int(w) : 540, h > 0 ? int(h) : 960,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_.window) {
    std::fprintf(stderr, "luminapo: no canvas: %s\n", SDL_GetError());
    return false;
  }
  window_.renderer = bestRenderer(window_.window);
  if (!window_.renderer) {
    std::fprintf(stderr, "luminapo: no renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(window_.renderer, &info) == 0 && info.name) window_.rendererName = info.name;
  attachRenderer();

  const TraceFn& trace = host_.trace();
  if (trace) trace("renderer " + window_.rendererName);
  storage_ = std::make_unique<BrowserStorage>(LUMI_APP_ID);
  audio_ = std::make_unique<MixerAudio>();
  lateAudio_ = std::make_unique<LateAudio>(*audio_);
  webViews_ = std::make_unique<BrowserWebViews>(trace);
  system_ = std::make_unique<BrowserSystem>([this] { leave(); }, trace);
  layout();  // the boot measures the screen on its first frame
  host_.start(*storage_, *lateAudio_, *webViews_, *system_);
  canvas_->useScreenArt(host_.app().screenArt());
  system_->textField().dispatchWith([this](const std::function<void()>& fn) { host_.stage().dispatch(fn); });
  SDL_AddEventWatch(watchLifecycle, this);
  return true;
}

void BrowserGame::leave() {
  // The exit dialog's quit: a page cannot close its own tab, so the game stops where it is,
  // with everything saved, and the page says so.
  host_.stage().deactivate();
  running_ = false;
  emscripten_cancel_main_loop();
  lumi_js_ended();
}

void BrowserGame::pageShown(bool shown) {
  if (!running_ || !host_.started() || shown == shown_) return;
  shown_ = shown;
  if (shown) {
    host_.restartTicks();  // no frames ran while hidden, and none are owed for that time
    host_.stage().activate();
    canvas_->stale();
  } else {
    host_.stage().deactivate();
  }
}

void BrowserGame::back() {
  if (running_ && host_.started()) host_.stage().keyDown(Key::Back);  // a tab has nothing to leave to
}

void BrowserGame::soundsArrived() {
  if (lateAudio_) lateAudio_->arrived();
}

void BrowserGame::viewLoaded(int id) {
  if (!running_ || !host_.started()) return;
  host_.stage().dispatch([&] { webViews_->loaded(id); });
}

void BrowserGame::attachRenderer() {
  host_.screen().attach(window_.window, window_.renderer);
  // A browser may hand the canvas back cleared after each present: every frame is drawn whole.
  // The screens' art is not made ahead: at a phone's two pixels a point WebKit holds some 40 MB
  // more for it, and phones reclaim the tabs that hold much. The dialogs that open over the
  // game screen, where late art would show as a stutter, are still made ahead.
  canvas_ = std::make_unique<StageCanvas>(window_.renderer, false, kArtPacing);
  if (host_.started()) canvas_->useScreenArt(host_.app().screenArt());
}

void BrowserGame::glContext(bool available) {
  if (!running_ || !host_.started()) return;
  if (!available) {
    glLost_ = true;
    return;
  }
  if (!glLost_) return;
  glLost_ = false;
  rebuildRenderer();
}

void BrowserGame::rebuildRenderer() {
  canvas_.reset();  // its textures went with the old context
  lumi_js_keep_canvas_handlers(1);
  SDL_DestroyRenderer(window_.renderer);
  lumi_js_keep_canvas_handlers(0);
  window_.renderer = bestRenderer(window_.window);
  if (!window_.renderer) {
    // Everything is saved; the page offers to load the game again.
    std::fprintf(stderr, "luminapo: no renderer after the WebGL context came back: %s\n", SDL_GetError());
    leave();
    return;
  }
  attachRenderer();
  outputW_ = outputH_ = 0;  // laid out again on the next frame, and drawn whole
}

void BrowserGame::takeInput() {
  if (!host_.started()) return;
  SDL_Event e;
  while (running_ && SDL_PollEvent(&e)) handle(e);
}

void BrowserGame::handle(const SDL_Event& e) {
  if (e.type == MixerAudio::musicEndEvent()) {
    audio_->handle(e, host_.stage());
    return;
  }
  // The game hears it now, whatever the canvas is waiting for, and the player sees its answer.
  if (isPlayersInput(e)) canvas_->heard();
  if (input_.handle(e, host_.stage(), window_)) return;
  switch (e.type) {
    case SDL_KEYDOWN:
      if (isBackKey(e)) back();
      break;
    case SDL_WINDOWEVENT:
      canvas_->stale();  // resized, shown: draw again
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // A lost WebGL context takes the textures with it: start the caches afresh.
      canvas_->deviceReset();
      break;
    default:
      break;
  }
}

void BrowserGame::layout() {
  int ow = 0, oh = 0;
  double cw = 0, ch = 0;
  if (SDL_GetRendererOutputSize(window_.renderer, &ow, &oh) != 0) return;
  emscripten_get_element_css_size(kCanvas, &cw, &ch);
  if (ow == outputW_ && oh == outputH_ && cw == cssW_ && ch == cssH_) return;
  bool first = outputW_ == 0;
  // The page sizes the canvas's buffer to whole device pixels after SDL has; the drawing fills it.
  if (ow != outputW_ || oh != outputH_) SDL_RenderSetViewport(window_.renderer, nullptr);
  outputW_ = ow;
  outputH_ = oh;
  cssW_ = cw;
  cssH_ = ch;
  webViews_->place(ow, oh, cw, ch);
  system_->textField().place(ow, oh, cw, ch);
  canvas_->resized();
  // A turned phone is a resized window: the screens place their buttons and slots afresh, as
  // the desktop does on a resize. The first measure comes before the game exists.
  if (!first && host_.started()) {
    if (host_.trace()) host_.trace()("window size " + std::to_string(ow) + " " + std::to_string(oh));
    host_.stage().screenChanged();
  }
}

void BrowserGame::frame() {
  if (!running_) return;
  takeInput();
  if (!running_) return;
  layout();
  bool ticked = host_.runDueTicks(awake(), running_) > 0;
  if (running_ && (ticked || canvas_->owesDraw())) draw();
}

void BrowserGame::draw() {
  if (glLost_ || outputW_ <= 0 || outputH_ <= 0) return;
  canvas_->draw(host_.stage().root(), host_.app().screenLabel(), outputW_, outputH_);
  // The load benchmark times the page up to this line, as the desktop's start-up benchmark does.
  if (!presented_ && host_.trace()) host_.trace()("presented");
  presented_ = true;
}

std::string BrowserGame::cssBox(const Clip& c) {
  Rect b = c.stageBounds();
  if (b.empty()) {
    Point p = c.localToStage({0, 0});
    b = {p.x, p.y, 0, 0};
  }
  if (outputW_ <= 0 || cssW_ <= 0) return "null";
  Rect px = Viewport::fit(outputW_, outputH_).toWindow(b);
  double k = cssW_ / outputW_;
  return "{\"x\":" + number(px.x * k) + ",\"y\":" + number(px.y * k) + ",\"w\":" + number(px.w * k) +
         ",\"h\":" + number(px.h * k) + "}";
}

std::string BrowserGame::query(const std::string& what) {
  if (!host_.started()) return "null";
  Application& app = host_.app();
  if (what == "label") return "\"" + app.screenLabel() + "\"";
  if (what == "settled") return canvas_->owesDraw() ? "false" : "true";  // all the art shows
  if (what.starts_with("clip ")) {
    Clip* c = app.find(std::string_view(what).substr(5));
    // One not drawn is nothing a player could tap; nor is anything of a new screen while the
    // last picture stands for it (the screen comes to life on its first frames meanwhile).
    return c && c->present() && !canvas_->holding() ? cssBox(*c) : "null";
  }
  return "null";
}

}  // namespace lumi
