#pragma once
// Copies of pictures into a 32-bit surface (ARGB8888 or XRGB8888) for the software renderer,
// with the same arithmetic as SDL's own blitters, so the picture comes out the same, only
// faster: a table of runs made once per picture says where its rows are see-through (skipped),
// fully covered (copied with memcpy) or in between (blended), and the blending loops are plain
// enough for the compiler to vectorise. SDL's blitters test every pixel's alpha one by one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumi {

// Rows of 32-bit pixels; pitch counts pixels from one row to the next.
struct PixelRows {
  std::uint32_t* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
};
struct SourceRows {
  const std::uint32_t* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
};

// A box of pixels, x0 and y0 inside, x1 and y1 past the end.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Where each row of a picture with an alpha channel is covered, left to right: runs to copy
// and runs to blend; what lies between them is see-through. A run to blend is widened to whole
// vectors of the blending loop over its see-through or fully covered neighbours, which blending
// leaves or copies exactly as skipping or copying would: an edge of a pixel or two then takes
// one pass of the vector loop instead of the slower pixel-by-pixel loop for what is left over.
class PixelRuns {
 public:
  struct Run {
    std::uint16_t x = 0, n = 0;
    // Every pixel fully covered; else partly covered pixels, with short stretches of fully
    // covered or see-through ones among them.
    bool solid = false;
  };
  PixelRuns() = default;
  // picture is at most 65535 pixels wide.
  explicit PixelRuns(SourceRows picture);

  int rows() const { return int(rowStart_.empty() ? 0 : rowStart_.size() - 1); }
  const Run* begin(int row) const { return runs_.data() + rowStart_[std::size_t(row)]; }
  const Run* end(int row) const { return runs_.data() + rowStart_[std::size_t(row) + 1]; }
  std::size_t bytes() const { return runs_.size() * sizeof(Run) + rowStart_.size() * sizeof(std::uint32_t); }

 private:
  // The blending loops' widest vector, in pixels.
  static constexpr int kVector = 8;
  // The runs of the row from runs_[first] on, in a row w pixels wide, with the blended ones
  // widened.
  void widenBlended(std::size_t first, int w);

  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowStart_;
};

// Every pixel of box (clipped to dst) set to value.
void fillPixels(PixelRows dst, PixelBox box, std::uint32_t value);

// The picture placed with its top left corner at (x, y), drawn only inside clip (and dst):
// - copyPixels: without blending, each pixel ORed with setBits (the alpha of a target that has
//   one, where the picture has none);
// - blendPixels: over dst by each pixel's own alpha, the picture's runs telling which to touch;
// - blendFadedPixels: the same with every alpha first scaled by fade (below 255);
// - blendPixelsEvenly: an opaque picture over dst by one alpha for all its pixels.
void copyPixels(PixelRows dst, int x, int y, SourceRows picture, PixelBox clip, std::uint32_t setBits);
void blendPixels(PixelRows dst, int x, int y, SourceRows picture, const PixelRuns& runs, PixelBox clip);
void blendFadedPixels(PixelRows dst, int x, int y, SourceRows picture, const PixelRuns& runs, PixelBox clip,
                      std::uint8_t fade);
void blendPixelsEvenly(PixelRows dst, int x, int y, SourceRows picture, PixelBox clip, std::uint8_t alpha);

}  // namespace lumi
