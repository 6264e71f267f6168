#pragma once
// The game's one persistent record: a flat map from key to a boolean, a 32-bit integer or a
// 64-bit real. Every screen shares this one object, so a write is seen by every reader at once;
// flush() makes the current contents durable.
//
// Readers coerce: an unset key reads false, 0 or NaN by the reader's type; a real read as an
// integer is cut toward zero and wrapped to 32 bits.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lumi {

class Storage;

class SaveRecord {
 public:
  using Value = std::variant<bool, std::int32_t, double>;
  using Map = std::map<std::string, Value, std::less<>>;

  explicit SaveRecord(Storage& storage) : storage_(storage) {}

  // Reads the stored record. Content that was read and is no record is kept aside under a new
  // name and the game starts on an empty record; the reason goes to standard error. A record
  // that cannot be read at all (no access, no file in its place) may hold the player's
  // progress: the record stays empty, never writes, and unreadable() says why.
  void load();
  const std::string& unreadable() const { return unreadable_; }

  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  std::optional<Value> raw(std::string_view key) const;
  bool getBool(std::string_view key) const;
  std::int32_t getInt(std::string_view key) const;
  double getReal(std::string_view key) const;

  void setBool(std::string_view key, bool v) { set(key, Value{v}); }
  void setInt(std::string_view key, std::int32_t v) { set(key, Value{v}); }
  void setReal(std::string_view key, double v) { set(key, Value{v}); }
  void set(std::string_view key, Value v);
  // Puts these values in place of the whole record (a transfer code taken in, or undone);
  // the next flush makes them durable.
  void replaceAll(Map values);
  Storage& storage() const { return storage_; }

  // Writes the whole record durably, unless nothing changed since it was last made durable.
  // A failed write is reported once on standard error; the values stay in memory and the
  // next flush tries again. Returns whether the record on disk is now current.
  bool flush();
  // The player's progress is not on the disk: the last flush failed, or nothing can be written.
  bool unsaved() const { return failing_ || !unreadable_.empty(); }

  // Whether a key can be written to the file: JSON text is UTF-8.
  static bool storableKey(std::string_view key);
  // Canonical form: one line of JSON, keys sorted, reals with a decimal point.
  std::string toJson() const;
  // Parses the on-disk form. Keys of an unknown type are dropped (named in `warnings`);
  // returns nothing when the text is not a record at all.
  static std::optional<Map> parse(std::string_view text, std::string& error, std::string& warnings);

  const Map& values() const { return values_; }
  int diskWrites() const { return diskWrites_; }

 private:
  bool moveAsideDamaged();

  Storage& storage_;
  Map values_;
  std::string durable_;  // the bytes last read or written
  bool dirty_ = false;   // a value changed since the record was last read or made durable
  bool failing_ = false;
  // The stored file was damaged and is still in place: writing over it would destroy whatever
  // it holds, so it must be moved aside first.
  bool damagedInPlace_ = false;
  std::string unreadable_;
  int diskWrites_ = 0;
};

// Time stamps are whole seconds since the epoch in 32 bits, so they wrap in January 2038.
// The stamp of now, as stored.
std::int32_t stampOf(std::int64_t wallMs);
// Seconds from stamp `then` to stamp `now`, on 32 bits with wrap-around, so that spans across
// 2038 stay right (any span shorter than 68 years). A stamp within days of the epoch is the
// epoch itself, long ago: an unset stamp (0) and the minutes counted on from it.
std::int64_t secondsBetween(std::int32_t then, std::int32_t now);

// Adds to a stored count without overflow: a count at the edge of 32 bits stays there.
std::int32_t addCapped(std::int32_t count, std::int64_t more);

// Integer coercion of a stored real: cut toward zero, wrapped to 32 bits; NaN and infinities
// read as 0.
std::int32_t toInt32(double v);

}  // namespace lumi
