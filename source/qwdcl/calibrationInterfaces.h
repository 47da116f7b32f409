#pragma once

/// The calibration interfaces that device drivers implement and the driver-client wrapper hands out.
/// Their operations beyond the broker's belong to the calibration code.

#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWCAL100 {

class iCalibrationManager : public virtual nQWOBK100::tObject {
  QW_CLASS(iCalibrationManager, nQWOBK100::tObject)
};

/// Lends the device's calibration manager, one at a time.
class iCalibrationManagerBroker : public virtual nQWOBK100::tObject {
  QW_CLASS(iCalibrationManagerBroker, nQWOBK100::tObject)
 public:
  virtual iCalibrationManager* acquireCalibrationManager(nQWSDX100::tStatus2& status) = 0;
  virtual void releaseCalibrationManager(nQWSDX100::tStatus2& status) = 0;
};

}  // namespace nQWCAL100

namespace nQWCAL110 {

class iCalibrationInfoProvider : public virtual nQWOBK100::tObject {
  QW_CLASS(iCalibrationInfoProvider, nQWOBK100::tObject)
};

class iCalibrationStorage : public virtual nQWOBK100::tObject {
  QW_CLASS(iCalibrationStorage, nQWOBK100::tObject)
};

}  // namespace nQWCAL110
