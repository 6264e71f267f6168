// Render check for the illustrated art: loads each SVG through SDL_image (nanosvg), reports
// files that fail to load, and saves a PNG contact sheet so the drawings can be looked at.
// Build: g++ -O2 -o /tmp/svgcheck tools/art/svgcheck.cpp $(pkg-config --cflags --libs sdl2 SDL2_image)
// Use:   /tmp/svgcheck sheet.png columns cell_width cell_height file.svg...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: %s out.png cols cellw cellh files...\n", argv[0]);
    return 2;
  }
  const int cols = std::atoi(argv[2]);
  const int cw = std::atoi(argv[3]);
  const int ch = std::atoi(argv[4]);
  const int n = argc - 5;
  const int rows = (n + cols - 1) / cols;
  const int pad = 6;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * (cw + pad) + pad, rows * (ch + pad) + pad, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 90, 90, 100, 255));
  int failed = 0;
  for (int i = 0; i < n; ++i) {
    const char* path = argv[5 + i];
    const int cx = pad + (i % cols) * (cw + pad);
    const int cy = pad + (i / cols) * (ch + pad);
    // checker under each cell so transparent edges show
    for (int y = 0; y < ch; y += 10)
      for (int x = 0; x < cw; x += 10) {
        SDL_Rect r{cx + x, cy + y, 10, 10};
        const bool dark = ((x / 10) + (y / 10)) % 2;
        SDL_FillRect(sheet, &r,
                     dark ? SDL_MapRGBA(sheet->format, 200, 200, 205, 255)
                          : SDL_MapRGBA(sheet->format, 235, 235, 240, 255));
      }
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    SDL_Surface* img = rw ? IMG_LoadSizedSVG_RW(rw, cw, ch) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!img) {
      std::printf("FAIL %s: %s\n", path, IMG_GetError());
      ++failed;
      SDL_Rect r{cx, cy, cw, ch};
      SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, 255, 0, 0, 255));
      continue;
    }
    SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_BLEND);
    SDL_Rect dst{cx + (cw - img->w) / 2, cy + (ch - img->h) / 2, img->w, img->h};
    SDL_BlitSurface(img, nullptr, sheet, &dst);
    std::printf("ok   %s %dx%d\n", path, img->w, img->h);
    SDL_FreeSurface(img);
  }
  IMG_SavePNG(sheet, argv[1]);
  SDL_FreeSurface(sheet);
  std::printf("%d file(s), %d failed\n", n, failed);
  return failed ? 1 : 0;
}
