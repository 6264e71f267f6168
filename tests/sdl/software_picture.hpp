#pragma once
// A surface with SDL's software renderer on it and the stage drawn into it: by our own blending
// loops where the renderer is handed the surface, else by SDL alone.
#include <SDL.h>

#include <memory>

#include "platform/sdl/sdl_renderer.hpp"

namespace lumi {

class SoftwarePicture {
 public:
  SoftwarePicture(int w, int h, Uint32 format, bool ownLoops, bool retained) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    stage_ = std::make_unique<StageRenderer>(renderer_, ownLoops ? surface_ : nullptr);
    stage_->setRetained(retained);
  }
  ~SoftwarePicture() {
    stage_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwarePicture(const SoftwarePicture&) = delete;
  SoftwarePicture& operator=(const SoftwarePicture&) = delete;

  bool ok() const { return stage_ != nullptr; }
  void draw(const Clip* root) {
    stage_->draw(root, surface_->w, surface_->h);
    SDL_RenderPresent(renderer_);
  }
  const SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }
  StageRenderer& stage() { return *stage_; }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<StageRenderer> stage_;
};

}  // namespace lumi
