/*
 * Answers from the schema's typed keys which keys exist, what each may hold and which may travel
 * to another device. forEachSingle walks three pointer tables of single keys for both ruleOf and
 * transferKeys, while the numbered families are named by the functions in keys and recognized by
 * parsing in ruleOf. The limits of a family therefore stand in two places, ruleOf and the loops of
 * transferKeys, and must agree.
 */
#include "app/record_schema.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace lumi {

namespace {

// Every single key, in the schema's order.
const RecordKey<bool>* const kFlags[] = {&keys::lotteryDone, &keys::soundOff, &keys::adsOff};
// A single key declared in the schema but not listed in one of these tables has no rule, so the
// transfer code would leave it out when making a code and refuse it when reading one.
const IntKey* const kIntegers[] = {&keys::boyfriend,         &keys::stage,          &keys::love,
                                   &keys::loveCarried,       &keys::hearts,         &keys::dumps,
                                   &keys::fruitsSincePrompt, &keys::fruitsOnField,  &keys::fruitSeconds,
                                   &keys::lastPause,         &keys::stamina,        &keys::staminaMinuteStart,
                                   &keys::endings,           &keys::screenHeightPx, &keys::screenWidthPx};
const RealKey* const kReals[] = {&keys::barFill,     &keys::booted,           &keys::stageHeight,
                                 &keys::stageWidth,  &keys::marginAboveStage, &keys::screenBottom,
                                 &keys::aspectRatio, &keys::sideMarginPx};

template <class F>
void forEachSingle(F&& visit) {
  // Three loops because the key types differ; the visitor gets just name and rule, whose types are
  // alike in all three.
  for (auto* k : kFlags) visit(k->name, k->rule);
  for (auto* k : kIntegers) visit(k->name, k->rule);
  for (auto* k : kReals) visit(k->name, k->rule);
}

// A decimal number without leading zeros at the front of `s`, within [low, high]; consumed.
bool takeNumber(std::string_view& s, int low, int high) {
  std::size_t n = 0;
  int v = 0;
  while (n < s.size() && n < 3 && s[n] >= '0' && s[n] <= '9') v = v * 10 + (s[n++] - '0');
  // The leading-zero test spares a lone 0, which is then judged by low; a refusal leaves `s`
  // untouched.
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

namespace keys {

// These functions build a name without checking the number: boyfriendDone(3) gives k3c, but
// boyfriendDone(6) gives k6c, which ruleOf does not know.
BoolKey boyfriendDone(int boyfriendNo) { return {"k" + std::to_string(boyfriendNo) + "c", range::flag}; }
BoolKey pictureUnlocked(int boyfriendNo, int picture) {
  return {"k" + std::to_string(boyfriendNo) + "l" + std::to_string(picture), range::flag};
}
BoolKey levelBought(int level) { return {"chlev" + std::to_string(level), range::flag}; }
IntKey dumpsAtLevel(int level) { return {"clev" + std::to_string(level), range::count()}; }

}  // namespace keys

std::optional<KeyRule> ruleOf(std::string_view key) {
  std::optional<KeyRule> single;
  forEachSingle([&](std::string_view name, const KeyRule& rule) {
    // The walk does not stop at a match, but the names are distinct, so at most one rule is set.
    if (name == key) single = rule;
  });
  if (single) return single;
  std::string_view rest = key;
  if (takeWord(rest, "chlev")) {
    if (takeNumber(rest, 2, 10) && rest.empty()) return keys::range::flag;
    return std::nullopt;
  }
  if (takeWord(rest, "clev")) {
    if (takeNumber(rest, 1, 10) && rest.empty()) return keys::range::count();
    return std::nullopt;
  }
  if (takeWord(rest, "k") && takeNumber(rest, 1, 5)) {
    if (rest == "c") return keys::range::flag;
    if (takeWord(rest, "l") && takeNumber(rest, 1, 5) && rest.empty()) return keys::range::flag;
  }
  return std::nullopt;
}

std::vector<std::string> transferKeys() {
  SaveRecord::Map all;
  forEachSingle([&](std::string_view name, const KeyRule& rule) {
    if (!rule.deviceOnly) all.emplace(name, false);
  });
  // chlev starts at 2 here as it does in ruleOf; the families add 9 + 10 + 5 + 25 = 49 keys. Each
  // key listed must have a rule, since the transfer code's dictionary dereferences what ruleOf
  // returns for it.
  for (int n = 1; n <= 10; ++n) {
    if (n >= 2) all.emplace(keys::levelBought(n).name, false);
    all.emplace(keys::dumpsAtLevel(n).name, false);
  }
  for (int b = 1; b <= 5; ++b) {
    all.emplace(keys::boyfriendDone(b).name, false);
    for (int m = 1; m <= 5; ++m) all.emplace(keys::pictureUnlocked(b, m).name, false);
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
      return i && *i >= rule.low && *i <= rule.high;
    }
    case KeyType::Real: {
      auto* d = std::get_if<double>(&value);
      // NaN and both infinities are refused, even for a key whose range is every finite real.
      return d && std::isfinite(*d) && *d >= rule.low && *d <= rule.high;
    }
  }
  return false;
}

SaveRecord::Value asDeclared(const KeyRule& rule, const SaveRecord& record, std::string_view key) {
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
