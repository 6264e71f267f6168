// Synthesises the game's sound effects and its music loop.
//
// Usage: sound_synth <effects-dir> <bgm-wav-path>
//
// Everything is generated from code (additive synthesis, seeded noise), so
// the sounds can be rebuilt at any time and the output is byte-for-byte the
// same on every run. Writes 16-bit PCM WAV at 44.1 kHz: the effects mono, the music stereo.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// -3 dBFS leaves headroom for the MP3 encoder and for mixing several sounds.
const double kPeak = std::pow(10.0, -3.0 / 20.0);
// Partials above this are dropped: inaudible on most devices and they would
// only turn into aliasing.
constexpr double kMaxPartialHz = 14500.0;

using Buffer = std::vector<double>;

std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Small fixed-seed generator: std::uniform_real_distribution is not required
// to give the same numbers on every standard library, this is.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  double unit() {  // [0, 1)
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
  }
  double signedUnit() { return unit() * 2.0 - 1.0; }  // [-1, 1)

 private:
  std::uint64_t state_;
};

// ---------------------------------------------------------------- building blocks

struct Partial {
  double ratio;       // frequency relative to the note
  double amp;         // relative level
  double decayScale;  // decay time relative to the note's base decay
};

// Bell: the classic inharmonic bell ratios give the "ting" a glockenspiel has.
constexpr std::array<Partial, 4> kBell{
    {{1.00, 1.00, 1.00}, {2.76, 0.45, 0.55}, {5.40, 0.25, 0.30}, {8.93, 0.12, 0.18}}};

// Music box tine: strong fundamental, weak harmonics that die away quickly and
// a very short high ping for the pluck.
constexpr std::array<Partial, 5> kMusicBox{
    {{1.00, 1.00, 1.00}, {2.00, 0.22, 0.50}, {3.00, 0.08, 0.33}, {4.20, 0.05, 0.20}, {6.80, 0.05, 0.03}}};

constexpr std::array<Partial, 1> kSine{{{1.0, 1.0, 1.0}}};

