#include "qwmas/experts/tControlOperationSequence.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMAS100 {

void tControlOperationSequence::add(iControlOperation* const& operation, tStatus2& status) {
  if (status.isFatal() || !operation) return;
  try {
    _operations.emplace_back(operation);
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

void tControlOperationSequence::execute(nQWHXT110::iRuntime* runtime, tStatus2& status) {
  // Each member looks at the status itself: one that failed leaves the rest doing nothing.
  for (const std::unique_ptr<iControlOperation>& operation : _operations) operation->execute(runtime, status);
}

}  // namespace nQWMAS100
