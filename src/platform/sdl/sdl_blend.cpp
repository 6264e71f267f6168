#include "platform/sdl/sdl_blend.hpp"

#include <algorithm>
#include <cstring>

// The blending loops in the widest vectors the processor has, chosen when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define LUMI_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LUMI_VECTOR_CLONES
#endif

namespace lumi {
namespace {

// Runs are cut where a see-through gap or a fully covered stretch is long enough to pay for a
// run of its own: a gap skipped, a stretch copied by memcpy. Anything shorter is blended with
// its neighbours, which costs less than a new run.
constexpr int kSkippedGap = 8;
constexpr int kCopiedStretch = 16;

enum class Cover { None, Part, Full };
Cover coverOf(std::uint32_t pixel) {
  std::uint32_t a = pixel >> 24;
  return a == 0 ? Cover::None : a == 255 ? Cover::Full : Cover::Part;
}

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xff; }

// Where the picture at (x, y) meets both clip and dst; empty when x0 >= x1 or y0 >= y1.
PixelBox visible(PixelRows dst, int x, int y, const SourceRows& picture, PixelBox clip) {
  return {std::max({x, clip.x0, 0}), std::max({y, clip.y0, 0}), std::min({x + picture.w, clip.x1, dst.w}),
          std::min({y + picture.h, clip.y1, dst.h})};
}

std::uint32_t* rowOf(PixelRows dst, int y) { return dst.pixels + std::ptrdiff_t(y) * dst.pitch; }
const std::uint32_t* rowOf(const SourceRows& src, int y) {
  return src.pixels + std::ptrdiff_t(y) * src.pitch;
}

// SDL's blend by each pixel's alpha (its MMX loop): a fully covered pixel copied, a
// see-through one left, and the rest, every channel, alpha too, as
// (source * a >> 8) + (target * (255 - a) >> 8), the source's alpha channel counting as 255.
// Two channels at a time, 16 bits apart: no product reaches the next one. Written without
// branches, so that the compiler does several pixels at once.
LUMI_VECTOR_CLONES void blendSpan(std::uint32_t* __restrict to, const std::uint32_t* __restrict from, int n) {
  constexpr std::uint32_t kPair = 0xff00ff;
  for (int i = 0; i < n; ++i) {
    std::uint32_t s = from[i], d = to[i];
    std::uint32_t a = s >> 24, rest = 255 - a;
    std::uint32_t redBlue = ((s & kPair) * a >> 8 & kPair) + ((d & kPair) * rest >> 8 & kPair);
    std::uint32_t alphaGreen =
        ((((s >> 8) & 0xff) | 0xff0000) * a >> 8 & kPair) + ((d >> 8 & kPair) * rest >> 8 & kPair);
    std::uint32_t blended = redBlue | alphaGreen << 8;
    to[i] = a == 255 ? s : a == 0 ? d : blended;
  }
}

// SDL's blend of a faded picture (its generated loop): the alpha scaled by the fade, the
// source premultiplied by it, then source + target * (255 - a) / 255, each division cut down.
LUMI_VECTOR_CLONES void blendFadedSpan(std::uint32_t* __restrict to, const std::uint32_t* __restrict from,
                                       int n, std::uint32_t fade) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t s = from[i], d = to[i];
    std::uint32_t a = (s >> 24) * fade / 255, rest = 255 - a;
    std::uint32_t b = channel(s, 0) * a / 255 + rest * channel(d, 0) / 255;
    std::uint32_t g = channel(s, 8) * a / 255 + rest * channel(d, 8) / 255;
    std::uint32_t r = channel(s, 16) * a / 255 + rest * channel(d, 16) / 255;
    std::uint32_t al = a + rest * channel(d, 24) / 255;
    to[i] = b | g << 8 | r << 16 | al << 24;
  }
}

// SDL's blend by one alpha for the whole picture: target + ((source - target) * a >> 8) in
// each colour channel, and the result opaque.
LUMI_VECTOR_CLONES void blendEvenSpan(std::uint32_t* __restrict to, const std::uint32_t* __restrict from,
                                      int n, int a) {
  auto mix = [a](int s, int d) { return std::uint32_t((d + (((s - d) * a) >> 8)) & 0xff); };
  for (int i = 0; i < n; ++i) {
    std::uint32_t s = from[i], d = to[i];
    to[i] = mix(int(channel(s, 0)), int(channel(d, 0))) | mix(int(channel(s, 8)), int(channel(d, 8))) << 8 |
            mix(int(channel(s, 16)), int(channel(d, 16))) << 16 | 0xff000000u;
  }
}

// Each run of the picture's row y that falls in [x0, x1) of its own columns.
template <class Span>
void eachRun(const PixelRuns& runs, int y, int x0, int x1, Span span) {
  for (const PixelRuns::Run* r = runs.begin(y); r != runs.end(y); ++r) {
    int from = std::max(int(r->x), x0), to = std::min(int(r->x) + int(r->n), x1);
    if (from < to) span(from, to - from, r->solid);
  }
}

}  // namespace

