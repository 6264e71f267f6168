/*
 * Runs export, import and undo on a record, writing results to out and reasons to err, and returns
 * the exit status. The three Command functions load the record from storage, stop with 3 when it
 * is unreadable, then call printRecordCode, takeRecordCode or putBackRecord, which also work on a
 * record that is already loaded. Import checks the code first, so a bad one never gets as far as
 * the record.
 */
#include "app/record_commands.hpp"

#include <iostream>
#include <optional>

#include "app/record_code.hpp"
#include "platform/platform.hpp"

namespace lumi {

namespace {

// What the code holds, or nothing with the reason on err.
std::optional<SaveRecord::Map> readOrSay(std::string_view code, std::ostream& err) {
  CodeRead read = readRecordCode(code);
  if (!read.values) err << "import-record: " << read.problem.message << " (" << read.problem.detail << ")\n";
  // A member is not moved on return by itself; without std::move the whole map would be copied.
  return std::move(read.values);
}

// A record that cannot be read may hold the player's progress: nothing is put in its place.
bool readable(const SaveRecord& record, std::ostream& err) {
  if (record.unreadable().empty()) return true;
  err << "luminapo: " << record.unreadable() << "; nothing is changed\n";
  return false;
}

}  // namespace

std::string describe(const RecordSummary& s) {
  return "boyfriend " + std::to_string(s.boyfriend) + ", stage " + std::to_string(s.stage) + ", hearts " +
         std::to_string(s.hearts) + ", pictures " + std::to_string(s.pictures) + "/25";
}

int printRecordCode(const SaveRecord& record, std::ostream& out, std::ostream& err) {
  CodeMade made = makeRecordCode(record);
  if (made.code.empty()) {
    err << "export-record: " << made.problem.message << " (" << made.problem.detail << ")\n";
    return 2;
  }
  out << made.code << '\n';
  return 0;
}

// Parses the code itself, so importRecordCommand has it read twice; a failed parse returns before
// importRecord is called.
int takeRecordCode(SaveRecord& record, std::string_view code, std::ostream& out, std::ostream& err) {
  auto values = readOrSay(code, err);
  if (!values) return 2;
  TransferOutcome done = importRecord(record, *values);
  if (!done.ok) {
    err << "import-record: " << done.message << '\n';
    return 2;
  }
  Storage* spare = record.storage().spare();
  out << "imported " << describe(summarize(*values)) << "; the record it replaced is kept in "
      << spare->describe() << '\n';
  return 0;
}

int putBackRecord(SaveRecord& record, std::ostream& out, std::ostream& err) {
  TransferOutcome done = undoImport(record);
  if (!done.ok) {
    err << "undo-import: " << done.message << '\n';
    return 2;
  }
  // Summarized after the undo, so the line describes the record now in force.
  out << "restored " << describe(summarize(record.values())) << '\n';
  return 0;
}

int exportRecordCommand(Storage& storage, std::ostream& out, std::ostream& err) {
  std::string bytes;
  // Only Missing is settled here, and the bytes go unused; any other outcome is left to load() and
  // readable().
  if (storage.read(bytes) == Storage::Read::Missing) {
    err << "export-record: there is no record in " << storage.describe() << '\n';
    return 2;
  }
  SaveRecord record(storage);
  record.load();
  if (!readable(record, err)) return 3;
  return printRecordCode(record, out, err);
}

// Unlike export, this has no test of its own for a missing record.
int importRecordCommand(Storage& storage, std::string_view code, std::ostream& out, std::ostream& err) {
  // The code is checked before the record is even read: a bad one changes nothing at all.
  if (!readOrSay(code, err)) return 2;
  SaveRecord record(storage);
  record.load();
  if (!readable(record, err)) return 3;
  return takeRecordCode(record, code, out, err);
}

int undoImportCommand(Storage& storage, std::ostream& out, std::ostream& err) {
  SaveRecord record(storage);
  record.load();
  if (!readable(record, err)) return 3;
  return putBackRecord(record, out, err);
}

}  // namespace lumi
