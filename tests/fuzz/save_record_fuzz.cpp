// Feeds arbitrary bytes to the save record loader: whatever the file holds, loading must not
// crash, hang or leak; a file that is no record is kept aside whole; a record that loads reads,
// coerces and writes back without trouble and comes back the same.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool sameValue(const lumi::SaveRecord::Value& a, const lumi::SaveRecord::Value& b) {
  if (a.index() != b.index()) return false;
  if (auto* d = std::get_if<double>(&a)) {
    double e = std::get<double>(b);
    return std::memcmp(d, &e, sizeof e) == 0;  // bit for bit: -0.0 stays -0.0
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lumi::MemoryStorage st;
  st.exists = true;
  st.content = bytes;
  lumi::SaveRecord r(st);
  r.load();

  std::string error, warnings;
  bool isRecord = lumi::SaveRecord::parse(bytes, error, warnings).has_value();
  if (!isRecord) {
    check(r.values().empty());
    check(st.keptAside.size() == 1 && st.keptAside[0] == bytes);
  } else {
    check(st.keptAside.empty());
  }

  // Every reader coerces every value, and the sums and spans the game takes of them stay
  // within 32 bits.
  std::int32_t previous = 0;
  for (auto& [key, value] : r.values()) {
    std::int32_t i = r.getInt(key);
    (void)r.getBool(key);
    (void)r.getReal(key);
    (void)lumi::addCapped(i, 1);
    (void)lumi::addCapped(i, -2147483648LL);
    (void)lumi::secondsBetween(previous, i);
    (void)lumi::secondsBetween(i, previous);
    previous = i;
  }

  // Nothing changed: a flush writes nothing.
  check(r.flush());
  check(st.writes == 0);

  // Our own output reads back to the same record, and writing it again gives the same bytes.
  std::string again = r.toJson();
  auto back = lumi::SaveRecord::parse(again, error, warnings);
  check(back.has_value());
  check(back->size() == r.values().size());
  for (auto& [key, value] : r.values()) {
    auto it = back->find(key);
    check(it != back->end() && sameValue(it->second, value));
  }
  lumi::MemoryStorage st2;
  st2.exists = true;
  st2.content = again;
  lumi::SaveRecord r2(st2);
  r2.load();
  check(r2.toJson() == again);

  // A change is written whole (a file that already holds the probe's value gets another one:
  // setting the same value again is no change, and rightly writes nothing).
  std::int32_t probe = std::int32_t(size);
  if (r.has("fuzzProbe") && r.getInt("fuzzProbe") == probe) ++probe;
  r.setInt("fuzzProbe", probe);
  check(r.flush());
  check(st.content == r.toJson());
  return 0;
}
