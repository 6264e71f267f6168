/*
 * Packs save values into LUMI text and unpacks such text, with a reason for each refusal. Encoding
 * runs bodyOf, deflated, a header with a CRC, then base32; readRecordCode undoes those steps in
 * reverse and hands the inflated bytes to parseBody, which holds them against the schema's rules.
 * Both directions share the preset dictionary, which must be byte for byte the same on the two
 * devices. The reader's checks depend on their order: later ones index bytes or use numbers that
 * earlier ones have proved.
 */
#include "app/record_code.hpp"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/record_schema.hpp"

namespace lumi {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kPrefix = "LUMI";
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kGroup = 5;
// A whole record is a few hundred bytes; anything that inflates beyond this is not one.
constexpr std::size_t kMaxBody = 8192;
constexpr std::size_t kHeader = 3, kCheck = 4;

// These numbers are written into codes, so renumbering them breaks the codes already issued.
enum Tag : std::uint8_t { False = 0, True = 1, Integer = 2, Real = 3 };

CodeProblem problem(std::string message, std::string detail) {
  return {std::move(message), std::move(detail)};
}

const char* const kNotOurs = "ルミナポ！の引き継ぎコードではありません";
const char* const kTypo = "コードが正しくありません。1文字ずつ確かめてください";
const char* const kCut = "コードが途中で切れています。最後まで貼り付けてください";
const char* const kExtra = "コードの後ろに余分な文字があります。1回分だけ貼り付けてください";
const char* const kBadContent = "コードの中身が、このゲームの記録として正しくありません";

// ---- bytes

std::uint32_t crcOf(const std::uint8_t* p, std::size_t n) {
  return std::uint32_t(crc32(crc32(0, nullptr, 0), p, uInt(n)));
}

// Writes seven bits a byte, lowest first, with the high bit set while more follow. 300 zig-zags to
// 600 and goes out as D8 04; -3 becomes 5, a single byte. Zero still takes one byte, since the
// loop tests at its end.
void putVarint(Bytes& out, std::int32_t v) {
  auto z = (std::uint32_t(v) << 1) ^ std::uint32_t(v >> 31);  // zig-zag: small magnitudes, few bytes
  do {
    std::uint8_t b = z & 0x7f;
    z >>= 7;
    out.push_back(z ? (b | 0x80) : b);
  } while (z);
}

// Writes the entries in the map's order, which parseBody requires to be strictly rising string
// order. The key length has one byte, so a key must be 1 to 255 bytes long.
Bytes bodyOf(const SaveRecord::Map& values) {
  Bytes out;
  for (auto& [key, value] : values) {
    out.push_back(std::uint8_t(key.size()));
    out.insert(out.end(), key.begin(), key.end());
    if (auto* b = std::get_if<bool>(&value)) {
      out.push_back(*b ? True : False);
    } else if (auto* i = std::get_if<std::int32_t>(&value)) {
      out.push_back(Integer);
      putVarint(out, *i);
    } else {
      out.push_back(Real);
      std::uint64_t bits = 0;
      double d = std::get<double>(value);
      std::memcpy(&bits, &d, sizeof bits);
      for (int k = 0; k < 8; ++k) out.push_back(std::uint8_t(bits >> (8 * k)));
    }
  }
  return out;
}

// Deflate's preset dictionary: the body of a record that holds every key, so that the key
// names cost a back-reference each. Part of the format: changing it needs a new version.
const Bytes& dictionary() {
  // Built once, on first use. The values are fillers: a flag gets true and any other key integer
  // 0, even a real one. Adding, renaming or dropping a transfer key in the schema changes these
  // bytes, and older codes may then no longer inflate to what was packed.
  static const Bytes d = [] {
    SaveRecord::Map all;
    for (auto& k : transferKeys())
      all.emplace(k, ruleOf(k)->type == KeyType::Boolean ? SaveRecord::Value{true} : SaveRecord::Value{0});
    return bodyOf(all);
  }();
  return d;
}

Bytes deflated(const Bytes& in) {
  z_stream s{};
  deflateInit2(&s, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);  // raw: the code has its own check
  deflateSetDictionary(&s, dictionary().data(), uInt(dictionary().size()));
  // deflateBound gives room for the worst case, so a single Z_FINISH call ends the stream;
  // total_out then trims the buffer.
  Bytes out(deflateBound(&s, uLong(in.size())));
  s.next_in = const_cast<Bytef*>(in.data());
  s.avail_in = uInt(in.size());
  s.next_out = out.data();
  s.avail_out = uInt(out.size());
  deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  return out;
}

// The whole deflated stream and nothing after it, or nothing.
std::optional<Bytes> inflated(const std::uint8_t* p, std::size_t n) {
  z_stream s{};
  if (inflateInit2(&s, -15) != Z_OK) return std::nullopt;
  inflateSetDictionary(&s, dictionary().data(), uInt(dictionary().size()));
  Bytes out(kMaxBody);
  s.next_in = const_cast<Bytef*>(p);
  s.avail_in = uInt(n);
  s.next_out = out.data();
  s.avail_out = uInt(out.size());
  int rc = inflate(&s, Z_FINISH);
  // A body over kMaxBody fills the buffer before the stream ends and so fails the first test;
  // bytes left behind a finished stream fail the second.
  bool whole = rc == Z_STREAM_END && s.avail_in == 0;
  out.resize(s.total_out);
  inflateEnd(&s);
  if (!whole) return std::nullopt;
  return out;
}

// ---- text

std::string base32(const Bytes& bytes) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (auto b : bytes) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      out += kAlphabet[(acc >> bits) & 31];
    }
  }
  // Left-over bits are padded with zeros on the right: the byte FF gives 31 (Z), then 111 becomes
  // 11100, which is 28 (W), so the text is ZW.
  if (bits > 0) out += kAlphabet[(acc << (5 - bits)) & 31];
  return out;
}