double smoothRamp(double x) {  // 0..1 -> 0..1, zero slope at both ends
  x = std::clamp(x, 0.0, 1.0);
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// A struck note: every partial decays exponentially. It rings freely for
// `hold` seconds and is then damped with time constant `damp`, the way a
// music box tine is stopped, so the chords do not smear into each other.
void strike(Buffer& out, double t0, double hz, double amp, std::span<const Partial> partials, double decay,
            double attack = 0.002, double hold = 1e9, double damp = 0.0) {
  const std::size_t start = samplesFor(t0);
  if (start >= out.size()) return;
  const bool damped = hold < 1e8 && damp > 0.0;
  const double life = damped ? hold + 8.0 * damp : 8.0 * decay;  // ~ -70 dB
  const std::size_t end = std::min(out.size(), start + samplesFor(life));
  for (const Partial& p : partials) {
    const double f = hz * p.ratio;
    if (f > kMaxPartialHz) continue;
    const double w = kTwoPi * f / kRate;
    const double d = decay * p.decayScale;
    const double dd = damped ? std::min(d, damp) : d;
    for (std::size_t i = start; i < end; ++i) {
      const double t = static_cast<double>(i - start) / kRate;
      double env = t < hold ? std::exp(-t / d) : std::exp(-hold / d) * std::exp(-(t - hold) / dd);
      if (t < attack) env *= smoothRamp(t / attack);
      out[i] += amp * p.amp * env * std::sin(w * static_cast<double>(i - start));
    }
  }
}

struct ToneShape {
  double attack = 0.005;
  double release = 0.03;
  double decay = 0.0;     // 0: sustained; otherwise exponential decay time
  double vibRate = 0.0;   // Hz
  double vibDepth = 0.0;  // relative frequency deviation
  double vibDelay = 0.0;  // vibrato fades in over this long, like a player would
};

// A held tone from harmonic partials, gated with smooth ramps so it never
// starts or stops with a click.
void tone(Buffer& out, double t0, double len, double hz, double amp, std::span<const Partial> partials,
          const ToneShape& s) {
  const std::size_t start = samplesFor(t0);
  const std::size_t end = std::min(out.size(), start + samplesFor(len + s.release));
  double phase = 0.0;
  for (std::size_t i = start; i < end; ++i) {
    const double t = static_cast<double>(i - start) / kRate;
    const double vibAmount = s.vibDelay > 0.0 ? smoothRamp(t / s.vibDelay) : 1.0;
    const double f = hz * (1.0 + s.vibDepth * vibAmount * std::sin(kTwoPi * s.vibRate * t));
    phase += kTwoPi * f / kRate;
    double env = smoothRamp(t / s.attack);
    if (t > len) env *= 1.0 - smoothRamp((t - len) / s.release);
    double v = 0.0;
    for (const Partial& p : partials) {
      if (hz * p.ratio > kMaxPartialHz) continue;
      const double pe = s.decay > 0.0 ? std::exp(-t / (s.decay * p.decayScale)) : 1.0;
      v += p.amp * pe * std::sin(p.ratio * phase);
    }
    out[i] += amp * env * v;
  }
}

// One-pole low-pass used to colour noise.
class LowPass {
 public:
  explicit LowPass(double cutoffHz) : a_(1.0 - std::exp(-kTwoPi * cutoffHz / kRate)) {}
  double operator()(double x) { return y_ += a_ * (x - y_); }

 private:
  double a_;
  double y_ = 0.0;
};

// Removes any DC offset so the sounds sit centred and mix cleanly.
void removeDc(Buffer& b) {
  const double r = 1.0 - kTwoPi * 10.0 / kRate;
  double x1 = 0.0, y1 = 0.0;
  for (double& s : b) {
    const double y = s - x1 + r * y1;
    x1 = s;
    y1 = y;
    s = y;
  }
}

double peakOf(const Buffer& b) {
  double m = 0.0;
  for (double s : b) m = std::max(m, std::abs(s));
  return m;
}

void fade(Buffer& b, double inSeconds, double outSeconds) {
  const std::size_t in = std::min(b.size(), samplesFor(inSeconds));
  const std::size_t out = std::min(b.size(), samplesFor(outSeconds));
  for (std::size_t i = 0; i < in; ++i) b[i] *= smoothRamp(static_cast<double>(i) / in);
  for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= smoothRamp(static_cast<double>(i) / out);
  // The very last sample is exactly silent, so a looped sound joins cleanly.
  if (out > 0) b.back() = 0.0;
}

// ---------------------------------------------------------------- loudness

// A second-order IIR section (direct form I).
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The ear's weighting as broadcast loudness meters apply it (ITU-R BS.1770): a shelf lifting
// what lies above 1.5 kHz by 4 dB, then a high-pass below 38 Hz. A low buzzer is heard far
// quieter than a bell of the same energy, so peaks alone cannot balance them.
Buffer earWeighted(const Buffer& in) {
  double k = std::tan(std::numbers::pi * 1681.974450955533 / kRate);
  const double q1 = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q1 + k * k;
  Biquad shelf{(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0,
               2.0 * (k * k - 1.0) / a0, (1.0 - k / q1 + k * k) / a0};
  k = std::tan(std::numbers::pi * 38.13547087602444 / kRate);
  const double q2 = 0.5003270373238773;
  a0 = 1.0 + k / q2 + k * k;
  Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
  Buffer out(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = highPass(shelf(in[i]));
  return out;
}

// Over what a sound's loudness is taken: an effect is heard at its loudest 400 ms (a shorter
// one: all of it), the music over its whole length.
enum class Over { Loudest, Whole };

// Loudness in LUFS.
double loudness(const Buffer& b, Over over) {
  const Buffer w = earWeighted(b);
  const std::size_t win = over == Over::Loudest ? std::min(w.size(), samplesFor(0.4)) : w.size();
  if (win == 0) return -100.0;
  double sum = 0.0;
  for (std::size_t i = 0; i < win; ++i) sum += w[i] * w[i];
  double loudest = sum;
  for (std::size_t i = win; i < w.size(); ++i) {
    sum += w[i] * w[i] - w[i - win] * w[i - win];
    loudest = std::max(loudest, sum);
  }
  const double meanSquare = std::max(loudest / static_cast<double>(win), 1e-12);
  return -0.691 + 10.0 * std::log10(meanSquare);
}

// What each sound is levelled to. The effects come out alike whatever their shape; the music
// sits well below them, so a tap's answer is heard over it; the click of every button is the
// softest, since it sounds the most often.
constexpr double kEffectLufs = -14.0;
constexpr double kClickLufs = -18.0;
constexpr double kMusicLufs = -20.0;
// The buzzer holds its full level for all of its 400 ms where the others ring and decay: at the
// effects' figure it stood out over them (its plain RMS 4 to 6 dB above the bells'). Set 4 dB
// lower it sits among them, by its RMS and by its loudness over its whole length.
constexpr double kBuzzerLufs = -18.0;

// Levels the sound to `lufs`, never past the peak ceiling; says what it came out at.
void level(Buffer& b, double lufs, Over over, const char* name) {
  const double peak = peakOf(b);
  if (peak <= 0.0) return;
  double gain = std::pow(10.0, (lufs - loudness(b, over)) / 20.0);
  gain = std::min(gain, kPeak / peak);
  for (double& s : b) s *= gain;
  std::printf("%-14s %6.1f LUFS  (whole length %6.1f LUFS)  peak %5.1f dBFS\n", name, loudness(b, over),
              loudness(b, Over::Whole), 20.0 * std::log10(peak * gain));
}

void finish(Buffer& b, double fadeIn, double fadeOut, double lufs, const char* name,
            Over over = Over::Loudest) {
  removeDc(b);
  fade(b, fadeIn, fadeOut);
  level(b, lufs, over, name);
}

void put16(std::ofstream& f, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  f.write(bytes, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
  put16(f, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(f, static_cast<std::uint16_t>(v >> 16));
}

// `b` holds the samples of `channels` channels interleaved.
bool writeWav(const std::filesystem::path& path, const Buffer& b, int channels = 1) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  const auto dataBytes = static_cast<std::uint32_t>(b.size() * 2);
  const auto ch = static_cast<std::uint16_t>(channels);
  f.write("RIFF", 4);
  put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  put32(f, 16);  // fmt chunk size
  put16(f, 1);   // PCM
  put16(f, ch);
  put32(f, kRate);
  put32(f, kRate * 2 * ch);  // byte rate
  put16(f, 2 * ch);          // block align
  put16(f, 16);              // bits per sample
  f.write("data", 4);
  put32(f, dataBytes);
  for (double s : b) {
    const long q = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return static_cast<bool>(f);
}

// ---------------------------------------------------------------- effects

// UI button press: a short, rounded "tock" rather than a sharp tick.
Buffer makeClick() {
  Buffer b(samplesFor(0.060));
  Rng rng(0xC11C);
  LowPass lp(3000.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += kTwoPi * (1200.0 + 900.0 * std::exp(-t / 0.010)) / kRate;
    const double blip = 0.7 * std::sin(phase) * std::exp(-t / 0.009);
    const double body = 0.6 * std::sin(kTwoPi * 420.0 * t) * std::exp(-t / 0.018);
    const double tick = 0.8 * lp(rng.signedUnit()) * std::exp(-t / 0.0025);
    b[i] = blip + body + tick;
  }
  finish(b, 0.0008, 0.012, kClickLufs, "ClickSE.wav");
  return b;
}

// Sparkle: a fast rising bell arpeggio with twinkles scattered over the tail.
Buffer makeJin() {
  Buffer b(samplesFor(1.2));
  constexpr std::array<int, 5> notes{84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const double t0 = 0.07 * static_cast<double>(k);
    const double hz = midiHz(notes[k]);
    const double amp = 0.8 - 0.06 * static_cast<double>(k);
    strike(b, t0, hz, amp, kBell, 0.30);
    // A slightly detuned twin makes the bells beat gently: the shimmer.
    strike(b, t0, hz * 1.0035, amp * 0.5, kBell, 0.30);
  }
  Rng rng(0x5EED);
  for (int k = 0; k < 40; ++k) {
    const double t0 = 0.10 + rng.unit() * 0.95;
    const double hz = 4500.0 + rng.unit() * 4500.0;
    strike(b, t0, hz, 0.10 * (1.0 - t0 / 1.2), kSine, 0.025, 0.001);
  }
  finish(b, 0.001, 0.15, kEffectLufs, "jinSE.wav");
  return b;
}

// Comic suction "kyu": a quick upward sweep that settles, with a breathy start.
Buffer makeKyu() {
  Buffer b(samplesFor(0.35));
  Rng rng(0x4B59);
  LowPass lpA(5000.0), lpB(900.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double sweep = std::min(t / 0.17, 1.0);
    const double eased = 1.0 - (1.0 - sweep) * (1.0 - sweep);
    double f = 380.0 * std::pow(2000.0 / 380.0, eased);
    if (t > 0.22) f *= 1.0 - 0.08 * (t - 0.22) / 0.13;  // droops a little as it ends
    phase += kTwoPi * f / kRate;
    const double voice = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
    const double env = t < 0.20 ? 1.0 : std::exp(-(t - 0.20) / 0.06);
    const double n = rng.signedUnit();
    const double hiss = (lpA(n) - lpB(n)) * 0.9 * std::exp(-t / 0.04);  // band-passed
    b[i] = voice * env + hiss;
  }
  finish(b, 0.004, 0.03, kEffectLufs, "KyuSE.wav");
  return b;
}

// Wrong answer buzzer: two slightly detuned soft squares around 110 Hz.
Buffer makeBu() {
  Buffer b(samplesFor(0.45));
  constexpr std::array<double, 2> freqs{110.0, 111.3};
  for (double f0 : freqs) {
    // Band-limited square (odd harmonics) with a gentle roll-off, so it
    // buzzes without rasping.
    std::vector<std::pair<int, double>> harmonics;
    for (int n = 1; n <= 31; n += 2) {
      const double hf = n * f0 / 1800.0;
      harmonics.emplace_back(n, 1.0 / (n * (1.0 + hf * hf)));
    }
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      phase += kTwoPi * f0 * (1.0 - 0.03 * t / 0.45) / kRate;  // sags like a tired buzzer
      double v = 0.0;
      for (const auto& [n, a] : harmonics) v += a * std::sin(n * phase);
      double env = smoothRamp(t / 0.008);
      if (t > 0.36) env *= 1.0 - smoothRamp((t - 0.36) / 0.09);
      b[i] += 0.5 * env * v;
    }
  }
  finish(b, 0.003, 0.02, kBuzzerLufs, "buSE.wav");
  return b;
}

// Coin-and-bell: the two-step coin blip, then bells ringing out.
Buffer makeTya() {
  Buffer b(samplesFor(0.8));
  constexpr std::array<Partial, 3> coin{{{1.0, 1.0, 1.0}, {3.0, 0.30, 0.6}, {5.0, 0.15, 0.4}}};
  tone(b, 0.0, 0.075, midiHz(83), 0.55, coin, {.attack = 0.002, .release = 0.006});                 // B5
  tone(b, 0.075, 0.30, midiHz(88), 0.55, coin, {.attack = 0.002, .release = 0.25, .decay = 0.22});  // E6
  strike(b, 0.075, midiHz(100), 0.35, kBell, 0.35);                                                 // E7
  strike(b, 0.14, midiHz(95), 0.25, kBell, 0.35);                                                   // B6
  finish(b, 0.001, 0.10, kEffectLufs, "tyaSE.wav");
  return b;
}

// Success fanfare: bright major arpeggio into a held C major chord.
Buffer makeSei() {
  Buffer b(samplesFor(1.5));
  std::vector<Partial> brass;
  for (int n = 1; n <= 10; ++n) {
    const double rolloff = 1.0 / (1.0 + 0.02 * n * n);
    brass.push_back({static_cast<double>(n), rolloff / n, 1.0});
  }
  constexpr std::array<int, 4> arp{72, 76, 79, 84};  // C5 E5 G5 C6
  for (std::size_t k = 0; k < arp.size(); ++k) {
    const double t0 = 0.09 * static_cast<double>(k);
    tone(b, t0, k + 1 == arp.size() ? 0.12 : 0.10, midiHz(arp[k]), 0.35, brass,
         {.attack = 0.008, .release = 0.05, .decay = 0.6});
  }
  constexpr std::array<int, 5> chord{60, 72, 76, 79, 84};
  constexpr std::array<double, 5> detuneCents{0.0, -3.0, 3.0, -2.0, 2.0};  // a few players, not one
  for (std::size_t k = 0; k < chord.size(); ++k) {
    const double hz = midiHz(chord[k] + detuneCents[k] / 100.0);
    tone(
        b, 0.42, 0.80, hz, k == 0 ? 0.25 : 0.22, brass,
        {.attack = 0.015, .release = 0.25, .decay = 3.0, .vibRate = 5.5, .vibDepth = 0.003, .vibDelay = 0.3});
  }
  strike(b, 0.42, midiHz(96), 0.30, kBell, 0.40);   // C7
  strike(b, 0.50, midiHz(103), 0.20, kBell, 0.40);  // G7
  finish(b, 0.002, 0.05, kEffectLufs, "seiSE.wav");
  return b;
}

// Disappointed sigh: a falling A minor phrase, gliding and wavering.
Buffer makeHa() {
  Buffer b(samplesFor(1.3));
  struct Step {
    double at;
    double note;
  };
  constexpr std::array<Step, 4> steps{{{0.00, 76}, {0.28, 72}, {0.56, 71}, {0.82, 69}}};  // E5 C5 B4 A4
  constexpr double glide = 0.05;
  Rng rng(0x51A4);
  LowPass breathA(1800.0), breathB(1800.0);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double note = steps[0].note;
    double dip = 1.0;
    for (std::size_t k = 1; k < steps.size(); ++k) {
      note += (steps[k].note - steps[k - 1].note) * smoothRamp((t - steps[k].at) / glide);
      const double d = (t - steps[k].at) / 0.03;
      dip -= 0.25 * std::exp(-d * d);  // soft re-articulation between notes
    }
    note -= std::clamp((t - 1.05) / 0.25, 0.0, 1.0);  // the breath runs out
    const double vibDepth = 0.004 + 0.012 * t / 1.3;
    const double f = midiHz(note) * (1.0 + vibDepth * std::sin(kTwoPi * 5.2 * t));
    phase += kTwoPi * f / kRate;
    const double voice = std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.10 * std::sin(3.0 * phase) +
                         0.04 * std::sin(4.0 * phase);
    const double level = (1.0 - 0.45 * t / 1.3) * dip;
    const double breath = breathB(breathA(rng.signedUnit()));
    const double exhale = 0.25 + 0.6 * smoothRamp((t - 0.8) / 0.4);  // more air as it trails off
    b[i] = level * (voice + exhale * breath);
  }
  finish(b, 0.02, 0.35, kEffectLufs, "haSE.wav");
  return b;
}

// ---------------------------------------------------------------- BGM

// Note names as MIDI numbers, for readable tunes.
enum : int {
  G4 = 67,
  A4 = 69,
  B4 = 71,
  C5 = 72,
  D5 = 74,
  E5 = 76,
  F5 = 77,
  G5 = 79,
  A5 = 81,
  B5 = 83,
  C6 = 84,
  E6 = 88,
};

struct Note {
  double beat;  // within the bar
  double len;   // in beats
  int midi;
};

struct Chord {
  int root;   // pitch class, 0 = C
  int third;  // 3 minor, 4 major
  bool seventh = false;
};

constexpr Chord kC{0, 4}, kDm{2, 3}, kEm{4, 3}, kF{5, 4}, kG{7, 4}, kG7{7, 4, true}, kAm{9, 3};

struct Bar {
  std::vector<Note> melody;
  Chord first;
  Chord second;  // from beat 2; same as first for a whole-bar chord
  bool last = false;
};

std::vector<Bar> tune() {
  const std::vector<Bar> a = {
      {{{0, 1, E5}, {1, 1, G5}, {2, 1.5, C6}, {3.5, 0.5, B5}}, kC, kC},
      {{{0, 1, A5}, {1, 1, E5}, {2, 1, C5}, {3, 1, E5}}, kAm, kAm},
      {{{0, 1.5, F5}, {1.5, 0.5, E5}, {2, 0.5, D5}, {2.5, 0.5, C5}, {3, 1, A4}}, kF, kF},
      {{{0, 1, B4}, {1, 1, D5}, {2, 2, G5}}, kG, kG},
      {{{0, 0.5, E5}, {0.5, 0.5, F5}, {1, 1, G5}, {2, 1, C6}, {3, 1, G5}}, kC, kC},
      {{{0, 1, A5}, {1, 0.5, G5}, {1.5, 0.5, E5}, {2, 1, C5}, {3, 1, E5}}, kAm, kAm},
  };
  std::vector<Bar> bars = a;
  bars.push_back({{{0, 1, F5}, {1, 1, A5}, {2, 1, G5}, {3, 0.5, F5}, {3.5, 0.5, D5}}, kDm, kG});
  bars.push_back({{{0, 1.5, E5}, {1.5, 0.5, D5}, {2, 2, C5}}, kC, kC});
  // Middle part: climbs higher, ends on G7 to pull back to the theme.
  bars.push_back({{{0, 1.5, A5}, {1.5, 0.5, G5}, {2, 1, F5}, {3, 1, C5}}, kF, kF});
  bars.push_back({{{0, 1, D5}, {1, 1, G5}, {2, 1.5, B5}, {3.5, 0.5, A5}}, kG, kG});
  bars.push_back({{{0, 1.5, G5}, {1.5, 0.5, E5}, {2, 1, B4}, {3, 1, E5}}, kEm, kEm});
  bars.push_back({{{0, 1, C6}, {1, 0.5, B5}, {1.5, 0.5, A5}, {2, 2, E5}}, kAm, kAm});
  bars.push_back({{{0, 1, F5}, {1, 1, A5}, {2, 1, C6}, {3, 1, A5}}, kF, kF});
  bars.push_back({{{0, 1, B5}, {1, 1, G5}, {2, 1, D5}, {3, 1, G5}}, kG, kG});
  bars.push_back({{{0, 0.5, E5}, {0.5, 0.5, G5}, {1, 1, C6}, {2, 1, E6}, {3, 1, C6}}, kC, kC});
  bars.push_back({{{0, 1, B5}, {1, 1, G5}, {2, 1, F5}, {3, 1, D5}}, kG7, kG7});
  // Theme again, with a closing cadence.
  bars.insert(bars.end(), a.begin(), a.end());
  bars.push_back({{{0, 1, F5}, {1, 1, A5}, {2, 1, G5}, {3, 1, B4}}, kDm, kG});
  // Last bar: the chord rings and fades; the D5 pickup leads into the E5
  // that opens bar one, so the loop sounds like it carries on.
  Bar closing{{{0, 3, C5}, {0, 3, G4}, {3, 0.5, D5}}, kC, kC};
  closing.last = true;
  bars.push_back(closing);
  return bars;
}

// Schroeder-style room: a touch of space so the music box does not sound dry. `spread` lengthens
// every delay a little, so the two sides' rooms differ and the space opens out in stereo.
class Reverb {
 public:
  explicit Reverb(int spread = 0) {
    for (int d : {1116, 1188, 1277, 1356}) combs_.push_back({std::vector<double>(d + spread, 0.0)});
    for (int d : {556, 441, 341}) allpasses_.push_back({std::vector<double>(d + spread / 2, 0.0)});
  }
  double operator()(double x) {
    double wet = 0.0;
    for (Delay& c : combs_) {
      const double y = c.buf[c.idx];
      c.store = y * 0.7 + c.store * 0.3;  // damping: highs die first, like a real room
      c.buf[c.idx] = x + c.store * 0.80;
      c.idx = (c.idx + 1) % c.buf.size();
      wet += y;
    }
    for (Delay& a : allpasses_) {
      const double y = a.buf[a.idx];
      a.buf[a.idx] = wet + y * 0.5;
      a.idx = (a.idx + 1) % a.buf.size();
      wet = y - wet;
    }
    return wet;
  }

 private:
  struct Delay {
    std::vector<double> buf;
    std::size_t idx = 0;
    double store = 0.0;
  };
  std::vector<Delay> combs_;
  std::vector<Delay> allpasses_;
};

// Music-box decay: high tines are short and ring out faster than low ones.
double tineDecay(double hz) { return 1.4 * std::pow(440.0 / hz, 0.35); }

// Two channels, each voice placed between the speakers.
struct Stereo {
  Buffer l, r;
  explicit Stereo(std::size_t n) : l(n, 0.0), r(n, 0.0) {}
  // pan -1 is all left, +1 all right; constant power, so a voice keeps its loudness wherever it sits.
  void add(const Buffer& mono, double pan) {
    const double a = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const double gl = std::cos(a) * std::numbers::sqrt2, gr = std::sin(a) * std::numbers::sqrt2;
    for (std::size_t i = 0; i < std::min(mono.size(), l.size()); ++i) {
      l[i] += gl * mono[i];
      r[i] += gr * mono[i];
    }
  }
};

// Loudness of a stereo sound over its whole length: both channels' energy counts (BS.1770).
double loudnessWhole(const Stereo& s) {
  auto meanSquare = [](const Buffer& b) {
    const Buffer w = earWeighted(b);
    double sum = 0.0;
    for (double v : w) sum += v * v;
    return w.empty() ? 0.0 : sum / static_cast<double>(w.size());
  };
  return -0.691 + 10.0 * std::log10(std::max(meanSquare(s.l) + meanSquare(s.r), 1e-12));
}

// A soft shaker hit: noise above about 7 kHz, the air that a music box alone lacks.
void shake(Buffer& out, double t0, double amp, Rng& rng) {
  const std::size_t start = samplesFor(t0);
  const std::size_t end = std::min(out.size(), start + samplesFor(0.09));
  LowPass body(7000.0);
  for (std::size_t i = start; i < end; ++i) {
    const double t = static_cast<double>(i - start) / kRate;
    const double n = rng.signedUnit();
    const double env = smoothRamp(t / 0.004) * std::exp(-t / 0.022);
    out[i] += amp * env * (n - body(n));
  }
}

// Gentle music-box loop in C major, 100 BPM, 24 bars (57.6 s), in stereo: the tune a little left,
// a celesta doubling it an octave up on the right, the rolling accompaniment spread across, the
// bass in the middle and a soft shaker for air. It is played as an endless loop would sound:
// whatever rings past the last bar line (the last notes, the room) is laid over the first bars,
// so the file's end runs straight into its start with no fade, no gap and no click.
Buffer makeBgm() {
  constexpr double beat = 0.6;
  constexpr double barLen = 4.0 * beat;
  constexpr double ringOut = 4.0;  // longer than any note or the room takes to die away
  const std::vector<Bar> bars = tune();
  const std::size_t loopLength = samplesFor(barLen * static_cast<double>(bars.size()));
  const std::size_t n = loopLength + samplesFor(ringOut);
  Buffer melody(n), celesta(n), arpLeft(n), arpRight(n), bassLine(n), shakerLeft(n), shakerRight(n);
  Rng rng(0xB61);
  auto vel = [&rng](double base) { return base * (1.0 + 0.06 * rng.signedUnit()); };  // a human touch
  Rng noise(0x5A4E);

  for (std::size_t k = 0; k < bars.size(); ++k) {
    const Bar& bar = bars[k];
    const double t0 = barLen * static_cast<double>(k);

    for (const Note& note : bar.melody) {
      const double hz = midiHz(note.midi);
      const double accent = note.beat == 0.0 ? 1.08 : 1.0;
      const double at = t0 + note.beat * beat;
      strike(melody, at, hz, vel(0.55 * accent), kMusicBox, tineDecay(hz), 0.002, note.len * beat + 0.15,
             0.30);
      strike(celesta, at, 2.0 * hz, vel(0.14 * accent), kBell, 0.35, 0.002, note.len * beat + 0.1, 0.2);
    }

    // Accompaniment: rolling eighth-note arpeggio low in the box.
    auto arpTone = [](const Chord& c, int step) {
      const int root = 48 + c.root;  // C3..B3
      const std::array<int, 8> offsets{0, 7, 12, c.third + 12, c.seventh ? 22 : 19, c.third + 12, 12, 7};
      return root + offsets[static_cast<std::size_t>(step)];
    };
    if (bar.last) {
      for (int j = 0; j < 4; ++j) {  // a slow final roll
        const double hz = midiHz(arpTone(bar.first, j));
        strike(j % 2 ? arpRight : arpLeft, t0 + 0.25 * j * beat, hz, vel(0.30), kMusicBox, tineDecay(hz),
               0.002, 2.5 * beat, 0.30);
      }
    } else {
      for (int j = 0; j < 8; ++j) {
        const bool secondHalf = j >= 4;
        const Chord& c = secondHalf ? bar.second : bar.first;
        const bool split = bar.first.root != bar.second.root;
        const int step = split ? j % 4 : j;
        const double hz = midiHz(arpTone(c, step));
        const double level = j % 4 == 0 ? 0.34 : 0.28;
        strike(j % 2 ? arpRight : arpLeft, t0 + 0.5 * j * beat, hz, vel(level), kMusicBox, tineDecay(hz),
               0.002, beat, 0.18);
      }
    }

    // Soft bass: root on beat 1, fifth (or the second chord's root) on beat 3.
    constexpr std::array<Partial, 3> bass{{{1.0, 1.0, 1.0}, {2.0, 0.25, 0.6}, {3.0, 0.08, 0.4}}};
    auto bassRoot = [](const Chord& c) { return 41 + (c.root + 7) % 12; };  // F2..E3
    const ToneShape bassShape{.attack = 0.010, .release = 0.12, .decay = 1.2};
    if (bar.last) {
      tone(bassLine, t0, 3.0 * beat, midiHz(bassRoot(bar.first)), 0.45, bass, bassShape);
    } else {
      const int second = bar.first.root != bar.second.root ? bassRoot(bar.second) : bassRoot(bar.first) + 7;
      tone(bassLine, t0, 1.8 * beat, midiHz(bassRoot(bar.first)), 0.45, bass, bassShape);
      tone(bassLine, t0 + 2.0 * beat, 1.8 * beat, midiHz(second), 0.40, bass, bassShape);
    }

    // The shaker on the eighths, leaning on the off-beats, resting in the closing bar.
    if (!bar.last)
      for (int j = 0; j < 8; ++j)
        shake(j % 2 ? shakerRight : shakerLeft, t0 + 0.5 * j * beat, vel(j % 2 ? 0.42 : 0.26), noise);
  }

  Stereo dry(n);
  dry.add(melody, -0.2);
  dry.add(celesta, 0.45);
  dry.add(arpLeft, -0.5);
  dry.add(arpRight, 0.5);
  dry.add(bassLine, 0.0);
  dry.add(shakerLeft, -0.35);
  dry.add(shakerRight, 0.35);

  Stereo out(n);
  Reverb roomLeft(0), roomRight(23);
  for (std::size_t i = 0; i < n; ++i) {
    out.l[i] = dry.l[i] + 0.07 * roomLeft(dry.l[i]);
    out.r[i] = dry.r[i] + 0.07 * roomRight(dry.r[i]);
  }
  // The ring-out over the head: the loop as it sounds from its second pass on. (No DC filter or
  // fades here: both would put a step into the seam; the tones are all centred already.)
  for (Buffer* ch : {&out.l, &out.r}) {
    for (std::size_t i = loopLength; i < n; ++i) (*ch)[i - loopLength] += (*ch)[i];
    ch->resize(loopLength);
  }

  const double peak = std::max(peakOf(out.l), peakOf(out.r));
  const double gain = std::min(std::pow(10.0, (kMusicLufs - loudnessWhole(out)) / 20.0), kPeak / peak);
  Buffer interleaved(2 * loopLength);
  for (std::size_t i = 0; i < loopLength; ++i) {
    interleaved[2 * i] = gain * out.l[i];
    interleaved[2 * i + 1] = gain * out.r[i];
    out.l[i] *= gain;
    out.r[i] *= gain;
  }
  std::printf("%-14s %6.1f LUFS  peak %5.1f dBFS  stereo\n", "bgm1", loudnessWhole(out),
              20.0 * std::log10(peak * gain));
  return interleaved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <effects-dir> <bgm-wav-path>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path effectsDir = argv[1];
  const std::filesystem::path bgmPath = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(effectsDir, ec);

  struct Job {
    std::filesystem::path path;
    Buffer (*make)();
    int channels = 1;
  };
  const std::array<Job, 8> jobs{{
      {effectsDir / "ClickSE.wav", makeClick},
      {effectsDir / "jinSE.wav", makeJin},
      {effectsDir / "KyuSE.wav", makeKyu},
      {effectsDir / "buSE.wav", makeBu},
      {effectsDir / "tyaSE.wav", makeTya},
      {effectsDir / "seiSE.wav", makeSei},
      {effectsDir / "haSE.wav", makeHa},
      {bgmPath, makeBgm, 2},
  }};
  for (const Job& job : jobs) {
    if (!writeWav(job.path, job.make(), job.channels)) {
      std::fprintf(stderr, "sound_synth: cannot write %s\n", job.path.string().c_str());
      return 1;
    }
  }
  return 0;
}
