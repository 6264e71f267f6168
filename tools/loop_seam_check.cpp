// Plays the music twice through SDL_mixer, the way the game loops it, with SDL's disk audio
// driver writing what would reach the speakers, and checks the loop's seam: the second pass must
// start on the very sample after the first one ends (no gap), and the step across the seam must
// be no larger than the steps inside the music (no click), and the music must not breathe
// there: its level over the 100 ms before and the 50 ms after the seam stays near its usual one.
// Build: g++ -std=c++20 -O2 -o /tmp/loop_seam_check tools/loop_seam_check.cpp $(pkg-config --cflags --libs
// sdl2 SDL2_mixer) Use:   /tmp/loop_seam_check music.mp3 frames-per-pass
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s music.mp3 frames-per-pass\n", argv[0]);
    return 2;
  }
  const long pass = std::atol(argv[2]);
  const std::string raw =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/loop_seam_check.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it can mix, not in real time
  if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "loop_seam_check: no audio: %s\n", SDL_GetError());
    return 2;
  }
  Mix_Init(MIX_INIT_MP3);
  Mix_Music* music = Mix_LoadMUS(argv[1]);
  if (!music) {
    std::fprintf(stderr, "loop_seam_check: cannot load %s: %s\n", argv[1], Mix_GetError());
    return 2;
  }
  Mix_PlayMusic(music, 2);
  while (Mix_PlayingMusic()) SDL_Delay(5);
  Mix_FreeMusic(music);
  Mix_CloseAudio();
  SDL_Quit();

  std::ifstream in(raw, std::ios::binary);
  std::vector<std::int16_t> s;
  in.seekg(0, std::ios::end);
  const std::streamoff bytes = in.tellg();
  in.seekg(0);
  s.assign(static_cast<std::size_t>(bytes / 2), 0);
  in.read(reinterpret_cast<char*>(s.data()), bytes);
  std::remove(raw.c_str());
  const long frames = static_cast<long>(s.size() / 2);
  auto at = [&](long f, int c) { return static_cast<int>(s[static_cast<std::size_t>(2 * f + c)]); };

  // The music starts on the first frame that is not silent.
  long start = 0;
  while (start < frames && at(start, 0) == 0 && at(start, 1) == 0) ++start;
  if (start + 2 * pass > frames) {
    std::printf("loop seam: FAIL: %ld frames after the start, two passes need %ld (the music is short)\n",
                frames - start, 2 * pass);
    return 1;
  }
  // Where does the second pass begin? It repeats the first one's opening second exactly.
  const long probe = 44100;
  long best = -1;
  double bestErr = 1e300;
  for (long gap = -2048; gap <= 4096; ++gap) {
    const long second = start + pass + gap;
    if (second < 0 || second + probe > frames) continue;
    double err = 0;
    for (long i = 0; i < probe && err < bestErr; i += 7)
      err += std::abs(at(second + i, 0) - at(start + i, 0));
    if (err < bestErr) bestErr = err, best = gap;
  }
  // The largest step between neighbouring frames across the seam, against the music's own.
  int seamStep = 0, musicStep = 0;
  const long seam = start + pass + best;
  for (int c = 0; c < 2; ++c) {
    for (long f = seam - 32; f < seam + 32; ++f)
      seamStep = std::max(seamStep, std::abs(at(f, c) - at(f - 1, c)));
    for (long f = start + 1; f < start + pass; ++f)
      musicStep = std::max(musicStep, std::abs(at(f, c) - at(f - 1, c)));
  }
  // Levels in dB of 50 ms windows: the median over the first pass, and the quietest of the three
  // windows around the seam.
  const long win = 2205;
  auto levelDb = [&](long from) {
    double sum = 0;
    for (long f = from; f < from + win; ++f) sum += double(at(f, 0)) * at(f, 0) + double(at(f, 1)) * at(f, 1);
    return 10 * std::log10(std::max(sum / (2.0 * win), 1e-9) / (32768.0 * 32768.0));
  };
  std::vector<double> levels;
  for (long f = start; f + win <= start + pass; f += win) levels.push_back(levelDb(f));
  std::nth_element(levels.begin(), levels.begin() + long(levels.size() / 2), levels.end());
  const double usual = levels[levels.size() / 2];
  const double atSeam = std::min({levelDb(seam - 2 * win), levelDb(seam - win), levelDb(seam)});
  const bool ok = best == 0 && seamStep <= musicStep && atSeam > usual - 12;
  std::printf(
      "loop seam: second pass %+ld frames from the end of the first; step across the seam %d, "
      "largest step in the music %d; level at the seam %.1f dB, usually %.1f dB  %s\n",
      best, seamStep, musicStep, atSeam, usual, ok ? "ok" : "FAIL");
  return ok ? 0 : 1;
}