int digitOf(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : int(at);
}

// Bytes of base-32 digits (all known to be digits). `cleanEnd` tells whether the unused last
// bits are zero, as the encoder leaves them: otherwise a changed last character could slip by.
Bytes unbase32(std::string_view digits, bool& cleanEnd) {
  Bytes out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : digits) {
    acc = (acc << 5) | std::uint32_t(digitOf(c));
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(std::uint8_t(acc >> bits));
    }
    acc &= (1u << bits) - 1;
  }
  // ZW leaves two zero bits and passes; ZX gives the same byte FF but leaves 01 and fails. Five or
  // more bits left mean a digit too many: 000 makes one byte and leaves seven bits.
  cleanEnd = bits < 5 && acc == 0;
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// ---- reading the body

struct BodyReader {
  const Bytes& b;
  // Never passes b.size(), which keeps the subtraction in take() from wrapping.
  std::size_t at = 0;
  bool more() const { return at < b.size(); }
  bool take(std::size_t n) { return b.size() - at >= n; }
  // Fails when the bytes run out, when five bytes all ask for another, or when the value needs
  // more than 32 bits, which a fifth byte makes possible (5 x 7 = 35).
  std::optional<std::int32_t> varint() {
    std::uint64_t z = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (!take(1)) return std::nullopt;
      std::uint8_t v = b[at++];
      z |= std::uint64_t(v & 0x7f) << shift;
      if (!(v & 0x80)) {
        if (z > 0xffffffffu) return std::nullopt;
        auto u = std::uint32_t(z);
        // Undoes the zig-zag: the right-hand side is 0 for an even u and all ones for an odd one,
        // so 600 gives 300 and 5 gives 2 ^ FFFFFFFF = -3.
        return std::int32_t((u >> 1) ^ (~(u & 1) + 1));
      }
    }
    return std::nullopt;
  }
};

CodeRead badContent(std::string detail) { return {std::nullopt, problem(kBadContent, std::move(detail))}; }

CodeRead parseBody(const Bytes& body) {
  SaveRecord::Map values;
  BodyReader r{body};
  std::string previous;
  while (r.more()) {
    std::size_t len = body[r.at++];
    // The extra byte is the tag, so the switch below can read it without a test of its own.
    if (len == 0 || !r.take(len + 1)) return badContent("an entry is cut short");
    std::string key(body.begin() + long(r.at), body.begin() + long(r.at + len));
    r.at += len;
    // In key order, each once: one code for one record, and no key given twice.
    if (!values.empty() && key <= previous) return badContent("keys out of order or repeated: " + key);
    auto rule = ruleOf(key);
    if (!rule || rule->deviceOnly) return badContent("a key the record does not carry: " + key);
    SaveRecord::Value value;
    switch (body[r.at++]) {
      case False:
        value = false;
        break;
      case True:
        value = true;
        break;
      case Integer: {
        auto v = r.varint();
        if (!v) return badContent("a broken integer in " + key);
        value = *v;
        break;
      }
      case Real: {
        if (!r.take(8)) return badContent("a broken real in " + key);
        std::uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits |= std::uint64_t(body[r.at++]) << (8 * k);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        value = d;
        break;
      }
      default:
        return badContent("an unknown value type in " + key);
    }
    // Checked apart from fits(), which would also refuse a wrong type, but under the player's
    // message about a range.
    bool typed = rule->type == KeyType::Boolean   ? std::holds_alternative<bool>(value)
                 : rule->type == KeyType::Integer ? std::holds_alternative<std::int32_t>(value)
                                                  : std::holds_alternative<double>(value);
    if (!typed) return badContent("a value of the wrong type in " + key);
    if (!fits(*rule, value)) {
      return {std::nullopt, problem("記録の値が範囲外です（" + key + "）", "a value out of range: " + key)};
    }
    values.emplace(key, value);
    previous = key;
  }
  return {std::move(values), {}};
}

}  // namespace

