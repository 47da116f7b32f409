/*
 * Converts a synchronisation strategy into one of three multi-device interfaces by asking its
 * queryInterface for the wanted class and casting the answer. The three public functions differ
 * only in the type they pass to the shared template, so checks and errors are the same for all of
 * them.
 */
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/syncInterfaces.h"

namespace nQWMAS100 {

namespace {

template <class T>
T* askStrategy(iSynchronizationStrategy* strategy, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!strategy) {
    nQWKVRF100::raise(status, kErrorWrongClass);
    return nullptr;
  }
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* answer = strategy->queryInterface(T::staticGetClass(ignored), status);
  if (status.isFatal()) return nullptr;
  T* cast = nQWOBK100::classCast<T>(answer);
  // A failed cast becomes an error here, so callers can tell a strategy without this interface
  // from a successful query by status alone.
  if (!cast) nQWKVRF100::raise(status, kErrorWrongClass);
  return cast;
}

}  // namespace

iMultiDeviceBufferAttributeAccessor* getMultiDeviceBufferAttributeAccessor(iSynchronizationStrategy* strategy,
                                                                           tStatus2& status) {
  return askStrategy<iMultiDeviceBufferAttributeAccessor>(strategy, status);
}

iMultiDeviceDeviceAttributeAccessor* getMultiDeviceDeviceAttributeAccessor(iSynchronizationStrategy* strategy,
                                                                           tStatus2& status) {
  return askStrategy<iMultiDeviceDeviceAttributeAccessor>(strategy, status);
}

iMultiDeviceTimingExpert* getMultiDeviceTimingExpert(iSynchronizationStrategy* strategy, tStatus2& status) {
  return askStrategy<iMultiDeviceTimingExpert>(strategy, status);
}

}  // namespace nQWMAS100
