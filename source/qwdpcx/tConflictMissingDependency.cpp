/*
 * Implements a conflict with a fixed kind and one changeable value, the missing storage class.
 * Attempts to set the kind are refused, and an earlier fatal error is kept over that refusal.
 */
#include "qwdpcx/tConflictMissingDependency.h"

#include "qwkvra/status/general.h"

namespace nQWDPCX100 {

namespace {
constexpr std::uint32_t kMissingDependencyKind = 2;
}

void tConflictMissingDependency::setConflictKind(std::uint32_t, tStatus2& status) {
  if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorUnsupported);
}

// The kind is written even when the status is already fatal, unlike the storage class below, which
// is then left untouched.
void tConflictMissingDependency::getConflictKind(std::uint32_t& kind, tStatus2&) {
  kind = kMissingDependencyKind;
}

void tConflictMissingDependency::getMissingStorageClass(std::uint32_t& storageClass, tStatus2& status) {
  if (status.isNotFatal()) storageClass = _missingStorageClass;
}

void tConflictMissingDependency::setMissingStorageClass(std::uint32_t storageClass, tStatus2& status) {
  if (status.isNotFatal()) _missingStorageClass = storageClass;
}

void* tConflictMissingDependency::_answerOwn(const tSSGUID& interfaceID) {
  return interfaceID == kIIDMovraConflictMissingDependency
             ? static_cast<iMovraConflictMissingDependency*>(this)
             : nullptr;
}

}  // namespace nQWDPCX100
