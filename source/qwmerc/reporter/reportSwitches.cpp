/*
 * Turns the return addresses recorded in a status into printable stack frames. The addresses are
 * copied into a plain list and handed to the stack printer, whose outcome travels through a status
 * record back into `working`; `status` itself is only read.
 */
#include "qwmerc/reporter/reportSwitches.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/tStackPrinter.h"
#include "qwmerc/strings/appendText.h"

namespace nQWMERC100 {

std::vector<std::string> printCallStackFrames(const nQWSDX100::tStatus2& status,
                                              nQWSDX100::tStatus2& working) {
  std::vector<std::string> frames;
  if (working.isFatal()) return frames;
  nQWKVRF100::nQWMARLET_1_0::tStackPrinter* printer =
      nQWKVRF100::nQWMARLET_1_0::tStackPrinter::forErrorReport();
  try {
    const auto addresses = status.getReturnAddresses();
    const std::vector<std::uint64_t> list(addresses.begin(), addresses.end());
    nQWKVRF100::nQWAOSK000::tStatusRecord record;
    // The printer reports into a record, so `working` is converted before the call and back after
    // it. An exception in between skips the way back, and the handler then writes to `working`
    // directly.
    nQWKVRF100::convertStatus2ToStatusRecord(working, record);
    if (printer) printer->printStack(list, frames, record);
    nQWKVRF100::convertStatusRecordToStatus2(record, working);
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(working);
  }
  // An empty list counts as a failure whatever its cause, be it a missing printer or a status
  // without addresses.
  if (frames.empty()) nQWKVRF100::raise(working, kErrorUnsupported);
  return frames;
}

}  // namespace nQWMERC100
