/*
 * Builds paths next to the binary and looks up one named symbol in a shared library, handing
 * failures back as text.
 */
#include "platform/sdl/sdl_modules.hpp"

#include <SDL.h>
#include <dlfcn.h>

namespace lumi {

std::string besideExecutable(std::string_view file) {
  char* base = SDL_GetBasePath();
  std::string path = std::string(base ? base : "./");
  path += file;
  SDL_free(base);
  return path;
}

void* moduleEntry(const std::string& path, const char* entryName, std::string_view what, std::string& why) {
  // RTLD_NOW binds the library's undefined functions here, so a missing one fails this load
  // instead of a later call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    why = "the " + std::string(what) + " cannot be loaded (" + std::string(error ? error : path) + ")";
    return nullptr;
  }
  void* entry = dlsym(handle, entryName);
  if (!entry) why = "the " + std::string(what) + " " + path + " belongs to another build of the game";
  return entry;
}

}  // namespace lumi
