#include "app/record_transfer.hpp"

#include <iostream>

#include "app/record_schema.hpp"
#include "platform/platform.hpp"

namespace lumi {

namespace {

int intOf(const SaveRecord::Map& values, const std::string& key) {
  auto it = values.find(key);
  if (it == values.end()) return 0;
  auto* i = std::get_if<std::int32_t>(&it->second);
  return i ? *i : 0;
}

// Puts `values` in place and makes them durable in one flush; on failure the record in memory
// goes back to what it was (its disk copy never changed).
bool replaceDurably(SaveRecord& record, SaveRecord::Map values) {
  SaveRecord::Map before = record.values();
  record.replaceAll(std::move(values));
  if (record.flush()) return true;
  record.replaceAll(std::move(before));
  record.flush();  // the same bytes as on disk: nothing is written
  return false;
}

const char* const kCannotSave = "保存できませんでした。記録はそのままです";

}  // namespace

RecordSummary summarize(const SaveRecord::Map& values) {
  RecordSummary s{intOf(values, keys::boyfriend.name), intOf(values, keys::stage.name),
                  intOf(values, keys::hearts.name), 0};
  for (int b = 1; b <= 5; ++b)
    for (int m = 1; m <= 5; ++m) {
      auto it = values.find(keys::pictureUnlocked(b, m).name);
      if (it != values.end() && std::get_if<bool>(&it->second) && std::get<bool>(it->second)) ++s.pictures;
    }
  return s;
}

TransferOutcome importRecord(SaveRecord& record, const SaveRecord::Map& values) {
  Storage* spare = record.storage().spare();
  if (!spare) return {false, "この端末では引き継ぎできません"};
  if (!spare->replace(record.toJson())) {
    std::cerr << "transfer: cannot keep the record aside in " << spare->describe() << "\n";
    return {false, kCannotSave};
  }
  SaveRecord::Map next = values;
  for (auto& [key, value] : record.values()) {
    auto rule = ruleOf(key);
    if (rule && rule->deviceOnly) next[key] = value;
  }
  if (!replaceDurably(record, std::move(next))) return {false, kCannotSave};
  return {true, "引き継ぎました"};
}

bool canUndoImport(const SaveRecord& record) {
  Storage* spare = record.storage().spare();
  std::string bytes;
  return spare && spare->read(bytes) == Storage::Read::Ok;
}

TransferOutcome undoImport(SaveRecord& record) {
  Storage* spare = record.storage().spare();
  std::string bytes, error, warnings;
  if (!spare || spare->read(bytes) != Storage::Read::Ok) return {false, "元に戻せる記録がありません"};
  auto before = SaveRecord::parse(bytes, error, warnings);
  if (!before) {
    std::cerr << "transfer: " << spare->describe() << " is damaged (" << error << ")\n";
    return {false, "元の記録が読めないため、戻せません"};
  }
  if (!replaceDurably(record, std::move(*before))) return {false, kCannotSave};
  // One import, one undo: the record put back is the only copy now.
  if (!spare->erase()) std::cerr << "transfer: cannot remove " << spare->describe() << "\n";
  return {true, "引き継ぐ前の記録に戻しました"};
}

}  // namespace lumi
