/*
 * Holds the table of stored keys and decides from it which values a key may carry. ruleOf looks in
 * kSingles, then parses the numbered families; transferKeys generates the names of those same
 * families, so a change to a family has to be made in both. fits tests a value against a rule, and
 * asDeclared reads a value from the record in the rule's type, ready for that test.
 */
#include "app/record_keys.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace lumi {

namespace {

// A double holds each 32-bit integer exactly, so one pair of bounds serves both number types and
// comparing an int32 with them loses nothing.
constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr double kRealMax = std::numeric_limits<double>::max();

constexpr KeyRule flag() { return {KeyType::Boolean, 0, 1}; }
constexpr KeyRule count(double high = kIntMax) { return {KeyType::Integer, 0, high}; }
constexpr KeyRule stamp() { return {KeyType::Integer, kIntMin, kIntMax}; }

struct Single {
  std::string_view key;
  KeyRule rule;
};

// `kare` and `lev` read 0 while no lottery has run; stamps past 2038 are negative.
constexpr Single kSingles[] = {
    {"ft", flag()},
    {"kare", count(5)},
    {"lev", count(5)},
    {"expp", count()},
    {"exppp", count()},
    {"bsc", {KeyType::Real, 0, 1}},
    {"heart", count()},
    {"fura", count()},
    {"cp", count()},
    {"num", count(10)},
    {"count", count(10)},
    {"oldtime", stamp()},
    {"challenge", count(3)},
    {"coldt", stamp()},
    {"endcnt", count()},
    {"soundd", flag()},
    {"nocm", flag()},
    {"ct", {KeyType::Real, -kRealMax, kRealMax}},
    {"sh", {KeyType::Integer, kIntMin, kIntMax, true}},
    {"sw", {KeyType::Integer, kIntMin, kIntMax, true}},
    {"ssh", {KeyType::Real, -kRealMax, kRealMax, true}},
    {"ssw", {KeyType::Real, -kRealMax, kRealMax, true}},
    {"hhhh", {KeyType::Real, -kRealMax, kRealMax, true}},
    {"hhhhh", {KeyType::Real, -kRealMax, kRealMax, true}},
    {"pad", {KeyType::Real, -kRealMax, kRealMax, true}},
    {"ps", {KeyType::Real, -kRealMax, kRealMax, true}},
};

// A decimal number without leading zeros at the front of `s`, within [low, high]; consumed.
bool takeNumber(std::string_view& s, int low, int high) {
  // Reads at most three digits, so v stays under 1000 and cannot overflow. With low 1 and high 10,
  // "10" passes, "100" is too high, and "01" fails for its leading zero, which leaves one spelling
  // for each key. `s` is changed only on success.
  std::size_t n = 0;
  int v = 0;
  while (n < s.size() && n < 3 && s[n] >= '0' && s[n] <= '9') v = v * 10 + (s[n++] - '0');
  if (n == 0 || (n > 1 && s[0] == '0') || v < low || v > high) return false;
  s.remove_prefix(n);
  return true;
}

bool takeWord(std::string_view& s, std::string_view word) {
  if (!s.starts_with(word)) return false;
  s.remove_prefix(word.size());
  return true;
}

}  // namespace

std::optional<KeyRule> ruleOf(std::string_view key) {
  for (auto& s : kSingles)
    if (s.key == key) return s.rule;
  std::string_view rest = key;
  if (takeWord(rest, "chlev")) {
    if (takeNumber(rest, 2, 10) && rest.empty()) return flag();
    return std::nullopt;
  }
  if (takeWord(rest, "clev")) {
    if (takeNumber(rest, 1, 10) && rest.empty()) return count();
    return std::nullopt;
  }
  // k3l2 is eaten as k, 3, l, 2 and must then be empty; k3c stops at c. k6c and k3l2x match
  // nothing.
  if (takeWord(rest, "k") && takeNumber(rest, 1, 5)) {
    if (rest == "c") return flag();
    if (takeWord(rest, "l") && takeNumber(rest, 1, 5) && rest.empty()) return flag();
  }
  return std::nullopt;
}

std::vector<std::string> transferKeys() {
  // The map serves to sort the keys; the false values are fillers.
  SaveRecord::Map all;
  for (auto& s : kSingles)
    if (!s.rule.deviceOnly) all.emplace(s.key, false);
  for (int n = 1; n <= 10; ++n) {
    if (n >= 2) all.emplace("chlev" + std::to_string(n), false);
    all.emplace("clev" + std::to_string(n), false);
  }
  for (int b = 1; b <= 5; ++b) {
    all.emplace("k" + std::to_string(b) + "c", false);
    for (int m = 1; m <= 5; ++m) all.emplace("k" + std::to_string(b) + "l" + std::to_string(m), false);
  }
  std::vector<std::string> keys;
  for (auto& [k, v] : all) keys.push_back(k);
  return keys;
}

bool fits(const KeyRule& rule, const SaveRecord::Value& value) {
  switch (rule.type) {
    case KeyType::Boolean:
      return std::holds_alternative<bool>(value);
    case KeyType::Integer: {
      auto* i = std::get_if<std::int32_t>(&value);
      // A value of another type gives a null pointer and so false; nothing is converted here.
      return i && *i >= rule.low && *i <= rule.high;
    }
    case KeyType::Real: {
      auto* d = std::get_if<double>(&value);
      return d && std::isfinite(*d) && *d >= rule.low && *d <= rule.high;
    }
  }
  return false;
}

SaveRecord::Value asDeclared(const KeyRule& rule, const SaveRecord& record, std::string_view key) {
  // The getter follows the rule and not the stored type, so the result has the type that fits()
  // expects.
  switch (rule.type) {
    case KeyType::Boolean:
      return record.getBool(key);
    case KeyType::Integer:
      return record.getInt(key);
    case KeyType::Real:
      break;
  }
  return record.getReal(key);
}

}  // namespace lumi
