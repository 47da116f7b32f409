/*
 * Reads and writes a device's calibration data by three routes: its calibration manager, its
 * accessory manager and its calibration storage. It also drives the calibration accessory of an
 * open session. A call by device name makes a driver client wrapper, finds the interface it needs
 * and runs a small lambda on it while the wrapper lives. A missing interface becomes one error
 * that names the attribute and the device. Forms built on onLocalDevice reduce a composite name to
 * the plain one and continue with the local store.
 */
#include "qwmsai/calibration/calibrationInformation.h"

#include <algorithm>
#include <optional>

#include "qwavl/tValue.h"
#include "qwcal/tCalibrationContext.h"
#include "qwdcl/calibrationInterfaces.h"
#include "qwdcl/tDriverClientWrapper.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/deviceAttributes.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/calibration/calibrationSessions.h"
#include "qwmsai/utilities/clientCalls.h"
#include "qwmsai/utilities/storageNames.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWMSAI100 {

using nQWDCL100::tDriverClientWrapper;
using nQWKVRF100::clearStatus;
using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

// The one store argument for all calls that take no URL, so that they stay on the same store.
const std::string kLocalStore;

// Decides what happens when the wrapper itself cannot be made: the original error stays, or the
// error for an attribute that is not provided takes its place. A failed search for the interface
// is always replaced, whatever this says.
enum class tWrapperFailure { stays, becomesNotProvided };

/// -200197 naming the attribute and the device that does not offer it.
void raiseNotProvided(tAttributeID attribute, const tCaseInsensitiveWString& device, tStatus2& status,
                      std::source_location where = std::source_location::current()) {
  // Whatever error led here is dropped, so that the attribute error is the one reported.
  clearStatus(status);
  // The default argument of the location is evaluated where the function is called, so the report
  // carries the caller's file and line.
  nQWKVRF100::setStatusWithAttributeID(attribute, kErrorAttributeNotForDevice, nullptr, where.file_name(),
                                       where.line(), status);
  // The device name is added only if the expected error was really set; another error is left
  // without it.
  if (status.code == kErrorAttributeNotForDevice) nQWKVRF100::addDeviceNameReportItem(status, device.str());
}

/// Runs `body` on the interface that `find` gets from a wrapper made for the call; -200197 naming the
/// attribute when there is none.
template <class tFind, class tBody>
void withInterface(const std::string& url, const tCaseInsensitiveWString& device, tAttributeID attribute,
                   tWrapperFailure failure, tStatus2& status, tFind find, tBody body) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    // The wrapper lives only inside this lambda, so a body must not keep the interface pointer it
    // is given.
    tDriverClientWrapper wrapper(device, url, status);
    if (status.isFatal() && failure == tWrapperFailure::stays) return;
    auto* found = status.isFatal() ? nullptr : find(wrapper, status);
    // Also taken when the search gives null without an error, which would otherwise look like a
    // success.
    if (!found) return raiseNotProvided(attribute, device, status);
    // An error raised by the body is not replaced: a device that has the interface but fails the
    // read keeps its own error.
    body(*found);
  });
}

// Fixes the search to the calibration manager. The failure mode comes last with a default, so that
// only the callers that want the error replaced have to name it.
template <class tBody>
void withManager(const std::string& url, const tCaseInsensitiveWString& device, tAttributeID attribute,
                 tStatus2& status, tBody body, tWrapperFailure failure = tWrapperFailure::stays) {
  withInterface(
      url, device, attribute, failure, status,
      [](tDriverClientWrapper& wrapper, tStatus2& asking) { return wrapper.getCalibrationManager(asking); },
      body);
}

// The same for the accessory manager, but with no choice of mode: an error from making the wrapper
// always stays.
template <class tBody>
void withAccessory(const std::string& url, const tCaseInsensitiveWString& device, tAttributeID attribute,
                   tStatus2& status, tBody body) {
  withInterface(
      url, device, attribute, tWrapperFailure::stays, status,
      [](tDriverClientWrapper& wrapper, tStatus2& asking) {
        return getCalibrationAccessoryManager(&wrapper, asking);
      },
      body);
}

/// The wide forms: the plain name on this machine.
template <class tNarrow>
void onLocalDevice(const tCaseInsensitiveWString& composite, tStatus2& status, tNarrow narrow) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString host, name;
  guardClientCall(status, [&] { parseCompositeDeviceName(composite, host, name, status); });
  // Runs outside the guard above, which covers only the parsing; withInterface and transact each
  // set up their own. On a bad name the narrow form is never called.
  if (status.isNotFatal()) narrow(name);
}

