/*
 * Implements the back end that stands for no store: listings leave their output untouched, lookups
 * and changes raise kErrorStoreObjectMissing, and commit and revert do nothing. One shared
 * instance serves the process, and its stateless lock member goes to every caller.
 */
#include "qwms/accessors/iStorageAccessor.h"

#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSession.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

void tStorageAccessorNullImplementation::getURL(tURL&, tStatus2&) {}

std::uint32_t tStorageAccessorNullImplementation::getPlatform(tStatus2&) { return kPlatformNotYetKnown; }

// Constant, so a session that compares change numbers sees no change here.
std::uint64_t tStorageAccessorNullImplementation::getLastChangeNumber(tStatus2&) { return 0; }

void tStorageAccessorNullImplementation::getSupportedStorageClasses(std::vector<tStorageClass>&, tStatus2&) {}

void tStorageAccessorNullImplementation::appendObjectsForStorageClass(tStorageClass, tObjectIDNamePairAdder&,
                                                                      tStatus2&) {}

tSSGUID tStorageAccessorNullImplementation::getObjectGUIDFromName(tStorageClass,
                                                                  const tCaseInsensitiveWString&,
                                                                  tStatus2& status) {
  // Raised only over a status without an error, so an earlier failure keeps its own code.
  if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
  return {};
}

void tStorageAccessorNullImplementation::getProperties(const tSSGUID&, tPropertyBag&, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
}

tStorageClass tStorageAccessorNullImplementation::getStorageClassForObject(const tSSGUID&, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
  return tStorageClass::None;
}

tSSGUID tStorageAccessorNullImplementation::addObject(tStorageClass, const tPropertyBag&, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
  return {};
}

// Callers that answer this error by adding the object get the same error from addObject.
tSSGUID tStorageAccessorNullImplementation::setProperties(const tSSGUID&, const tPropertyBag&,
                                                          tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
  return {};
}

void tStorageAccessorNullImplementation::deleteObject(const tSSGUID&, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
}

void tStorageAccessorNullImplementation::commit(tStatus2&) {}

void tStorageAccessorNullImplementation::revert(tStatus2&) {}

// Every caller shares the one member; that works because the lock holds no state. The accessor
// keeps ownership, so callers must not delete it.
iStorageLock* tStorageAccessorNullImplementation::createLock(tStatus2&) { return &_lock; }

// Nothing is freed, since the lock is part of the accessor; only the caller's pointer is cleared.
void tStorageAccessorNullImplementation::releaseLock(iStorageLock*& lock, tStatus2&) { lock = nullptr; }

tStorageAccessorNullImplementation& getNullStorageAccessor() {
  // Never destroyed: at the process's exit the library stops after its function statics are gone, and
  // the sessions that go then still give their locks back to it.
  static auto* const instance = new tStorageAccessorNullImplementation;
  return *instance;
}

// Tests the type, not the address, so a null pointer and any instance of the null class both
// count.
bool isNullStorageAccessor(const iStorageAccessor* accessor) {
  return accessor == nullptr || dynamic_cast<const tStorageAccessorNullImplementation*>(accessor) != nullptr;
}

}  // namespace nQWMS100
