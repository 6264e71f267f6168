#include "web/qr_matrix.hpp"

#include <qrencode.h>

namespace lumi {

QrMatrix qrOf(const std::string& text) {
  QrMatrix m;
  // Version 0: the smallest symbol that holds the text; the library picks the compact
  // alphanumeric mode for the code's characters by itself.
  QRcode* q = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!q) return m;
  m.size = q->width;
  m.dark.resize(std::size_t(q->width) * std::size_t(q->width));
  for (std::size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = q->data[i] & 1;
  QRcode_free(q);
  return m;
}

}  // namespace lumi