enum class tTransaction { read, write };

/// One transaction on the device's calibration storage: open, select the area, begin, move the value,
/// end, close; the close follows every open.
template <class T>
void transact(const std::string& url, const tCaseInsensitiveWString& device, tAttributeID attribute,
              tTransaction kind, T& value, tStatus2& status) {
  if (status.isFatal()) return;
  // Separates a device without storage from a finished transaction. The lambda can return early
  // with no error in the status, and that must not pass for success.
  bool hadStorage = false;
  guardClientCall(status, [&] {
    tDriverClientWrapper wrapper(device, url, status);
    nQWCAL110::iCalibrationStorage* storage =
        status.isFatal() ? nullptr : wrapper.getCalibrationStorage(status);
    if (!storage) return;
    hadStorage = true;
    nQWCAL100::tCalibrationContext what;
    // The context tells the storage which attribute is meant and is built from the value as well,
    // so the caller's value is used even for a read.
    what.set(attribute, value, status);
    // Carries the value in both directions: into writeValue, or out of readValue.
    nQWAVL100::tValue<T> moved(value);
    // Opening has its own status, so the test below concerns the opening alone and not an error
    // from building the context.
    tStatus2 opening;
    storage->openStorage(opening);
    if (opening.isNotFatal()) {
      storage->selectArea(kCalStorageArea, status);
      if (kind == tTransaction::write) {
        storage->beginWrite(status);
        storage->writeValue(what, moved, status);
      } else {
        storage->beginRead(status);
        storage->readValue(what, moved, status);
      }
      // The transaction is ended with a fresh status even after a failed step; the outcome is then
      // merged into the main one.
      tStatus2 ending;
      storage->endTransaction(ending);
      merge(status, ending);
    }
    // Runs after a failed opening too and is handed the opening's status, so the errors of opening
    // and closing reach the caller through one merge.
    storage->closeStorage(opening);
    merge(status, opening);
    // Assigned only after the end and the close have been merged in, so a read whose close failed
    // gives no value. A write leaves value alone.
    if (kind == tTransaction::read && status.isNotFatal()) value = moved.getValue();
  });
  if (status.isNotFatal() && hadStorage) return;
  // A value that the device refused keeps, in the report, the value and what the device allows.
  std::optional<nQWSDX100::tStatus2Description> refusal;
  // The description has to be copied now, because raiseNotProvided clears the status that owns it.
  // A status without such a description leaves refusal empty.
  if (const auto* reason = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription()))
    refusal.emplace(*reason);
  // Every failure ends as this error, including one from making the wrapper, which differs from
  // withInterface in its stays mode.
  raiseNotProvided(attribute, device, status);
  auto* report = dynamic_cast<nQWSDX100::tStatus2Description*>(status.editDescription());
  // Nothing is copied when there was no detailed report, when the new one cannot be edited, or
  // when another error was set instead.
  if (!refusal || !report || status.code != kErrorAttributeNotForDevice) return;
  constexpr tUsage kValueUsages[] = {kUsageRequestedValue, kUsageMaximum, kUsageMinimum, kUsageAllowedValues};
  for (std::uint32_t index = 0; index < refusal->getNumberOfReportItems(); ++index) {
    const std::int32_t usage = refusal->getUsageTypeAtIndex(index);
    const nQWSDX100::iVariantReportable* item = refusal->getReportablePtrAtIndex(index);
    // Only the requested value and its limits are carried over; the other items of the old report
    // are left out.
    if (!item || std::find(std::begin(kValueUsages), std::end(kValueUsages), usage) == std::end(kValueUsages))
      continue;
    // If an item cannot be added, the report is just shorter; the error itself does not change.
    tStatus2 adding;
    report->addReportItem(usage, *item, adding);
  }
}

}  // namespace

// ---- through the calibration manager

void get1860(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status) {
  MAPIGetCalSupported(url, device, value, status);
}
void get1860(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status) {
  // Passing the store as an extra first argument selects the overload with a URL, so the wide form
  // does not call itself. The other wide forms use the same device.
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get1860(kLocalStore, name, value, status); });
}

