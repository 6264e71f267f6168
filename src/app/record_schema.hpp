#pragma once
// The save record's schema: every key the game stores, its type, its range, what an unset key
// reads and what it means. This is the one place that spells a stored key; the game reads and
// writes the record through these typed keys (`keys::love.read(record)`), so a misspelt key
// does not compile. The transfer code takes its rules from here too.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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

// A stored key read as a T. An unset key reads false, 0 or NaN (the record's coercions).
template <class T>
struct RecordKey {
  std::string name;
  KeyRule rule;

  T read(const SaveRecord& record) const {
    if constexpr (std::is_same_v<T, bool>)
      return record.getBool(name);
    else if constexpr (std::is_same_v<T, std::int32_t>)
      return record.getInt(name);
    else
      return record.getReal(name);
  }
  void write(SaveRecord& record, T value) const { record.set(name, SaveRecord::Value{value}); }
};

using BoolKey = RecordKey<bool>;
using IntKey = RecordKey<std::int32_t>;
using RealKey = RecordKey<double>;

namespace keys {

namespace range {
inline constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
inline constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
inline constexpr double kRealMax = std::numeric_limits<double>::max();
inline constexpr KeyRule flag{KeyType::Boolean, 0, 1};
constexpr KeyRule count(double high = kIntMax) { return {KeyType::Integer, 0, high}; }
inline constexpr KeyRule stamp{KeyType::Integer, kIntMin, kIntMax};
inline constexpr KeyRule anyReal{KeyType::Real, -kRealMax, kRealMax};
inline constexpr KeyRule deviceInt{KeyType::Integer, kIntMin, kIntMax, true};
inline constexpr KeyRule deviceReal{KeyType::Real, -kRealMax, kRealMax, true};
}  // namespace range

// ---- progress (unset reads false or 0 unless said otherwise)
// True once a boyfriend lottery has finished; the boot then goes to the game, not the opening.
inline const BoolKey lotteryDone{"ft", range::flag};
// The current boyfriend, 1..5; 0 before the first lottery (no fruits then).
inline const IntKey boyfriend{"kare", range::count(5)};
// The stage of the relationship, 1..5; 0 reads as stage 1.
inline const IntKey stage{"lev", range::count(5)};
// Love gathered on this stage; may exceed the stage's threshold until the game screen runs.
inline const IntKey love{"expp", range::count()};
// Love above the threshold, carried into the next stage at the stage-up.
inline const IntKey loveCarried{"exppp", range::count()};
// The committed fill of the love bar, 0..1.
inline const RealKey barFill{"bsc", {KeyType::Real, 0, 1}};
// Hearts, the shop's currency.
inline const IntKey hearts{"heart", range::count()};
// Times the heroine was dumped.
inline const IntKey dumps{"fura", range::count()};
// Fruits absorbed since a review or tweet prompt was last answered; 0 fills the next field.
inline const IntKey fruitsSincePrompt{"cp", range::count()};
// Fruits on the field at the last pause, 0..10.
inline const IntKey fruitsOnField{"num", range::count(10)};
// Seconds counted toward the next fruit at the last pause, 0..10.
inline const IntKey fruitSeconds{"count", range::count(10)};
// Time of the game screen's last pause, in seconds; 0: it has never started.
inline const IntKey lastPause{"oldtime", range::stamp};
// Confession stamina, 0..3.
inline const IntKey stamina{"challenge", range::count(3)};
// Start of the current stamina minute, in seconds; 0 counts as long ago.
inline const IntKey staminaMinuteStart{"coldt", range::stamp};
// Endings seen.
inline const IntKey endings{"endcnt", range::count()};

// ---- settings
// True: all sound muted; unset: sound on.
inline const BoolKey soundOff{"soundd", range::flag};
// True suppresses the opening ad window; the game never writes it.
inline const BoolKey adsOff{"nocm", range::flag};
// Holds 1800 once the app has booted; unset reads NaN and makes the boot write it.
inline const RealKey booted{"ct", range::anyReal};

// ---- the device's screen, written by every boot and never read back
inline const IntKey screenHeightPx{"sh", range::deviceInt};
inline const IntKey screenWidthPx{"sw", range::deviceInt};
inline const RealKey stageHeight{"ssh", range::deviceReal};
inline const RealKey stageWidth{"ssw", range::deviceReal};
inline const RealKey marginAboveStage{"hhhh", range::deviceReal};
inline const RealKey screenBottom{"hhhhh", range::deviceReal};
inline const RealKey aspectRatio{"pad", range::deviceReal};
inline const RealKey sideMarginPx{"ps", range::deviceReal};

// ---- families
// Boyfriend b's ending was seen (b 1..5); the lottery skips him unless all five are done.
BoolKey boyfriendDone(int boyfriendNo);
// Album picture `picture` (1..5) of boyfriend b unlocked.
BoolKey pictureUnlocked(int boyfriendNo, int picture);
// Confession level 2..10 bought (level 1 is always offered).
BoolKey levelBought(int level);
// Times dumped at confession level 1..10; each makes the next attempt there likelier.
IntKey dumpsAtLevel(int level);

}  // namespace keys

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
