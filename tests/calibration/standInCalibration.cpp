/*
 * Lends driver clients whose simulated calibration misbehaves in one chosen way.
 * injectCalibrationFault stores the fault under the device's GUID and then registers the client
 * class for that device by name. When a client is attached to an object holding that GUID, it
 * looks the fault up and copies it into its calibration, whose overrides act on it; the client
 * itself reads it to decide which manager to lend. The fault table is shared by all devices behind
 * one mutex, while a blocked adjustment and its test meet at a separate process-wide gate.
 */
#include "standInCalibration.h"

#include <map>

#include "qwobku/tGUID.h"

namespace nTest {

namespace {

std::mutex faultsLock;
// Entries are overwritten but not erased, so a device keeps its last fault until another is
// injected, none included.
std::map<tSSGUID, tCalibrationFault> faults;

tCalibrationFault faultOf(const tSSGUID& device) {
  std::lock_guard guard(faultsLock);
  auto found = faults.find(device);
  return found == faults.end() ? tCalibrationFault::none : found->second;
}

/// The simulated calibration with the fault of its device.
class tFaultyCalibration final : public nQWSIMDEV100::tSimulatedCalibration {
 public:
  tCalibrationFault fault = tCalibrationFault::none;

  void initExternalCalibration(const std::u16string& password, std::uint32_t& handle,
                               nQWSDX100::tStatus2& status) override {
    // The base opens the session first. The handle is swapped only if that worked, so a failed
    // open leaves both the handle and _fixed as they were.
    tSimulatedCalibration::initExternalCalibration(password, handle, status);
    if (fault == tCalibrationFault::fixedHandle && status.isNotFatal()) {
      _fixed = handle;
      handle = kFixedHandle;
    }
  }
  void closeExternalCalibration(nQWCAL100::tEndCalAction action, const std::uint32_t& handle,
                                nQWSDX100::tStatus2& status) override {
    // The base knows the session by the handle it issued. If it issued 5, the caller holds 77, and
    // closing 77 passes 5 on.
    tSimulatedCalibration::closeExternalCalibration(action, handle == kFixedHandle ? _fixed : handle, status);
  }
  nQWOBK100::tObject* getCalibrationInterface(const nQWOBK100::tClass& type,
                                              nQWSDX100::tStatus2& status) override {
    if (fault == tCalibrationFault::firstGenerationOnly) return nullptr;
    return tSimulatedCalibration::getCalibrationInterface(type, status);
  }
  void adjust(const tCalibrationContext& step, nQWSDX100::tStatus2& status) override {
    // Waits before the base's adjust runs, so the simulated device has not begun this step while
    // the gate is shut.
    if (fault == tCalibrationFault::blockingAdjustment) tAdjustmentGate::instance().enterAndWait();
    tSimulatedCalibration::adjust(step, status);
    // The base has already carried out the step when the error is set, and an error of its own is
    // kept.
    if (fault == tCalibrationFault::failingAdjustment && status.isNotFatal())
      status.setCodeByRule(kInjectedError, "standin", __FILE__, __LINE__, nullptr);
  }
  using tSimulatedCalibration::adjust;

 private:
  std::uint32_t _fixed = 0;
};

/// A manager of the first generation only, run by the device's calibration.
class tOlderManager final : public nQWCAL100::iCalibrationManager {
 public:
  // Each call still reaches the same calibration with its fault, but this object implements only
  // iCalibrationManager.
  explicit tOlderManager(nQWCAL100::iCalibrationManager& device) : _device(device) {}
  void initExternalCalibration(const std::u16string& password, std::uint32_t& handle,
                               nQWSDX100::tStatus2& status) override {
    _device.initExternalCalibration(password, handle, status);
  }
  void closeExternalCalibration(nQWCAL100::tEndCalAction action, const std::uint32_t& handle,
                                nQWSDX100::tStatus2& status) override {
    _device.closeExternalCalibration(action, handle, status);
  }
  tSSTimeAbsolute getCalibrationTime(std::int32_t kind, nQWSDX100::tStatus2& status) override {
    return _device.getCalibrationTime(kind, status);
  }
  double getCalibrationF64(std::int32_t kind, nQWSDX100::tStatus2& status) override {
    return _device.getCalibrationF64(kind, status);
  }
  void changeExternalCalibrationPassword(const std::u16string& password, const std::u16string& newPassword,
                                         nQWSDX100::tStatus2& status) override {
    _device.changeExternalCalibrationPassword(password, newPassword, status);
  }
  std::u16string get1861(nQWSDX100::tStatus2& status) override { return _device.get1861(status); }
  void set1861(const std::u16string& value, nQWSDX100::tStatus2& status) override {
    _device.set1861(value, status);
  }
  std::uint32_t get191C(nQWSDX100::tStatus2& status) override { return _device.get191C(status); }
  std::uint32_t isCalibrationSupported(nQWSDX100::tStatus2& status) override {
    return _device.isCalibrationSupported(status);
  }
  void selfCalibrate(nQWSDX100::tStatus2& status) override { _device.selfCalibrate(status); }
  std::uint32_t get1868(nQWSDX100::tStatus2& status) override { return _device.get1868(status); }
  void restoreLastExternalCalibrationConstants(nQWSDX100::tStatus2& status) override {
    _device.restoreLastExternalCalibrationConstants(status);
  }