// The length field has 16 bits, so the packed body must stay under 65536 bytes; a length of 300 is
// written as 01 2C.
std::string encodeRecordCode(const SaveRecord::Map& values, int version) {
  Bytes packed = deflated(bodyOf(values));
  Bytes bytes{std::uint8_t(version), std::uint8_t(packed.size() >> 8), std::uint8_t(packed.size())};
  bytes.insert(bytes.end(), packed.begin(), packed.end());
  std::uint32_t crc = crcOf(bytes.data(), bytes.size());
  for (int k = 3; k >= 0; --k) bytes.push_back(std::uint8_t(crc >> (8 * k)));
  std::string digits = base32(bytes);
  std::string text(kPrefix);
  for (std::size_t i = 0; i < digits.size(); i += kGroup) text += "-" + digits.substr(i, kGroup);
  return text;
}

CodeMade makeRecordCode(const SaveRecord& record) {
  SaveRecord::Map values;
  for (auto& [key, stored] : record.values()) {
    auto rule = ruleOf(key);
    if (!rule || rule->deviceOnly) continue;
    SaveRecord::Value v = asDeclared(*rule, record, key);
    // A real that is not a number is not stored on disk either.
    if (auto* d = std::get_if<double>(&v); d && !std::isfinite(*d)) continue;
    // Non-finite reals have to be skipped before this point: fits() refuses them too, and here a
    // refusal stops the whole code.
    if (!fits(*rule, v))
      return {"", problem("この記録には範囲外の値（" + key + "）があるため、コードを発行できません",
                          "a value out of range: " + key)};
    values.emplace(key, v);
  }
  return {encodeRecordCode(values), {}};
}

CodeRead readRecordCode(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (!isBlank(c)) compact += c;
  if (compact.empty()) return {std::nullopt, problem("コードを入力してください", "no code")};
  std::string up = upper(compact);
  if (!up.starts_with(kPrefix)) {
    bool ascii = true;
    for (unsigned char c : compact) ascii = ascii && c >= 0x21 && c < 0x7f;
    return {std::nullopt,
            problem(ascii ? kNotOurs : "コードに使えない文字が含まれています", "no LUMI prefix")};
  }
  // No encoded digit is L, U or I, so a second prefix cannot arise inside one code. It is looked
  // for before the digit check, which would report its U as a foreign character.
  if (up.find(kPrefix, kPrefix.size()) != std::string::npos)
    return {std::nullopt,
            problem("コードが2回貼り付けられています。1回分だけにしてください", "the code twice")};
  std::string digits;
  for (char c : up.substr(kPrefix.size()))
    if (c != '-') digits += c;
  // unbase32 would turn a -1 into all ones and spoil the bytes around it.
  for (char c : digits)
    if (digitOf(c) < 0)
      return {std::nullopt,
              problem("コードに使えない文字が含まれています", std::string("a foreign character: ") + c)};
  bool cleanEnd = false;
  const Bytes b = unbase32(digits, cleanEnd);
  // Guards the header reads and the subtraction of kCheck below.
  if (b.size() < kHeader + kCheck) return {std::nullopt, problem(kCut, "shorter than any code")};

  std::size_t bodyLength = (std::size_t(b[1]) << 8) | b[2];
  // A length field of 100 gives 107; when the checksum fails, 90 bytes then count as a cut code
  // and 120 as one with extra text.
  std::size_t expected = kHeader + bodyLength + kCheck;
  std::uint32_t crc = 0;
  for (std::size_t k = b.size() - kCheck; k < b.size(); ++k) crc = (crc << 8) | b[k];
  if (crc != crcOf(b.data(), b.size() - kCheck)) {
    // The checksum always ends the code, whatever its version; the length tells a cut or
    // doubled paste from a mistyped character.
    if (b[0] == kRecordCodeVersion && b.size() < expected) return {std::nullopt, problem(kCut, "cut short")};
    if (b[0] == kRecordCodeVersion && b.size() > expected) return {std::nullopt, problem(kExtra, "too long")};
    return {std::nullopt, problem(kTypo, "checksum mismatch")};
  }
  // The spare bits are outside the checksum, so a code whose bytes all match can still fail here.
  if (!cleanEnd) return {std::nullopt, problem(kTypo, "the last character does not end the bytes")};
  if (b[0] > kRecordCodeVersion)
    return {std::nullopt,
            problem("新しいバージョンのゲームで発行されたコードです。ゲームを更新してから入力してください",
                    "code version " + std::to_string(b[0]))};
  // With the current version at 1 only 0 gets this far, and the detail says so outright; a higher
  // kRecordCodeVersion needs another text.
  if (b[0] != kRecordCodeVersion) return {std::nullopt, problem(kNotOurs, "code version 0")};
  // Must precede inflated(): equality keeps bodyLength inside b.
  if (b.size() != expected) return badContent("the length does not match");
  auto body = inflated(b.data() + kHeader, bodyLength);
  if (!body) return badContent("the body does not inflate");
  return parseBody(*body);
}

}  // namespace lumi
