#pragma once

/// The calibration interfaces that device drivers implement and the driver-client wrapper, a device's
/// calibration manager or its data collector hand out. A caller reaches one by asking for its registered
/// class and casting the answer; the broker neither creates nor deletes one. Every operation takes the
/// status last and does nothing when it already holds an error. The data maps passed by reference are the
/// caller's, built for one call; an operation that answers with data fills the map it is given empty.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/tObject.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWAVL100 {
class iValue;
}

namespace nQWCAL100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWOBK100::tClass;
using nQWOBK100::tObject;
using nQWSDX100::tStatus2;

/// How a session ends; passed to the device as it is given.
using tEndCalAction = std::int32_t;

/// The calibration data map of one call: attribute ID to boxed value (qwcal/tCalibrationContext.h).
class tCalibrationContext;

class iCalibrationManager : public virtual tObject {
  QW_CLASS(iCalibrationManager, tObject)
 public:
  /// Opens a session and writes its handle, unique in the process.
  virtual void initExternalCalibration(const std::u16string& password, std::uint32_t& handle,
                                       tStatus2& status) = 0;
  virtual void closeExternalCalibration(tEndCalAction action, const std::uint32_t& handle,
                                        tStatus2& status) = 0;
  /// Kind 0 the external calibration, kind 1 the self calibration.
  virtual tSSTimeAbsolute getCalibrationTime(std::int32_t kind, tStatus2& status) = 0;
  virtual double getCalibrationF64(std::int32_t kind, tStatus2& status) = 0;
  virtual void changeExternalCalibrationPassword(const std::u16string& password,
                                                 const std::u16string& newPassword, tStatus2& status) = 0;
  virtual std::u16string get1861(tStatus2& status) = 0;
  virtual void set1861(const std::u16string& value, tStatus2& status) = 0;
  virtual std::uint32_t get191C(tStatus2& status) = 0;
  /// Non-zero when the device can be calibrated.
  virtual std::uint32_t isCalibrationSupported(tStatus2& status) = 0;
  virtual void selfCalibrate(tStatus2& status) = 0;
  virtual std::uint32_t get1868(tStatus2& status) = 0;
  virtual void restoreLastExternalCalibrationConstants(tStatus2& status) = 0;
};

/// Lends the device's calibration manager, one at a time.
class iCalibrationManagerBroker : public virtual tObject {
  QW_CLASS(iCalibrationManagerBroker, tObject)
 public:
  virtual iCalibrationManager* acquireCalibrationManager(tStatus2& status) = 0;
  virtual void releaseCalibrationManager(tStatus2& status) = 0;
};

/// Records values for a session, then runs a set-up or an adjustment step with them.
class iCalibrationAdjuster : public virtual tObject {
  QW_CLASS(iCalibrationAdjuster, tObject)
 public:
  virtual void setAttribute(std::uint32_t handle, tAttributeID attribute, const nQWAVL100::iValue& value,
                            tStatus2& status) = 0;
  virtual void setup(std::uint32_t handle, tStatus2& status) = 0;
  virtual void adjust(std::uint32_t handle, tStatus2& status) = 0;
};

class iCalibrationTemperature : public virtual tObject {
  QW_CLASS(iCalibrationTemperature, tObject)
 public:
  /// The device's present temperature.
  virtual double getTemperature(tStatus2& status) = 0;
};

// Named by the drivers; the library calls none of their operations.
class iAIAcquisitionManager : public virtual tObject {
  QW_CLASS(iAIAcquisitionManager, tObject)
};

}  // namespace nQWCAL100

