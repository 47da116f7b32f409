#pragma once

/// The raw status record: a whole tStatus2 carried in an error-text record, for boundaries that pass only
/// records. The record's code is the status code and its text names the translator that reads it back:
///   {"file":...,"line":N,"component":...,"translator":"sdx","translator_info":{"tStatus2_base64":...}}
/// where the base64 text (one line) holds the status's own serial form, description included. A status
/// whose description is a JSON text travels as that text instead.

#include <cstddef>
#include <string>

#include "qwjlt/tErrorTextRecord.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMERC100 {

using nQWJLT100::tErrorTextRecord;
using nQWSDX100::tStatus2;

/// Writes the status into the record by the merge rule. True also when there was nothing to write (a good
/// status, or a record that keeps what it holds); false when the text could not be built, which leaves
/// the code with the text "{}".
bool createStatusJSON(const tStatus2& status, tErrorTextRecord& record);
/// Merges the record into a status that holds no error: the decoded status of an "sdx" record, else the
/// record's code, source location and its text as a JSON description. False when the record names "sdx"
/// but its status cannot be read back, or carries a code other than the record's; the status then holds
/// the record's code and source location.
bool readStatusJSON(const tErrorTextRecord& record, tStatus2& status);

/// The serial form of the status in base64 without line breaks; false when it could not be made.
bool encodeStatusBase64(const tStatus2& status, std::string& text);
/// Replaces the status with the one decoded from `length` bytes of base64 text; false, and the status
/// as it was, when the bytes do not hold a whole status.
bool decodeStatusBase64(const char* text, std::size_t length, tStatus2& status);

}  // namespace nQWMERC100
