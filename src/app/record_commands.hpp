#pragma once
// The transfer code from the command line and the headless driver: print the code of a
// record, take one in (the old record kept aside), undo that. Exit status 0 when done, 2 (with
// the reason) when nothing was changed, 3 when the record cannot be read at all.
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/record_transfer.hpp"

namespace lumi {

class Storage;

int exportRecordCommand(Storage& storage, std::ostream& out, std::ostream& err);
int importRecordCommand(Storage& storage, std::string_view code, std::ostream& out, std::ostream& err);
int undoImportCommand(Storage& storage, std::ostream& out, std::ostream& err);

// The same on a running game's record.
int printRecordCode(const SaveRecord& record, std::ostream& out, std::ostream& err);
int takeRecordCode(SaveRecord& record, std::string_view code, std::ostream& out, std::ostream& err);
int putBackRecord(SaveRecord& record, std::ostream& out, std::ostream& err);

// "boyfriend 3, stage 4, hearts 2345, pictures 14/25", for logs and tests.
std::string describe(const RecordSummary& s);

}  // namespace lumi
