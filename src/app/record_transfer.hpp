#pragma once
// Taking a transfer code in: the record is replaced in one flush, after the record it replaces
// has been kept durably in the storage's spare slot, so that one import can be undone.
#include <string>

#include "app/save_record.hpp"

namespace lumi {

// What a code holds, as the player recognises her progress.
struct RecordSummary {
  int boyfriend = 0;  // `kare`, 0 before the first lottery
  int stage = 0;      // `lev`
  int hearts = 0;
  int pictures = 0;  // album pictures unlocked, of 25
};
RecordSummary summarize(const SaveRecord::Map& values);

struct TransferOutcome {
  bool ok = false;
  std::string message;  // for the player, in Japanese
};

// Replaces the progress with `values` (read from a code); the device's own screen metrics stay.
// On any failure the record stays as it was, in memory and on disk.
TransferOutcome importRecord(SaveRecord& record, const SaveRecord::Map& values);
// Puts back the record that the last import replaced, once.
TransferOutcome undoImport(SaveRecord& record);
bool canUndoImport(const SaveRecord& record);

}  // namespace lumi
