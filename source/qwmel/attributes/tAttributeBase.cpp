#include "qwmel/attributes/tAttributeBase.h"

#include "qwkvra/status/attributes.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"

namespace nQWMEL200 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

QW_DEFINE_CLASS(iAttribute);
QW_DEFINE_CLASS(iAttributeTransaction);
QW_DEFINE_CLASS(iAttributeRangeInitializer);
QW_DEFINE_CLASS(tAttributeBase);

void tAttributeBase::setStatusAndDescription(tStatusCode code, tStatus2& status) const {
  if (status.isFatal()) return;
  raise(status, code, {{kUsageAttribute, tPropertyID{_id}}});
}

void tAttributeBase::_reapplyOwnerState(tStatus2& status) const {
  if (auto* reapplier = nQWOBK100::classCast<iAttributeChangeReapplier>(_owner))
    reapplier->reapplyAttributeChanges(status);
}

std::uint32_t tAttributeBase::_invokeCommittalStrategy(tStatus2& status) {
  if (status.isFatal() || !_committalStrategy) return 1;
  // A task without resources takes the new value when it is verified again.
  if (!_owner || !_owner->isRuntimeReserved() || _owner->isVerifying()) return 1;
  _reapplyOwnerState(status);
  // The strategy runs even after a failed reapply; it answers 1 at once when it sees the error.
  return _committalStrategy->commit(*this, status);
}

void tAttributeBase::_invokeRetrievalStrategy(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_owner || !_owner->isRuntimeReserved() || _owner->isVerifying())
    return setStatusAndDescription(kErrorAttributeNotRetrievable, status);
  _reapplyOwnerState(status);
  if (_retrievalStrategy) _retrievalStrategy->retrieve(*this, status);
}

}  // namespace nQWMEL200