PixelRuns::PixelRuns(SourceRows picture) {
  rowStart_.reserve(std::size_t(picture.h) + 1);
  for (int y = 0; y < picture.h; ++y) {
    rowStart_.push_back(std::uint32_t(runs_.size()));
    const std::uint32_t* row = rowOf(picture, y);
    int mixedFrom = -1;  // where the blended run being gathered starts
    auto endMixed = [&](int at) {
      if (mixedFrom >= 0) runs_.push_back({std::uint16_t(mixedFrom), std::uint16_t(at - mixedFrom), false});
      mixedFrom = -1;
    };
    for (int x = 0; x < picture.w;) {
      Cover cover = coverOf(row[x]);
      int start = x;
      while (x < picture.w && coverOf(row[x]) == cover) ++x;
      int n = x - start;
      if (cover == Cover::None && (n >= kSkippedGap || start == 0 || x == picture.w)) {
        endMixed(start);
      } else if (cover == Cover::Full && n >= kCopiedStretch) {
        endMixed(start);
        runs_.push_back({std::uint16_t(start), std::uint16_t(n), true});
      } else if (mixedFrom < 0) {
        mixedFrom = start;
      }
    }
    endMixed(picture.w);
    widenBlended(rowStart_.back(), picture.w);
  }
  rowStart_.push_back(std::uint32_t(runs_.size()));
}

void PixelRuns::widenBlended(std::size_t first, int w) {
  std::vector<Run> row(runs_.begin() + std::ptrdiff_t(first), runs_.end());
  runs_.resize(first);
  auto end = [](const Run& r) { return int(r.x) + int(r.n); };
  for (const Run& r : row) {
    if (r.solid) {
      // What a widened blended run before it took is not copied again.
      int from = runs_.size() > first ? std::max(int(r.x), end(runs_.back())) : int(r.x);
      if (end(r) > from) runs_.push_back({std::uint16_t(from), std::uint16_t(end(r) - from), true});
      continue;
    }
    // Rightwards first, leftwards where the row ends.
    int n = (int(r.n) + kVector - 1) / kVector * kVector;
    int to = std::min(int(r.x) + n, w), from = std::max(to - n, 0);
    // Over the runs before it that it reaches: a copied one is cut short, a blended one (even
    // one it only touches) joined.
    while (runs_.size() > first && end(runs_.back()) + (runs_.back().solid ? 0 : 1) > from) {
      Run& last = runs_.back();
      if (last.solid && last.x < from) {
        last.n = std::uint16_t(from - last.x);
        break;
      }
      if (!last.solid) from = std::min(from, int(last.x)), to = std::max(to, end(last));
      runs_.pop_back();
    }
    runs_.push_back({std::uint16_t(from), std::uint16_t(to - from), false});
  }
}

void fillPixels(PixelRows dst, PixelBox box, std::uint32_t value) {
  box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, dst.w), std::min(box.y1, dst.h)};
  if (box.x0 >= box.x1) return;
  for (int y = box.y0; y < box.y1; ++y) std::fill(rowOf(dst, y) + box.x0, rowOf(dst, y) + box.x1, value);
}

void copyPixels(PixelRows dst, int x, int y, SourceRows picture, PixelBox clip, std::uint32_t setBits) {
  PixelBox v = visible(dst, x, y, picture, clip);
  if (v.x0 >= v.x1) return;
  int n = v.x1 - v.x0;
  for (int row = v.y0; row < v.y1; ++row) {
    std::uint32_t* to = rowOf(dst, row) + v.x0;
    const std::uint32_t* from = rowOf(picture, row - y) + (v.x0 - x);
    if (setBits == 0) {
      std::memcpy(to, from, std::size_t(n) * 4);
    } else {
      for (int i = 0; i < n; ++i) to[i] = from[i] | setBits;
    }
  }
}

void blendPixels(PixelRows dst, int x, int y, SourceRows picture, const PixelRuns& runs, PixelBox clip) {
  PixelBox v = visible(dst, x, y, picture, clip);
  if (v.x0 >= v.x1 || runs.rows() != picture.h) return;
  // Most pictures lie wholly inside the box drawn: their runs need no cutting.
  int x0 = v.x0 - x, x1 = v.x1 - x;
  bool whole = x0 == 0 && x1 == picture.w;
  for (int row = v.y0; row < v.y1; ++row) {
    std::uint32_t* to = rowOf(dst, row) + x;
    const std::uint32_t* from = rowOf(picture, row - y);
    for (const PixelRuns::Run *r = runs.begin(row - y), *end = runs.end(row - y); r != end; ++r) {
      int at = r->x, n = r->n;
      if (!whole) {
        int past = std::min(at + n, x1);
        at = std::max(at, x0);
        n = past - at;
        if (n <= 0) continue;
      }
      if (r->solid)
        std::memcpy(to + at, from + at, std::size_t(n) * 4);
      else
        blendSpan(to + at, from + at, n);
    }
  }
}

void blendFadedPixels(PixelRows dst, int x, int y, SourceRows picture, const PixelRuns& runs, PixelBox clip,
                      std::uint8_t fade) {
  PixelBox v = visible(dst, x, y, picture, clip);
  if (v.x0 >= v.x1 || runs.rows() != picture.h) return;
  for (int row = v.y0; row < v.y1; ++row) {
    std::uint32_t* to = rowOf(dst, row) + x;
    const std::uint32_t* from = rowOf(picture, row - y);
    eachRun(runs, row - y, v.x0 - x, v.x1 - x,
            [&](int at, int n, bool) { blendFadedSpan(to + at, from + at, n, fade); });
  }
}

void blendPixelsEvenly(PixelRows dst, int x, int y, SourceRows picture, PixelBox clip, std::uint8_t alpha) {
  PixelBox v = visible(dst, x, y, picture, clip);
  if (v.x0 >= v.x1) return;
  for (int row = v.y0; row < v.y1; ++row)
    blendEvenSpan(rowOf(dst, row) + v.x0, rowOf(picture, row - y) + (v.x0 - x), v.x1 - v.x0, alpha);
}

}  // namespace lumi
