#include "qwmsai/calibration/calibrationSessions.h"

#include <memory>

#include "qwavl/tValue.h"
#include "qwdcl/tDriverClientWrapper.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/utilities/clientCalls.h"
#include "qwmsai/utilities/processRegistries.h"
#include "qwosku/sync.h"

namespace nQWMSAI100 {

using nQWDCL100::tDriverClientWrapper;
using nQWKVRF100::clearStatus;
using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

constexpr std::uint32_t kCloseWaitMilliseconds = 10;
const std::string kLocalStore;

tCalHandleSyncManager* registry(tStatus2& status) {
  tCalHandleSyncManager* handles = tCalHandleSyncManager::getInstance();
  if (!handles && status.isNotFatal()) raise(status, kErrorMissingObject);
  return handles;
}

/// The second-generation manager's object of class `T`; whatever went wrong on the way (no manager, a
/// manager of the first generation only, an error or no answer) ends as -200445.
template <class T>
T* askSecondGeneration(tDriverClientWrapper* wrapper, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWCAL100::iCalibrationManager* manager = wrapper ? wrapper->getCalibrationManager(status) : nullptr;
  auto* second = nQWOBK100::classCast<nQWCAL110::iCalibrationManager>(manager);
  if (manager && !second && status.isNotFatal()) raise(status, kErrorWrongClass);
  T* found = nullptr;
  if (second && status.isNotFatal()) {
    nQWOBK100::tLongStatus ignored = 0;
    found = nQWOBK100::classCast<T>(second->getCalibrationInterface(T::staticGetClass(ignored), status));
  }
  if (!found || status.isFatal()) {
    clearStatus(status);
    if (wrapper)
      wrapper->raiseNoCalibration(status);
    else
      raise(status, kErrorNoCalibrationInterface);
    return nullptr;
  }
  return found;
}

/// The manager of a wrapper made for one call.
nQWCAL100::iCalibrationManager* managerOf(tDriverClientWrapper& wrapper, tStatus2& status) {
  return status.isFatal() ? nullptr : wrapper.getCalibrationManager(status);
}

}  // namespace

// ---- the handle guard

tCalHandleGuard::tCalHandleGuard(std::uint32_t handle, tStatus2& status) {
  tCalHandleSyncManager* handles = registry(status);
  if (!handles) return;
  _lock = handles->acquireCalHandle(handle, _wrapper, status);
  if (_lock) _lock->getFastMutex().acquire();
}

void tCalHandleGuard::leave() {
  if (!_lock) return;
  _lock->getFastMutex().release();
  _lock->dropUse();
  _lock = nullptr;
  _wrapper = nullptr;
}

bool namesOnlySessionChannels(const tCalHandleGuard& guard, const tCaseInsensitiveWString& channels,
                              tStatus2& status) {
  // Only a refusal of its own stops a step: one that failed before goes on as it always did.
  if (status.isFatal() || !guard.wrapper() || channels.empty()) return true;
  // A list that does not parse is left to the device, which reports it as it always did.
  tStatus2 parsing;
  tNameList names;
  parseColonSyntaxStringToListW(channels, names, parsing);
  if (parsing.isFatal()) return true;
  const tCaseInsensitiveWString& session = guard.wrapper()->getIdentifier();
  for (const tCaseInsensitiveWString& name : names) {
    tCaseInsensitiveWString device, rest;
    parseNameToComponentsW(name, device, rest, parsing);
    if (device.empty() || device == session) continue;
    raise(status, kErrorPhysicalChannelNotOnDevice,
          {{kUsagePhysicalChannel, name.view()}, {kUsageDevice, session.view()}});
    return false;
  }
  return true;
}

// ---- sessions

void MAPIInitExtCal(const tCaseInsensitiveWString& device, const std::u16string& password,
                    std::uint32_t* handle, tStatus2& status) {
  if (status.isFatal()) return;
  // Without a place for the handle, a session would open that nobody could close.
  if (!handle) return raise(status, kErrorNullPointer);
  guardClientCall(status, [&] {
    auto wrapper = std::make_unique<tDriverClientWrapper>(device, kLocalStore, status);
    nQWCAL100::iCalibrationManager* manager = managerOf(*wrapper, status);
    std::uint32_t opened = 0;
    if (manager) manager->initExternalCalibration(password, opened, status);
    if (status.isFatal()) return;
    tCalHandleSyncManager* handles = registry(status);
    if (handles) handles->addCalHandle(opened, wrapper, status);
    if (status.isFatal()) {
      // The device opened a session that no handle names: end it, dropping whatever it would keep.
      tStatus2 closing;
      if (manager) manager->closeExternalCalibration(kEndCalActionDiscard, opened, closing);
      return;
    }
    *handle = opened;
  });
}

void MAPICloseExtCal1620(std::uint32_t handle, nQWCAL100::tEndCalAction action, std::int32_t code,
                         tStatus2& status) {
  if (status.isFatal()) return;
  tCalHandleSyncManager* handles = registry(status);
  if (!handles) return;
  std::unique_ptr<tDriverClientWrapper> wrapper;
  std::unique_ptr<tMutexWrapper> lock(handles->removeCalHandle(handle, wrapper, status));
  if (!lock) return;
  while (lock->getUseCount() > 0) {
    std::int32_t sleeping = 0;
    nQWOSK100::tThreadUtility::sleep(kCloseWaitMilliseconds, &sleeping);
  }
  lock->getFastMutex().acquire();
  if (wrapper) {
    nQWCAL100::iCalibrationManager* manager = wrapper->getCalibrationManager(status);
    if (manager) manager->closeExternalCalibration(code < 0 ? kEndCalActionDiscard : action, handle, status);
  }
  wrapper.reset();
  lock->getFastMutex().release();
}

