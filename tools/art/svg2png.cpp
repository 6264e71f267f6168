// Renders SVG files to PNG through the same loader the game uses (SDL_image's nanosvg), keeping
// transparency; used for the app icon's bitmap sizes.
// Build: g++ -O2 -o /tmp/svg2png tools/art/svg2png.cpp $(pkg-config --cflags --libs sdl2 SDL2_image)
// Use:   /tmp/svg2png in.svg size out.png [size out.png ...]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: %s in.svg size out.png [size out.png ...]\n", argv[0]);
    return 2;
  }
  int failed = 0;
  for (int i = 2; i + 1 < argc; i += 2) {
    const int size = std::atoi(argv[i]);
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* img = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!img || IMG_SavePNG(img, argv[i + 1]) != 0) {
      std::fprintf(stderr, "%s at %d: %s\n", argv[1], size, IMG_GetError());
      ++failed;
    } else {
      std::printf("%s %dx%d\n", argv[i + 1], img->w, img->h);
    }
    if (img) SDL_FreeSurface(img);
  }
  return failed ? 1 : 0;
}
