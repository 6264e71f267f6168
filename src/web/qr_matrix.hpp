#pragma once
// The QR code of a text, as a square of dark and light modules (libqrencode does the encoding).
#include <string>
#include <vector>

namespace lumi {

struct QrMatrix {
  int size = 0;            // modules per side; 0 when the text does not fit a QR code
  std::vector<bool> dark;  // row by row
  bool at(int x, int y) const { return dark[std::size_t(y * size + x)]; }
};

// Medium error correction: a phone camera still reads it off a screen with some glare.
QrMatrix qrOf(const std::string& text);

}  // namespace lumi