void get1861(const std::string& url, const tCaseInsensitiveWString& device, tCaseInsensitiveWString& value,
             tStatus2& status) {
  withManager(url, device, kAttrCalibrationText6241, status, [&](nQWCAL100::iCalibrationManager& manager) {
    // Read into a local first, so a failed read does not touch the caller's text. The getters
    // below do the same with their numbers and times.
    std::u16string text = manager.get1861(status);
    if (status.isNotFatal()) value = tCaseInsensitiveWString(std::move(text));
  });
}
void get1861(const tCaseInsensitiveWString& device, tCaseInsensitiveWString& value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get1861(kLocalStore, name, value, status); });
}

void set1861(const tCaseInsensitiveWString& device, const tCaseInsensitiveWString& value, tStatus2& status) {
  onLocalDevice(device, status, [&](const tCaseInsensitiveWString& name) {
    // Reports a failed wrapper as an attribute that is not provided, while get1861 for the same
    // attribute lets the original error through.
    withManager(
        kLocalStore, name, kAttrCalibrationText6241, status,
        [&](nQWCAL100::iCalibrationManager& manager) {
          // Makes an owned string from the view, because the manager is given a std::u16string.
          manager.set1861(std::u16string(value.view()), status);
        },
        tWrapperFailure::becomesNotProvided);
  });
}

void get191C(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status) {
  // One of two uses of the replacing mode, here for a read; get1868, which looks much the same,
  // keeps the wrapper's error.
  withManager(
      url, device, kAttrCalibrationNumber6428, status,
      [&](nQWCAL100::iCalibrationManager& manager) {
        std::uint32_t read = manager.get191C(status);
        if (status.isNotFatal()) value = read;
      },
      tWrapperFailure::becomesNotProvided);
}
void get191C(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get191C(kLocalStore, name, value, status); });
}

namespace {

// Shared by the external and the self calibration times. The kind selects what is read, while the
// attribute serves only for the error report, so the two must be passed as a matching pair.
void readTime(const std::string& url, const tCaseInsensitiveWString& device, std::int32_t kind,
              tAttributeID attribute, tSSTimeAbsolute* value, tStatus2& status) {
  if (status.isFatal()) return;
  // Checked before a wrapper is made, so a null pointer costs no access to the device.
  if (!value) return raise(status, kErrorNullPointer);
  withManager(url, device, attribute, status, [&](nQWCAL100::iCalibrationManager& manager) {
    tSSTimeAbsolute read = manager.getCalibrationTime(kind, status);
    if (status.isNotFatal()) *value = read;
  });
}

// The counterpart for floating-point values. It takes a reference and therefore needs no null
// check.
void readF64(const std::string& url, const tCaseInsensitiveWString& device, std::int32_t kind,
             tAttributeID attribute, double& value, tStatus2& status) {
  withManager(url, device, attribute, status, [&](nQWCAL100::iCalibrationManager& manager) {
    double read = manager.getCalibrationF64(kind, status);
    if (status.isNotFatal()) value = read;
  });
}

// The kinds passed to the manager: get1862 and get1864 use 0 for the external calibration, get1865
// and get1867 use 1 for the self calibration.
constexpr std::int32_t kExternalKind = 0;
constexpr std::int32_t kSelfKind = 1;

}  // namespace

void get1862(const std::string& url, const tCaseInsensitiveWString& device, tSSTimeAbsolute* value,
             tStatus2& status) {
  readTime(url, device, kExternalKind, kAttrExternalCalibrationTime, value, status);
}
// A null pointer is passed on and refused in readTime, after the name has been parsed, so a bad
// name is reported first.
void get1862(const tCaseInsensitiveWString& device, tSSTimeAbsolute* value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get1862(kLocalStore, name, value, status); });
}
void get1864(const std::string& url, const tCaseInsensitiveWString& device, double& value, tStatus2& status) {
  readF64(url, device, kExternalKind, kAttrExternalCalibrationTemperature, value, status);
}
void get1864(const tCaseInsensitiveWString& device, double& value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get1864(kLocalStore, name, value, status); });
}
void get1865(const std::string& url, const tCaseInsensitiveWString& device, tSSTimeAbsolute* value,
             tStatus2& status) {
  // Reads through the manager, whereas set1865 writes the same attribute through the calibration
  // storage.
  readTime(url, device, kSelfKind, kAttrSelfCalibrationTime, value, status);
}
void get1865(const tCaseInsensitiveWString& device, tSSTimeAbsolute* value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get1865(kLocalStore, name, value, status); });
}
void get1867(const std::string& url, const tCaseInsensitiveWString& device, double& value, tStatus2& status) {
  readF64(url, device, kSelfKind, kAttrSelfCalibrationTemperature, value, status);
}
void get1867(const tCaseInsensitiveWString& device, double& value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get1867(kLocalStore, name, value, status); });
}