 private:
  nQWCAL100::iCalibrationManager& _device;
};

}  // namespace

/// A driver client whose calibration carries its device's fault.
class tStandInCalibrationDriverClient final : public nQWHXT120::iDriverClient,
                                              public nQWCAL100::iCalibrationManagerBroker {
  QW_CLASS(tStandInCalibrationDriverClient, nQWHXT120::iDriverClient, nQWCAL100::iCalibrationManagerBroker)
 public:
  // An object that is no GUID, or a status already fatal, changes nothing and reports nothing. The
  // fault is copied here, so a later injection does not reach a client already attached.
  void attachObject(nQWOBK100::tObject* object, nQWSDX100::tStatus2& status) override {
    auto* guid = nQWOBK100::classCast<nQWOBK100::tGUID>(object);
    if (!guid || status.isFatal()) return;
    _calibration.setDevice(guid->value);
    _calibration.fault = faultOf(guid->value);
  }
  void selfTest(nQWSDX100::tStatus2&) override {}
  void reset(nQWSDX100::tStatus2&) override {}
  nQWOBK100::tObject* getInterface(const nQWOBK100::tClass& type, nQWSDX100::tStatus2&) override {
    if (type.isEmpty()) return nullptr;
    if (___CPPKRLDynamicCast(type.record()->classID()))
      return static_cast<nQWOBK100::tObject*>(static_cast<nQWHXT120::iDriverClient*>(this));
    // With noManager this route must answer null too, or the calibration could still be reached
    // through its interfaces.
    return _calibration.fault == tCalibrationFault::noManager ? nullptr : _calibration.faceOf(type);
  }
  // Lends a pointer to a member: the client stays the owner, so releasing does nothing and the
  // pointer ends with the client.
  nQWCAL100::iCalibrationManager* acquireCalibrationManager(nQWSDX100::tStatus2&) override {
    if (_calibration.fault == tCalibrationFault::olderManager) return &_older;
    return _calibration.fault == tCalibrationFault::noManager ? nullptr : &_calibration;
  }
  void releaseCalibrationManager(nQWSDX100::tStatus2&) override {}

 private:
  tFaultyCalibration _calibration;
  // Refers to _calibration, which must stay declared first so that it is built before this and
  // destroyed after it.
  tOlderManager _older{_calibration};
};

QW_DEFINE_CLASS(tStandInCalibrationDriverClient);

namespace {

constexpr nQWOBK100::tRegistration kStandIns[] = {
    nQWOBK100::registration<tStandInCalibrationDriverClient>("nTest::tStandInCalibrationDriverClient"),
};

}  // namespace

void enrollStandIns() { nQWOBK100::enroll(kStandIns); }
void withdrawStandIns() { nQWOBK100::withdraw(kStandIns); }

void injectCalibrationFault(const tSSGUID& device, tCalibrationFault fault, nQWSDX100::tStatus2& status) {
  {
    // The lock ends before the registration: a client attached during that call would take the
    // same mutex in faultOf and deadlock.
    std::lock_guard guard(faultsLock);
    faults[device] = fault;
  }
  nQWHXT120::tDriverBroker::registerDriverClient(device, "nTest::tStandInCalibrationDriverClient", status);
}

tAdjustmentGate& tAdjustmentGate::instance() {
  static tAdjustmentGate gate;
  return gate;
}

// Neither flag is set back. After the first release, later adjustments pass straight through and
// waitUntilEntered returns at once.
void tAdjustmentGate::enterAndWait() {
  std::unique_lock hold(_lock);
  _entered = true;
  _changed.notify_all();
  _changed.wait(hold, [this] { return _released; });
}

void tAdjustmentGate::waitUntilEntered() {
  std::unique_lock hold(_lock);
  _changed.wait(hold, [this] { return _entered; });
}

// Both kinds of waiter share _changed, so all are notified; waking just one might pick a thread
// that waits for _entered.
void tAdjustmentGate::release() {
  std::lock_guard hold(_lock);
  _released = true;
  _changed.notify_all();
}

}  // namespace nTest
