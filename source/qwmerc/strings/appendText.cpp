/*
 * Grows report text and turns a failed allocation into a status error, so callers need no handler
 * for it.
 */
#include "qwmerc/strings/appendText.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMERC100 {

// Does not look at the status first: text is appended even after an error, so callers that want to
// stop must test for it themselves.
void appendText(std::u16string& output, std::u16string_view piece, nQWSDX100::tStatus2& status,
                std::source_location where) {
  try {
    output += piece;
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(status, where);
  }
}

void noteOutOfMemory(nQWSDX100::tStatus2& status, std::source_location where) {
  // An error already present is kept, as the first cause matters more than the shortage after it.
  if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorOutOfMemory, where);
}

}  // namespace nQWMERC100
