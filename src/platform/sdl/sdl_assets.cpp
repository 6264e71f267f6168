#include "platform/sdl/sdl_assets.hpp"

#include <SDL.h>

namespace lumi {

namespace {

const std::string& assetRoot() {
  static const std::string root = [] {
    std::string base;
    // The binary's folder, with a trailing separator (an app bundle's resources on iOS). On
    // Android there is none: a relative path reads the package's own assets.
    if (char* p = SDL_GetBasePath()) {
      base = p;
      SDL_free(p);
    }
    return base + "assets/";
  }();
  return root;
}

}  // namespace

std::string assetPath(std::string_view relative) {
  std::string p = assetRoot();
  p += relative;
  return p;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
  // Through SDL, like every other asset load: on Android the files are inside the package.
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return false;
  Sint64 size = SDL_RWsize(rw);
  bool ok = size >= 0;
  if (ok) {
    bytes.resize(std::size_t(size));
    ok = size == 0 || SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
  }
  SDL_RWclose(rw);
  if (!ok) bytes.clear();
  return ok;
}

}  // namespace lumi