namespace nQWCAL110 {

using nQWCAL100::tCalibrationContext;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWOBK100::tClass;
using nQWOBK100::tObject;
using nQWSDX100::tStatus2;

/// The second generation: hands out the data collector, the data point strategy and the accessory
/// manager by class.
class iCalibrationManager : public virtual nQWCAL100::iCalibrationManager {
  QW_CLASS(iCalibrationManager, nQWCAL100::iCalibrationManager)
 public:
  /// An object of the class, owned by the manager; null when it has none.
  virtual tObject* getCalibrationInterface(const tClass& type, tStatus2& status) = 0;
};

class iCalibrationDataCollector : public virtual tObject {
  QW_CLASS(iCalibrationDataCollector, tObject)
 public:
  /// An object of the class (the as-found error provider), owned by the collector; null when it has none.
  virtual tObject* getCalibrationInterface(const tClass& type, tStatus2& status) = 0;
  virtual void setup(const tCalibrationContext& step, tStatus2& status) = 0;
  /// Fills `results` with what the last set-up or adjustment gave.
  virtual void getResults(tCalibrationContext& results, tStatus2& status) = 0;
  virtual void adjust(const tCalibrationContext& step, tStatus2& status) = 0;
};

class iCalibrationDataPointStrategy : public virtual tObject {
  QW_CLASS(iCalibrationDataPointStrategy, tObject)
 public:
  /// On success `*points` (null on entry) is a new boxed vector that the caller owns.
  virtual void getAdjustmentPoints(const tCalibrationContext& step, nQWAVL100::iValue** points,
                                   tStatus2& status) = 0;
};

class iCalibrationAsFoundErrorProvider : public virtual tObject {
  QW_CLASS(iCalibrationAsFoundErrorProvider, tObject)
 public:
  /// The errors found before the adjustment that `step` just made.
  virtual void getAsFoundErrors(const tCalibrationContext& step, double* first, double* second, double* third,
                                tStatus2& status) = 0;
};

class iCalibrationInfoProvider : public virtual tObject {
  QW_CLASS(iCalibrationInfoProvider, tObject)
 public:
  /// Fills `answer` with what the query kind asks about the step.
  virtual void getCalibrationInfo(const tCalibrationContext& step, std::int32_t kind,
                                  tCalibrationContext& answer, tStatus2& status) = 0;
};

/// The device's store of calibration information. Every use is bracketed by openStorage and closeStorage;
/// in between an area is selected and one read or write transaction runs.
class iCalibrationStorage : public virtual tObject {
  QW_CLASS(iCalibrationStorage, tObject)
 public:
  virtual void openStorage(tStatus2& status) = 0;
  virtual void closeStorage(tStatus2& status) = 0;
  virtual void selectArea(std::int32_t area, tStatus2& status) = 0;
  virtual void beginRead(tStatus2& status) = 0;
  virtual void beginWrite(tStatus2& status) = 0;
  virtual void endTransaction(tStatus2& status) = 0;
  /// `what` names the attribute.
  virtual void writeValue(const tCalibrationContext& what, const nQWAVL100::iValue& value,
                          tStatus2& status) = 0;
  /// `value` is of the attribute's type and receives what is stored.
  virtual void readValue(const tCalibrationContext& what, nQWAVL100::iValue& value, tStatus2& status) = 0;
};

/// The external calibration accessory of a module: routes its channels and drives its bridge output.
class iCalibrationAccessoryManager : public virtual tObject {
  QW_CLASS(iCalibrationAccessoryManager, tObject)
 public:
  virtual void connectChannels(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                               tStatus2& status) = 0;
  virtual void disconnectChannels(tStatus2& status) = 0;
  /// Fills `connections` as the device sees fit.
  virtual void getPossibleConnections(const tCaseInsensitiveWString& channel,
                                      std::vector<tCaseInsensitiveWString>& connections,
                                      tStatus2& status) = 0;
  virtual void setBridgeOutput(double value, tStatus2& status) = 0;
  virtual std::uint32_t get2FEB(tStatus2& status) = 0;
  virtual void set2FEB(std::uint32_t value, tStatus2& status) = 0;
  virtual std::uint32_t get2FEC(tStatus2& status) = 0;
};

// Named by the drivers; the library calls none of their operations.
class iCalibrationDataProcessor : public virtual tObject {
  QW_CLASS(iCalibrationDataProcessor, tObject)
};
class iCalibrationDataSupplier : public virtual tObject {
  QW_CLASS(iCalibrationDataSupplier, tObject)
};
class iCalibrationStorageStrategy : public virtual tObject {
  QW_CLASS(iCalibrationStorageStrategy, tObject)
};
class iCalibrationManagerBroker : public virtual tObject {
  QW_CLASS(iCalibrationManagerBroker, tObject)
};

}  // namespace nQWCAL110
