#include "platform/sdl/sdl_assets.hpp"

#include <SDL.h>

#include <fstream>
#include <iterator>

namespace lumi {

namespace {

const std::string& assetRoot() {
  static const std::string root = [] {
    std::string base;
    if (char* p = SDL_GetBasePath()) {  // the binary's folder, with a trailing separator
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace lumi
