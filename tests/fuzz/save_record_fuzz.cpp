// Feeds arbitrary bytes to the save record loader: whatever the file holds, loading must not
// crash, hang or leak, and a loaded record must read and write back without trouble.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/save_record.hpp"
#include "platform/headless/headless.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lumi::MemoryStorage st;
  st.exists = true;
  st.content.assign(reinterpret_cast<const char*>(data), size);
  lumi::SaveRecord r(st);
  r.load();
  for (auto& [key, value] : r.values()) {
    (void)r.getInt(key);
    (void)r.getBool(key);
    (void)r.getReal(key);
  }
  std::string again = r.toJson();
  std::string error, warnings;
  if (!lumi::SaveRecord::parse(again, error, warnings)) __builtin_trap();  // our own output must read back
  return 0;
}
