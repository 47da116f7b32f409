#pragma once

/// The interfaces of the classes that calibrate the channels of a task. A channel names the class that
/// calibrates it (in a channel attribute, or through its device class); the task-based calibration
/// functions create that class by name for the channels that name it, call its one operation with the
/// caller's task and those channels' names, and delete it again. The library implements the shunt and
/// bridge-null interfaces itself; device libraries may register further classes for any of them. Each
/// operation takes the status last and does nothing when it already holds an error.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {
class tTask;
}

namespace nQWCAL100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tChannelNameVector = std::vector<tCaseInsensitiveWString>;

using tShuntElementLocation = std::int32_t;
using tShuntCalSelect = std::int32_t;
using tBridgeShuntCalSource = std::int32_t;

class iShuntCalibration : public virtual nQWOBK100::tObject {
  QW_CLASS(iShuntCalibration, nQWOBK100::tObject)
 public:
  virtual void performShuntCalibration(nQWMSAI100::tTask* task, const tChannelNameVector& channels,
                                       double shuntResistorValue, tShuntElementLocation location,
                                       double bridgeResistance, std::uint32_t skipUnsupportedChannels,
                                       tStatus2& status) = 0;
};

/// The later form, which also takes the shunt select and source.
class iShuntCalibration2 : public virtual iShuntCalibration {
  QW_CLASS(iShuntCalibration2, iShuntCalibration)
 public:
  virtual void performShuntCalibrationEx(nQWMSAI100::tTask* task, const tChannelNameVector& channels,
                                         double shuntResistorValue, tShuntElementLocation location,
                                         tShuntCalSelect select, tBridgeShuntCalSource source,
                                         double bridgeResistance, std::uint32_t skipUnsupportedChannels,
                                         tStatus2& status) = 0;
};

class iBridgeNullCalibration : public virtual nQWOBK100::tObject {
  QW_CLASS(iBridgeNullCalibration, nQWOBK100::tObject)
 public:
  virtual void performBridgeNullCalibration(nQWMSAI100::tTask* task, const tChannelNameVector& channels,
                                            tStatus2& status) = 0;
};

}  // namespace nQWCAL100

namespace nQWCAL110 {

class iThermocoupleLeadOffsetNullingCalibration : public virtual nQWOBK100::tObject {
  QW_CLASS(iThermocoupleLeadOffsetNullingCalibration, nQWOBK100::tObject)
 public:
  virtual void performLeadOffsetNullingCalibration(nQWMSAI100::tTask* task,
                                                   const nQWCAL100::tChannelNameVector& channels,
                                                   nQWCAL100::tStatus2& status) = 0;
};

}  // namespace nQWCAL110
