#pragma once
// Links leave the game as raw UTF-8 (share texts carry Japanese); the system's URL opener wants
// plain ASCII, so the desktop backend escapes them on the way out.
#include <string>
#include <string_view>

namespace lumi {

// Every byte outside printable ASCII (controls, space, DEL, and each byte of a multi-byte
// UTF-8 character) becomes %XX. Everything else, an existing %XX included, stays as it is.
std::string escapeUrlForOpening(std::string_view url);

}  // namespace lumi
