/*
 * Percent-escapes a link byte by byte: a space becomes %20, the UTF-8 bytes E3 81 82 become
 * %E3%81%82.
 */
#include "platform/sdl/sdl_url.hpp"

namespace lumi {

std::string escapeUrlForOpening(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (char ch : url) {
    // Unsigned, as a negative char would index outside kHex.
    auto b = static_cast<unsigned char>(ch);
    if (b > 0x20 && b < 0x7f) {
      out += ch;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

}  // namespace lumi
