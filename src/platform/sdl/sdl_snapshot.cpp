#include "platform/sdl/sdl_snapshot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <memory>
#include <utility>

#include "platform/sdl/sdl_renderer.hpp"
#include "stage/stage.hpp"

namespace lumi {

namespace {

// One offscreen target per picture size, kept so that a script taking many shots rasterises
// each picture and text once.
struct Target {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<StageRenderer> stage;

  ~Target() {
    stage.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

constexpr std::size_t kMaxTargets = 4;

Target* target(int w, int h, std::string& error) {
  static std::map<std::pair<int, int>, std::unique_ptr<Target>> targets;
  static bool videoTried = false;
  if (!videoTried) {
    videoTried = true;
    // Not strictly needed by the software renderer, but some SDL calls expect it; without a
    // display (and no SDL_VIDEODRIVER=dummy) the shot still works.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_InitSubSystem(SDL_INIT_VIDEO);
  }
  auto found = targets.find({w, h});
  if (found != targets.end()) return found->second.get();
  if (targets.size() >= kMaxTargets) targets.erase(targets.begin());
  auto t = std::make_unique<Target>();
  t->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (t->surface) t->renderer = SDL_CreateSoftwareRenderer(t->surface);
  if (!t->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  t->stage = std::make_unique<StageRenderer>(t->renderer, t->surface);
  return targets.emplace(std::make_pair(w, h), std::move(t)).first->second.get();
}

}  // namespace

bool saveScreenshot(Stage& stage, const std::string& path, int width, int height, std::string& error) {
  if (width < 1 || height < 1 || width > 8192 || height > 8192) {
    error = "bad picture size";
    return false;
  }
  Target* t = target(width, height, error);
  if (!t) return false;
  t->stage->draw(stage.root(), width, height);
  SDL_RenderFlush(t->renderer);
  SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
  if (!out) {
    error = SDL_GetError();
    return false;
  }
  // The file's buffer meets a full disk only when it is emptied: the close says so.
  bool saved = IMG_SavePNG_RW(t->surface, out, 0) == 0;
  if (!saved) error = IMG_GetError();
  if (SDL_RWclose(out) != 0 && saved) {
    error = SDL_GetError();
    saved = false;
  }
  return saved;
}

}  // namespace lumi
