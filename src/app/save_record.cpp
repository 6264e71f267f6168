/*
 * Keeps a flat key-value map in memory and its JSON form in step with the given storage. Loading
 * fills the map and remembers the bytes read; setters touch memory alone and mark the record
 * dirty; a flush serialises the map and writes when the bytes differ from those last read or
 * written. An unreadable record blocks writing until another load, while a damaged one blocks it
 * until its file has been moved aside. The free functions do the 32-bit arithmetic for stamps and
 * counts without signed overflow.
 */
#include "app/save_record.hpp"

#include <cmath>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/platform.hpp"

namespace lumi {

std::int32_t toInt32(double v) {
  if (!std::isfinite(v)) return 0;
  double t = std::trunc(v);
  double m = std::fmod(t, 4294967296.0);  // exact for doubles
  // Casting a negative double to an unsigned type is undefined, so negatives are shifted up first:
  // -1.5 is cut to -1, becomes 4294967295 here and comes back from the last cast as -1.
  if (m < 0) m += 4294967296.0;
  auto u = static_cast<std::uint32_t>(m);
  return static_cast<std::int32_t>(u);
}

std::optional<SaveRecord::Value> SaveRecord::raw(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool SaveRecord::getBool(std::string_view key) const {
  auto v = raw(key);
  if (!v) return false;
  if (auto* b = std::get_if<bool>(&*v)) return *b;
  if (auto* i = std::get_if<std::int32_t>(&*v)) return *i != 0;
  double d = std::get<double>(*v);
  // NaN compares unequal to 0, so without the second test it would read as true.
  return d != 0 && !std::isnan(d);
}

std::int32_t SaveRecord::getInt(std::string_view key) const {
  auto v = raw(key);
  if (!v) return 0;
  if (auto* b = std::get_if<bool>(&*v)) return *b ? 1 : 0;
  if (auto* i = std::get_if<std::int32_t>(&*v)) return *i;
  return toInt32(std::get<double>(*v));
}

double SaveRecord::getReal(std::string_view key) const {
  auto v = raw(key);
  if (!v) return std::numeric_limits<double>::quiet_NaN();
  if (auto* b = std::get_if<bool>(&*v)) return *b ? 1.0 : 0.0;
  if (auto* i = std::get_if<std::int32_t>(&*v)) return *i;
  return std::get<double>(*v);
}

void SaveRecord::set(std::string_view key, Value v) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), v);
    dirty_ = true;
  } else if (!(it->second == v)) {
    // The love bar stores the same fill every frame: only a real change costs a flush.
    it->second = v;
    // NaN is unequal to itself, so storing it again lands here each time; the byte comparison in
    // flush() then saves the write.
    dirty_ = true;
  }
}

// Tries the real serialiser on the key: dump() throws on text that is not valid UTF-8, and that
// exception becomes the answer false.
bool SaveRecord::storableKey(std::string_view key) {
  try {
    (void)nlohmann::json(std::string(key)).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

void SaveRecord::replaceAll(Map values) {
  // An equal map leaves the dirty flag as it was, so changes still waiting for a flush are not
  // forgotten.
  if (values == values_) return;
  values_ = std::move(values);
  dirty_ = true;
}

std::string SaveRecord::toJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) {
    if (auto* b = std::get_if<bool>(&v))
      j[k] = *b;
    else if (auto* i = std::get_if<std::int32_t>(&v))
      j[k] = *i;
    else if (double d = std::get<double>(v); std::isfinite(d))
      j[k] = d;
    // JSON has no NaN or infinity; such a real is not stored and reads as unset next launch.
  }
  // Throws if a key is not UTF-8, so keys from outside have to pass storableKey() before they
  // enter the map.
  return j.dump();
}

std::optional<SaveRecord::Map> SaveRecord::parse(std::string_view text, std::string& error,
                                                 std::string& warnings) {
  // The last argument turns exceptions off; bad text yields a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Map m;
  for (auto& [k, v] : j.items()) {
    if (v.is_boolean()) {
      m.emplace(k, Value{v.get<bool>()});
    } else if (v.is_number_integer() || v.is_number_unsigned()) {
      // Out of the 32-bit range it stays a real; readers then wrap it.
      double d = v.is_number_unsigned() ? double(v.get<std::uint64_t>()) : double(v.get<std::int64_t>());
      // 3000000000 fails this test and is kept as a real; getInt() later wraps it to -1294967296.
      if (d >= std::numeric_limits<std::int32_t>::min() && d <= std::numeric_limits<std::int32_t>::max())
        m.emplace(k, Value{static_cast<std::int32_t>(d)});
      else
        m.emplace(k, Value{d});
    } else if (v.is_number_float()) {
      m.emplace(k, Value{v.get<double>()});
    } else if (!v.is_null()) {
      // A null is dropped without a warning and its key reads as unset.
      warnings += (warnings.empty() ? "" : ", ") + k;
    }
  }
  return m;
}

