#pragma once

/// Optional capabilities of an expert. An expert offers one when it has that capability; a caller asks for
/// it by class and treats a missing one as an unsupported capability (-89000 only where the caller expects
/// it). Implemented by device libraries, and by the stream expert for control operations. Every operation
/// takes the status last and does nothing when it already holds an error.

#include <cstdint>
#include <string>

#include "qwkpwu/controlOperation.h"
#include "qwkvra/rows.h"
#include "qwmel/attributes/iAttribute.h"
#include "qwmel/interfaces/iItemAdder.h"
#include "qwobku/tObject.h"
#include "qwosku/types.h"

namespace nQWMEL200 {

/// A device's part in the task's life cycle.
class iResourceController : public virtual nQWOBK100::tObject {
  QW_CLASS(iResourceController, nQWOBK100::tObject)
 public:
  /// The runtime controller applies the pending runtime-specification changes.
  virtual void applySettings(tStatus2& status) = 0;
  virtual void reserve(tStatus2& status) = 0;
  virtual void commit(tStatus2& status) = 0;
  virtual void start(tStatus2& status) = 0;
  virtual void stop(tStatus2& status) = 0;
  virtual void uncommit(tStatus2& status) = 0;
  virtual void unreserve(tStatus2& status) = 0;
  /// Called with a status of its own, whose errors are discarded.
  virtual void abort(tStatus2& status) = 0;
  /// A failed commit, start, stop or uncommit returns the task to reserved; called with a status of its
  /// own, whose errors are discarded.
  virtual void fallBack(tStatus2& status) = 0;
};

using tControlOperationAdder = iItemAdder<nQWHXT100::tControlOperation>;

/// The runtime control operations that a device needs in each step, for devices without a resource
/// controller.
class iControlProviderExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iControlProviderExpert, nQWOBK100::tObject)
 public:
  virtual void getCommitControlOperations(tControlOperationAdder& operations, tStatus2& status) = 0;
  virtual void getStartControlOperations(tControlOperationAdder& operations, tStatus2& status) = 0;
  virtual void getStopControlOperations(tControlOperationAdder& operations, tStatus2& status) = 0;
  virtual void getUncommitControlOperations(tControlOperationAdder& operations, tStatus2& status) = 0;
};

class iSupportedSyncStrategies : public virtual nQWOBK100::tObject {
  QW_CLASS(iSupportedSyncStrategies, nQWOBK100::tObject)
 public:
  /// Adds the class names of the synchronisation strategies that the device can take part in.
  virtual void getSupportedSyncStrategies(iItemAdder<std::string>& classNames, tStatus2& status) = 0;
};

class iWaitForNextSampleClockExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iWaitForNextSampleClockExpert, nQWOBK100::tObject)
 public:
  /// Waits at most `timeout` seconds for the next sample clock; `isLate` tells whether it was missed.
  virtual void waitForNextSampleClock(double timeout, std::uint32_t& isLate, tStatus2& status) = 0;
};

class iWaitForValidTimestamp : public virtual nQWOBK100::tObject {
  QW_CLASS(iWaitForValidTimestamp, nQWOBK100::tObject)
 public:
  /// Waits at most `timeout` seconds until the timestamp of `timestampEvent` is valid, and gives it.
  virtual void waitForValidTimestamp(tTimestampEvent timestampEvent, double timeout,
                                     tSSTimeAbsolute& timestamp, tStatus2& status) = 0;
};

class iWatchdogExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iWatchdogExpert, nQWOBK100::tObject)
 public:
  /// Watchdog control action 0.
  virtual void controlWatchdogAction0(tStatus2& status) = 0;
  /// Watchdog control action 1.
  virtual void controlWatchdogAction1(tStatus2& status) = 0;
};

/// The buffer attributes of a root device.
class iBufferExpert : public virtual nQWOBK100::tObject {
  QW_CLASS(iBufferExpert, nQWOBK100::tObject)
 public:
  virtual iAttribute* getNamedAttribute(tAttributeID id, const tNameList& deviceNames, tStatus2& status) = 0;
  virtual iAttribute* getAttribute(tAttributeID id, tStatus2& status) = 0;
  /// Device-defined.
  virtual void configureBuffer(nQWOBK100::tObject* argument, tStatus2& status) = 0;
};

class iChannelExpertScaler : public virtual nQWOBK100::tObject {
  QW_CLASS(iChannelExpertScaler, nQWOBK100::tObject)
 public:
  /// Converts a value of the channel with three selectors; a conversion that reverses the order of values
  /// sets `flags`, and the caller then swaps maximum and minimum.
  virtual double convertValue(double value, std::uint32_t direction, std::uint32_t firstSelector,
                              std::uint32_t secondSelector, std::uint32_t* flags, tStatus2& status) = 0;
};

class iDigitalPowerupStatesAccessor : public virtual nQWOBK100::tObject {
  QW_CLASS(iDigitalPowerupStatesAccessor, nQWOBK100::tObject)
 public:
  /// The class name of the device's power-up expert, to which the digital power-up functions pass their
  /// requests.
  virtual void getPowerupStatesExpertClassName(std::string& className, tStatus2& status) = 0;
};

/// The task's expert data as its runtime controller sees it: each operation reaches every resource
/// controller of the task in device-tree order.
class iResourceSettingsAndReservationManager : public virtual nQWOBK100::tObject {
  QW_CLASS(iResourceSettingsAndReservationManager, nQWOBK100::tObject)
 public:
  /// These three stop at the first error.
  virtual void applySettings(tStatus2& status) = 0;
  virtual void reserve(tStatus2& status) = 0;
  virtual void unreserve(tStatus2& status) = 0;
  /// These two give each controller a status of its own and leave the caller's alone.
  virtual void abort(tStatus2& status) = 0;
  virtual void fallBack(tStatus2& status) = 0;
};

}  // namespace nQWMEL200
