#pragma once
// Every key the save record knows, with its type and the values the game writes into it: what a
// transfer code may carry and what it must hold to be taken in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/save_record.hpp"

namespace lumi {

enum class KeyType { Boolean, Integer, Real };

struct KeyRule {
  KeyType type;
  double low, high;  // the allowed range of an integer or a real (both inclusive)
  // Written anew by every boot from the screen it runs on: it describes that device, so a
  // transfer code leaves it out and the receiving device keeps its own.
  bool deviceOnly = false;
};

// The rule of a key of the record, single or of a family (`k3l2`, `chlev10`); nothing for a key
// the record does not know.
std::optional<KeyRule> ruleOf(std::string_view key);

// Every key a transfer code may carry (the device's own left out), in key order.
std::vector<std::string> transferKeys();

// Whether a value fits its key's rule: the right type, within range.
bool fits(const KeyRule& rule, const SaveRecord::Value& value);

// A value as the key's readers see it (a real in an integer key cut toward zero, and so on).
SaveRecord::Value asDeclared(const KeyRule& rule, const SaveRecord& record, std::string_view key);

}  // namespace lumi
