// Feeds arbitrary bodies to the transfer code reader, wrapped in a whole envelope (right
// length, deflated, a matching checksum) so that every input reaches the body's parser: it must
// not crash, hang or read out of bounds; what it accepts fits every key's rule and makes the
// same code again. The first byte picks the version, so newer codes are refused too.
#include <cstddef>
#include <cstdint>

// The reader's own helpers (deflate, base 32, the checksum) build the envelope.
#include "../../src/app/record_code.cpp"
#include "app/record_schema.hpp"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using namespace lumi;
  Bytes body(data + 1, data + size);
  Bytes packed = deflated(body);
  if (packed.size() > 0xffff) return 0;
  int version = data[0] % 3;  // 0 (not ours), 1, 2 (newer)
  Bytes bytes{std::uint8_t(version), std::uint8_t(packed.size() >> 8), std::uint8_t(packed.size())};
  bytes.insert(bytes.end(), packed.begin(), packed.end());
  std::uint32_t crc = crcOf(bytes.data(), bytes.size());
  for (int k = 3; k >= 0; --k) bytes.push_back(std::uint8_t(crc >> (8 * k)));
  std::string code = "LUMI-" + base32(bytes);

  CodeRead read = readRecordCode(code);
  check(read.values.has_value() != !read.problem.message.empty());
  if (!read.values) return 0;
  check(version == kRecordCodeVersion);
  for (auto& [key, value] : *read.values) {
    auto rule = ruleOf(key);
    check(rule && !rule->deviceOnly && fits(*rule, value));
  }
  CodeRead again = readRecordCode(encodeRecordCode(*read.values));
  check(again.values && *again.values == *read.values);
  return 0;
}
