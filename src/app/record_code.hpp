#pragma once
// The transfer code (引き継ぎコード): the whole save record as text that a player copies or
// scans onto another device. There is no server, so the code carries the record itself:
//
//   bytes  = version (1) | length of the deflated body (2, big-endian) | raw deflate body |
//            CRC-32 of everything before it (4, big-endian)
//   body   = entries in key order: key length (1) | key | tag (0 false, 1 true, 2 integer as a
//            zig-zag varint, 3 real as 8 little-endian bytes of IEEE 754) | value
//   text   = "LUMI-" then the bytes in Crockford's base 32 (digits and capitals without I, L,
//            O and U; URL-safe and the QR code's compact alphanumeric mode) in groups of five,
//            joined by "-"
//
// The code names no device: the screen metrics that every boot writes stay out of it. Reading
// checks everything (alphabet, length, checksum, version, every key, type and range) before it
// hands anything back, and says what is wrong in words a player understands.
#include <optional>
#include <string>
#include <string_view>

#include "app/save_record.hpp"

namespace lumi {

inline constexpr int kRecordCodeVersion = 1;

struct CodeProblem {
  std::string message;  // for the player, in Japanese
  std::string detail;   // for standard error and tests: which check failed
};

struct CodeMade {
  std::string code;  // empty when `problem` says why not
  CodeProblem problem;
};

struct CodeRead {
  std::optional<SaveRecord::Map> values;  // empty when `problem` says why not
  CodeProblem problem;
};

// The code of the record's progress (its device's own keys and keys it does not know left out).
CodeMade makeRecordCode(const SaveRecord& record);
// The code of these values, which must all fit their keys (makeRecordCode checks that).
std::string encodeRecordCode(const SaveRecord::Map& values, int version = kRecordCodeVersion);
// What a typed or pasted code holds. Blanks and line breaks anywhere and small letters are
// forgiven; so are O for 0 and I or L for 1, as base 32 allows.
CodeRead readRecordCode(std::string_view text);

}  // namespace lumi