void MAPICloseExtCal(std::uint32_t handle, nQWCAL100::tEndCalAction action, tStatus2& status) {
  MAPICloseExtCal1620(handle, action, 0, status);
}

// ---- operations without a session

void MAPISelfCalibrate(const std::string& url, const tCaseInsensitiveWString& device, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tDriverClientWrapper wrapper(device, url, status);
    nQWCAL100::iCalibrationManager* manager = managerOf(wrapper, status);
    if (manager && manager->isCalibrationSupported(status) != 0) return manager->selfCalibrate(status);
    if (status.isNotFatal()) wrapper.raiseNoCalibration(status);
  });
}

void MAPISelfCalibrate(const tCaseInsensitiveWString& device, tStatus2& status) {
  MAPISelfCalibrate(kLocalStore, device, status);
}

void MAPIRestoreLastExternCalConst(const tCaseInsensitiveWString& device, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tDriverClientWrapper wrapper(device, kLocalStore, status);
    if (nQWCAL100::iCalibrationManager* manager = managerOf(wrapper, status))
      manager->restoreLastExternalCalibrationConstants(status);
  });
}

void MAPIChangeExtCalPassword(const tCaseInsensitiveWString& device, const std::u16string& password,
                              const std::u16string& newPassword, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tDriverClientWrapper wrapper(device, kLocalStore, status);
    if (nQWCAL100::iCalibrationManager* manager = managerOf(wrapper, status))
      manager->changeExternalCalibrationPassword(password, newPassword, status);
  });
}

void MAPIGetCalSupported(const std::string& url, const tCaseInsensitiveWString& device,
                         std::uint32_t& supported, tStatus2& status) {
  supported = 0;
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tDriverClientWrapper wrapper(device, url, status);
    if (status.isFatal()) return;
    tStatus2 asking;
    nQWCAL100::iCalibrationManager* manager = wrapper.getCalibrationManager(asking);
    if (asking.code == kErrorNoCalibrationInterface) return;
    merge(status, asking);
    if (manager)
      supported = manager->isCalibrationSupported(status);
    else if (status.isNotFatal())
      raise(status, kErrorInvalidArgument);
  });
  if (status.isFatal()) supported = 0;
}

void MAPIGetCalSupported(const tCaseInsensitiveWString& device, std::uint32_t& supported, tStatus2& status) {
  MAPIGetCalSupported(kLocalStore, device, supported, status);
}

// ---- the session device's interfaces

nQWCAL110::iCalibrationDataCollector* getCalibrationDataCollector(tDriverClientWrapper* wrapper,
                                                                  tStatus2& status) {
  return askSecondGeneration<nQWCAL110::iCalibrationDataCollector>(wrapper, status);
}

nQWCAL110::iCalibrationDataPointStrategy* getCalibrationDataPointStrategy(tDriverClientWrapper* wrapper,
                                                                          tStatus2& status) {
  return askSecondGeneration<nQWCAL110::iCalibrationDataPointStrategy>(wrapper, status);
}

nQWCAL110::iCalibrationAccessoryManager* getCalibrationAccessoryManager(tDriverClientWrapper* wrapper,
                                                                        tStatus2& status) {
  return askSecondGeneration<nQWCAL110::iCalibrationAccessoryManager>(wrapper, status);
}

nQWCAL100::iCalibrationAdjuster* getCalibrationAdjuster(tDriverClientWrapper* wrapper, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWDCL100::iDeviceClient* client = wrapper ? wrapper->getDeviceClient(status) : nullptr;
  nQWCAL100::iCalibrationAdjuster* adjuster = nullptr;
  if (client) {
    nQWOBK100::tLongStatus ignored = 0;
    adjuster = nQWOBK100::classCast<nQWCAL100::iCalibrationAdjuster>(
        client->getInterface(nQWCAL100::iCalibrationAdjuster::staticGetClass(ignored), status));
  }
  if (!adjuster || status.isFatal()) {
    clearStatus(status);
    if (wrapper)
      wrapper->raiseNoCalibration(status);
    else
      raise(status, kErrorNoCalibrationInterface);
    return nullptr;
  }
  return adjuster;
}

void aiChanGainCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                         double second, tCalFunction function, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCalHandleGuard guard(handle, status);
    nQWCAL100::iCalibrationAdjuster* adjuster = getCalibrationAdjuster(guard.wrapper(), status);
    if (!adjuster || !namesOnlySessionChannels(guard, channel, status)) return;
    adjuster->setAttribute(handle, kAttrPhysicalChannels, nQWAVL100::tValue<tCaseInsensitiveWString>(channel),
                           status);
    adjuster->setAttribute(handle, kCalKeyFirstValue, nQWAVL100::tValue<double>(first), status);
    adjuster->setAttribute(handle, kCalKeyAdjustmentValue, nQWAVL100::tValue<double>(second), status);
    adjuster->setAttribute(handle, kCalKeyProcedure, nQWAVL100::tValue<std::int32_t>(function), status);
    adjuster->setup(handle, status);
    adjuster->adjust(handle, status);
  });
}

}  // namespace nQWMSAI100