void SaveRecord::load() {
  std::string bytes;
  values_.clear();
  durable_.clear();
  dirty_ = false;
  damagedInPlace_ = false;
  unreadable_.clear();
  switch (storage_.read(bytes)) {
    case Storage::Read::Missing:
      return;
    case Storage::Read::Failed:
      // After a failed read the buffer is taken as the reason for the failure, not as content.
      unreadable_ = "cannot read the save record " + storage_.describe() + " (" +
                    (bytes.empty() ? "no access" : bytes) + ")";
      std::cerr << "save: " << unreadable_ << "; nothing will be written over it\n";
      return;
    case Storage::Read::Ok:
      break;
  }
  std::string error, warnings;
  auto parsed = parse(bytes, error, warnings);
  if (!parsed) {
    std::cerr << "save: " << storage_.describe() << " is damaged (" << error
              << "); starting on an empty record\n";
    // Set before the move is tried: if the move fails the flag stays, and a flush with changes to
    // write tries again.
    damagedInPlace_ = true;
    moveAsideDamaged();
    return;
  }
  if (!warnings.empty()) std::cerr << "save: ignoring keys of an unknown type: " << warnings << "\n";
  values_ = std::move(*parsed);
  // Holds the text exactly as stored, so a file in another layout than toJson() gives counts as
  // different once a value changes.
  durable_ = std::move(bytes);
}

bool SaveRecord::moveAsideDamaged() {
  if (!damagedInPlace_) return true;
  std::string aside = storage_.keepAside();
  if (aside.empty()) {
    // The flag limits the message to once per run of failures, and through unsaved() it also tells
    // the player.
    if (!failing_)
      std::cerr << "save: cannot move " << storage_.describe()
                << " aside; it is left as it is, and the record "
                << "stays in memory until it can be moved\n";
    failing_ = true;
    return false;
  }
  std::cerr << "save: the damaged file is kept as " << aside << "\n";
  damagedInPlace_ = false;
  return true;
}

bool SaveRecord::flush() {
  if (!unreadable_.empty()) return false;
  if (!dirty_) return true;
  std::string bytes = toJson();
  // A value changed from 1 to 2 and back to 1 is dirty but gives the same bytes, so the disk is
  // left alone.
  if (bytes == durable_) {
    dirty_ = false;
    return true;
  }
  // A damaged file is never written over; until it can be moved aside, the record stays in
  // memory only.
  if (!moveAsideDamaged()) return false;
  if (!storage_.replace(bytes)) {
    if (!failing_)
      std::cerr << "save: cannot write " << storage_.describe()
                << "; progress is kept in memory and written at the next chance\n";
    failing_ = true;
    return false;
  }
  if (failing_) std::cerr << "save: " << storage_.describe() << " written again\n";
  failing_ = false;
  // Reached only after a successful write; on the failure paths above the record stays dirty,
  // which is what makes the next flush try again.
  dirty_ = false;
  ++diskWrites_;
  durable_ = std::move(bytes);
  return true;
}

std::int32_t stampOf(std::int64_t wallMs) {
  // Modular: past January 2038 the stamp wraps to negative numbers, as the stored key does.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(wallMs / 1000));
}

std::int64_t secondsBetween(std::int32_t then, std::int32_t now) {
  // Unsigned subtraction wraps without overflow: from 2147483647 to -2147483648, one second later,
  // gives 1.
  auto d = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(then));
  // Near the epoch a stamp is "long ago" (an unset coldt, or minutes counted on from it);
  // past 2038 the wrapped difference would take it for the future.
  constexpr std::int32_t kNearEpoch = 1 << 20;
  // With `then` 0 and `now` -2147483648 the wrapped difference is negative; reading `now` as
  // unsigned gives 2147483648 seconds.
  if (d < 0 && then >= 0 && then < kNearEpoch) return std::int64_t(static_cast<std::uint32_t>(now)) - then;
  return d;
}

std::int32_t addCapped(std::int32_t count, std::int64_t more) {
  // Summed in 64 bits so that the limits can be tested: 2147483647 plus 5 comes out as 2147483647.
  std::int64_t sum = std::int64_t(count) + more;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace lumi
