// The JSON error-record reader: any code and text read back into a status, which written as a record
// again reads back to the same record.

#include <cstring>

#include "harness.h"
#include "qwjlt/tErrorTextRecord.h"
#include "qwmerc/json/rawStatusRecord.h"
#include "statuses.h"

using nQWJLT100::tOwnedErrorTextRecord;
using nQWSDX100::tStatus2;

namespace {

// A record may have no text; building a std::string from a null pointer would be undefined, so
// null counts as empty.
std::string textOf(const nQWJLT100::tErrorTextRecord& record) { return record.text ? record.text : ""; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An input is four bytes of code in the machine's byte order, then the text. With exactly four
  // bytes the text is empty.
  if (size < 4) return 0;
  tOwnedErrorTextRecord record;
  std::int32_t code = 0;
  std::memcpy(&code, data, 4);
  record.code = code;
  const std::string text = nFuzz::textOf(data + 4, size - 4);
  // The text is handed over as a C string, so a zero byte in the input ends it early.
  if (!nQWJLT100::jsonSetText(record, text.c_str())) return 0;
  tStatus2 status;
  if (!nQWMERC100::readStatusJSON(record, status)) return 0;
  QW_FUZZ_EXPECT(status.code == code);
  tOwnedErrorTextRecord written;
  QW_FUZZ_EXPECT(nQWMERC100::createStatusJSON(status, written));
  // Code 0 stops here: writing the record must succeed, but only other codes have to read back.
  if (status.code == 0) return 0;
  tStatus2 back;
  QW_FUZZ_EXPECT(nQWMERC100::readStatusJSON(written, back));
  QW_FUZZ_EXPECT(back.code == status.code && back.getLine() == status.getLine());
  tOwnedErrorTextRecord again;
  // Comparing the second record with the first also covers whatever the text carries beyond the
  // code and the line.
  QW_FUZZ_EXPECT(nQWMERC100::createStatusJSON(back, again));
  QW_FUZZ_EXPECT(again.code == written.code && textOf(again) == textOf(written));
  return 0;
}

void writeSeeds() {
  int number = 0;
  for (const tStatus2& status : nFuzz::sampleStatuses()) {
    tOwnedErrorTextRecord record;
    nQWMERC100::createStatusJSON(status, record);
    std::string bytes(4, '\0');
    // This is the layout that the target reads: the four code bytes first, then the text.
    std::memcpy(bytes.data(), &record.code, 4);
    nFuzz::seed("record-" + std::to_string(number++), bytes + textOf(record));
  }
  tOwnedErrorTextRecord raised;
  char* details = nQWJLT100::jsonRaiseError(raised, -50103);
  nQWJLT100::jsonAppendInternalError(details, "open", 2, "No such file", nQWJLT100::jsonGrowContext(raised));
  std::string bytes(4, '\0');
  std::memcpy(bytes.data(), &raised.code, 4);
  nFuzz::seed("record-raised", bytes + textOf(raised));
}