void get1868(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status) {
  // Keeps the default mode, so a wrapper that cannot be made reports its own error.
  withManager(url, device, kAttrCalibrationNumber6248, status, [&](nQWCAL100::iCalibrationManager& manager) {
    std::uint32_t read = manager.get1868(status);
    if (status.isNotFatal()) value = read;
  });
}
void get1868(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get1868(kLocalStore, name, value, status); });
}

nQWMEL200::tAttribute<tCaseInsensitiveWString>* castToStringAttribute(nQWMEL200::iAttribute* attribute,
                                                                      tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // A cast that gives null becomes kErrorWrongClass, so a caller sees null only together with an
  // error.
  auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<tCaseInsensitiveWString>>(attribute);
  if (!typed) raise(status, kErrorWrongClass);
  return typed;
}

// ---- the device's temperature

void getDeviceCalibrationTemperature(tDriverClientWrapper& wrapper, double& temperature, tStatus2& status) {
  // Works on a wrapper that the caller already has and does not end it. The temperature is written
  // only after a good read.
  if (status.isFatal()) return;
  nQWDCL100::iDeviceClient* client = wrapper.getDeviceClient(status);
  // Remains null when there is no client or when the client lacks the interface, so one test below
  // covers both cases.
  nQWCAL100::iCalibrationTemperature* sensor = nullptr;
  if (client) {
    nQWOBK100::tLongStatus ignored = 0;
    sensor = nQWOBK100::classCast<nQWCAL100::iCalibrationTemperature>(
        client->getInterface(nQWCAL100::iCalibrationTemperature::staticGetClass(ignored), status));
  }
  if (!sensor) {
    // Whatever kept the interface from us, the device offers no temperature.
    clearStatus(status);
    raise(status, kErrorNoCalibrationInterface);
    return;
  }
  // From here on the sensor exists, and its own error is left standing.
  double read = sensor->getTemperature(status);
  if (status.isNotFatal()) temperature = read;
}

void get223B(const std::string& url, const tCaseInsensitiveWString& device, double& value, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tDriverClientWrapper wrapper(device, url, status);
    if (status.isFatal()) return;
    // The client lookup gets a separate status because its error is not passed on: a missing
    // client is reported as an attribute that is not provided.
    tStatus2 asking;
    nQWDCL100::iDeviceClient* client = wrapper.getDeviceClient(asking);
    if (!client) return raiseNotProvided(kAttrDeviceTemperature, device, status);
    getDeviceCalibrationTemperature(wrapper, value, status);
    // Only the error for a missing interface is turned into the attribute error. A sensor that
    // exists but fails to read keeps its own error, so the two cases can be told apart.
    if (status.code == kErrorNoCalibrationInterface) raiseNotProvided(kAttrDeviceTemperature, device, status);
  });
}
void get223B(const tCaseInsensitiveWString& device, double& value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get223B(kLocalStore, name, value, status); });
}

// ---- through the accessory manager

void get2FEB(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status) {
  // Here the attribute is used only if no accessory manager is found; the read itself goes through
  // the method of the manager.
  withAccessory(url, device, kAttrAccessorySetting12267, status,
                [&](nQWCAL110::iCalibrationAccessoryManager& accessory) {
                  std::uint32_t read = accessory.get2FEB(status);
                  if (status.isNotFatal()) value = read;
                });
}
void get2FEB(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get2FEB(kLocalStore, name, value, status); });
}
void set2FEB(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t value,
             tStatus2& status) {
  // The value goes straight to the accessory manager, and a refusal by it stays in the status
  // unchanged.
  withAccessory(
      url, device, kAttrAccessorySetting12267, status,
      [&](nQWCAL110::iCalibrationAccessoryManager& accessory) { accessory.set2FEB(value, status); });
}
void set2FEB(const tCaseInsensitiveWString& device, std::uint32_t value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { set2FEB(kLocalStore, name, value, status); });
}
void get2FEC(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status) {
  withAccessory(url, device, kAttrAccessorySetting12268, status,
                [&](nQWCAL110::iCalibrationAccessoryManager& accessory) {
                  std::uint32_t read = accessory.get2FEC(status);
                  if (status.isNotFatal()) value = read;
                });
}
void get2FEC(const tCaseInsensitiveWString& device, std::uint32_t& value, tStatus2& status) {
  onLocalDevice(device, status,
                [&](const tCaseInsensitiveWString& name) { get2FEC(kLocalStore, name, value, status); });
}

// ---- through the calibration storage

void set1865(const std::string& url, const tCaseInsensitiveWString& device, const tSSTimeAbsolute& value,
             tStatus2& status) {
  // transact takes a reference it may write to, so the constant argument is copied first.
  tSSTimeAbsolute written = value;
  transact(url, device, kAttrSelfCalibrationTime, tTransaction::write, written, status);
}

void set1867(const tCaseInsensitiveWString& device, double value, tStatus2& status) {
  // The name goes to the wrapper as given, without the parsing that onLocalDevice does for the
  // wide forms.
  transact(kLocalStore, device, kAttrSelfCalibrationTemperature, tTransaction::write, value, status);
}

void get3055(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t& value,
             tStatus2& status) {
  // Starts from the caller's value because transact builds its context from it, and works on a
  // copy so that value changes only when everything succeeded.
  std::uint32_t read = value;
  transact(url, device, kAttrStoredCalibrationNumber12373, tTransaction::read, read, status);
  if (status.isNotFatal()) value = read;
}

void set3055(const std::string& url, const tCaseInsensitiveWString& device, std::uint32_t value,
             tStatus2& status) {
  // The parameter is already a copy, so it can be handed to transact directly.
  transact(url, device, kAttrStoredCalibrationNumber12373, tTransaction::write, value, status);
}

void get3056(const std::string& url, const tCaseInsensitiveWString& device, tSSTimeAbsolute& value,
             tStatus2& status) {
  // Follows the same steps as get3055, with a time in place of a number.
  tSSTimeAbsolute read = value;
  transact(url, device, kAttrStoredCalibrationTime12374, tTransaction::read, read, status);
  if (status.isNotFatal()) value = read;
}

void set3056(const std::string& url, const tCaseInsensitiveWString& device, const tSSTimeAbsolute& value,
             tStatus2& status) {
  tSSTimeAbsolute written = value;
  transact(url, device, kAttrStoredCalibrationTime12374, tTransaction::write, written, status);
}

// ---- the calibration accessory

namespace {

// Runs a body on the accessory of an open calibration session. Unlike withAccessory it takes the
// wrapper of the session instead of making one, and has no attribute to name in an error.
template <class tBody>
void withSessionAccessory(std::uint32_t handle, tStatus2& status, tBody body) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    // The guard stays until the lambda ends, so the handle is held while the body runs.
    tCalHandleGuard guard(handle, status);
    // Without an accessory manager the body is skipped, and the status keeps what the lookup left
    // in it.
    if (nQWCAL110::iCalibrationAccessoryManager* accessory =
            getCalibrationAccessoryManager(guard.wrapper(), status))
      body(*accessory);
  });
}

}  // namespace

void MAPIDuvaneConnectCalAccChannels(std::uint32_t handle, const tCaseInsensitiveWString& first,
                                     const tCaseInsensitiveWString& second, tStatus2& status) {
  withSessionAccessory(handle, status, [&](nQWCAL110::iCalibrationAccessoryManager& accessory) {
    accessory.connectChannels(first, second, status);
  });
}

void MAPIDuvaneDisconnectCalAccChannels(std::uint32_t handle, tStatus2& status) {
  // Needs only the handle; the channels to release are not named.
  withSessionAccessory(handle, status, [&](nQWCAL110::iCalibrationAccessoryManager& accessory) {
    accessory.disconnectChannels(status);
  });
}

void MAPIDuvaneSetCalAccBridgeOutput(std::uint32_t handle, double value, tStatus2& status) {
  withSessionAccessory(handle, status, [&](nQWCAL110::iCalibrationAccessoryManager& accessory) {
    accessory.setBridgeOutput(value, status);
  });
}

// Works from a device name instead of a session handle, so no calibration session has to be open.
void MAPIDuvaneGetPossibleCalAccConnections(const tCaseInsensitiveWString& device,
                                            const tCaseInsensitiveWString& channel,
                                            std::vector<tCaseInsensitiveWString>& connections,
                                            tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    // Uses the local store and takes the device name as given.
    tDriverClientWrapper wrapper(device, kLocalStore, status);
    if (nQWCAL110::iCalibrationAccessoryManager* accessory = getCalibrationAccessoryManager(&wrapper, status))
      accessory->getPossibleConnections(channel, connections, status);
  });
}

}  // namespace nQWMSAI100
