// Express signal-conditioning modules: one call on the module's data collector or data point strategy
// per step; four models share their bodies and differ in their procedure codes.

#include <array>

#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/status/calibration.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportItems.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

constexpr std::array<std::int32_t, 3> kAcceptedKinds{kCalAdjustmentKind12467, kCalAdjustmentKind14813,
                                                     kBridgeScalingNone};

template <class tFill>
void step(std::uint32_t handle, tCollectorStep kind, tStatus2& status, tFill fill) {
  sendToCollector(handle, kind, status, [&](tCalibrationContext& map, tStatus2& storing) {
    fill(map, storing);
    return true;
  });
}

/// The map is built before the handle is taken, which is held until the points are copied.
template <class tFill>
void points(std::uint32_t handle, std::vector<double>& result, tStatus2& status, tFill fill) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCalibrationContext map;
    fill(map, status);
    queryAdjustmentPoints(handle, map, result, true, status);
  });
}

}  // namespace

void MAPIDuvaneModelGrpACalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                                 tStatus2& status) {
  step(handle, tCollectorStep::setup, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, kCalProcedureDuvaneGroupASetup, storing);
    map.set(kAttrExcitationValue, value, storing);
    map.set(kAttrPhysicalChannels, channel, storing);
  });
}

void MAPIDuvaneModelGrpACalAdjust(std::uint32_t handle, double first, double second, std::int32_t kind,
                                  tStatus2& status) {
  sendToCollector(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    if (!acceptEnumeration(kErrorCalibrationKindInvalid, kCalKeyAdjustmentKind, kind, kAcceptedKinds,
                           storing))
      return false;
    map.set(kCalKeyProcedure, kCalProcedureDuvaneGroupAAdjust, storing);
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kCalKeyValue6275, second, storing);
    map.set(kCalKeyValue10718, first, storing);
    map.set(kCalKeyAdjustmentKind, kind, storing);
    return true;
  });
}

void setupDuvaneCalWithCode(std::uint32_t handle, std::int32_t code, const tCaseInsensitiveWString& channel,
                            double first, double second, tStatus2& status) {
  step(handle, tCollectorStep::setup, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, code, storing);
    map.set(kAttrRangeMaximum, first, storing);
    map.set(kAttrRangeMinimum, second, storing);
    map.set(kAttrPhysicalChannels, channel, storing);
  });
}

void adjustDuvaneCalWithCode(std::uint32_t handle, std::int32_t code, double value, tStatus2& status) {
  step(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, code, storing);
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kCalKeyValue10718, value, storing);
  });
}

void getDuvaneAdjustmentPointsWithCode(std::uint32_t handle, std::int32_t code, std::vector<double>& result,
                                       tStatus2& status) {
  points(handle, result, status,
         [&](tCalibrationContext& map, tStatus2& storing) { map.set(kCalKeyProcedure, code, storing); });
}

void MAPIDuvaneModelCCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                              double second, tStatus2& status) {
  if (status.isNotFatal())
    setupDuvaneCalWithCode(handle, kCalProcedureDuvaneModelCSetup, channel, first, second, status);
}
void MAPIDuvaneModelDCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                              double second, tStatus2& status) {
  if (status.isNotFatal())
    setupDuvaneCalWithCode(handle, kCalProcedureDuvaneModelDSetup, channel, first, second, status);
}
void MAPIDuvaneModelECalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                              double second, tStatus2& status) {
  if (status.isNotFatal())
    setupDuvaneCalWithCode(handle, kCalProcedureDuvaneModelESetup, channel, first, second, status);
}
void MAPIDuvaneModelFCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                              double second, tStatus2& status) {
  if (status.isNotFatal())
    setupDuvaneCalWithCode(handle, kCalProcedureDuvaneModelFSetup, channel, first, second, status);
}

void MAPIDuvaneModelCCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  if (status.isNotFatal()) adjustDuvaneCalWithCode(handle, kCalProcedureDuvaneModelCAdjust, value, status);
}
void MAPIDuvaneModelDCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  if (status.isNotFatal()) adjustDuvaneCalWithCode(handle, kCalProcedureDuvaneModelDAdjust, value, status);
}
void MAPIDuvaneModelECalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  if (status.isNotFatal()) adjustDuvaneCalWithCode(handle, kCalProcedureDuvaneModelEAdjust, value, status);
}
void MAPIDuvaneModelFCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  if (status.isNotFatal()) adjustDuvaneCalWithCode(handle, kCalProcedureDuvaneModelFAdjust, value, status);
}

void MAPIDuvaneModelCGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& result,
                                            tStatus2& status) {
  if (status.isNotFatal())
    getDuvaneAdjustmentPointsWithCode(handle, kCalProcedureDuvaneModelCAdjust, result, status);
}
void MAPIDuvaneModelDGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& result,
                                            tStatus2& status) {
  if (status.isNotFatal())
    getDuvaneAdjustmentPointsWithCode(handle, kCalProcedureDuvaneModelDAdjust, result, status);
}
void MAPIDuvaneModelEGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& result,
                                            tStatus2& status) {
  if (status.isNotFatal())
    getDuvaneAdjustmentPointsWithCode(handle, kCalProcedureDuvaneModelEAdjust, result, status);
}
void MAPIDuvaneModelFGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& result,
                                            tStatus2& status) {
  if (status.isNotFatal())
    getDuvaneAdjustmentPointsWithCode(handle, kCalProcedureDuvaneModelFAdjust, result, status);
}

void MAPIDuvaneModelJCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                              tUsageTypeAO usage, double value, tStatus2& status) {
  step(handle, tCollectorStep::setup, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, kCalProcedureDuvaneModelJSetup, storing);
    map.set(kAttrOutputType4360, usage, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
    map.set(kAttrPhysicalChannels, channel, storing);
  });
}

void MAPIDuvaneModelJCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                               tStatus2& status) {
  step(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kAttrPhysicalChannels, channel, storing);
    map.set(kCalKeyProcedure, kCalProcedureDuvaneModelJAdjust, storing);
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
  });
}

void MAPIDuvaneModelJGetAdjustmentPointsF64(std::uint32_t handle, tUsageTypeAO usage,
                                            std::vector<double>& result, tStatus2& status) {
  points(handle, result, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kAttrOutputType4360, usage, storing);
    map.set(kCalKeyProcedure, kCalProcedureDuvaneModelJAdjust, storing);
  });
}

void MAPIDuvaneModelKCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                              std::int32_t value, double first, double second, double third,
                              tStatus2& status) {
  step(handle, tCollectorStep::setup, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, kCalProcedureDuvaneModelKSetup, storing);
    map.set(kAttrMeasurementType1685, value, storing);
    map.set(kAttrRangeMaximum, first, storing);
    map.set(kAttrRangeMinimum, second, storing);
    map.set(kAttrExcitationValue, third, storing);
    map.set(kAttrPhysicalChannels, channel, storing);
  });
}

void MAPIDuvaneModelKCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustDuvaneCalWithCode(handle, kCalProcedureDuvaneModelKAdjust, value, status);
}

void MAPIDuvaneModelKGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& result,
                                            tStatus2& status) {
  getDuvaneAdjustmentPointsWithCode(handle, kCalProcedureDuvaneModelKAdjust, result, status);
}

void MAPIDuvaneModelLCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                               tStatus2& status) {
  step(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kAttrPhysicalChannels, channel, storing);
    map.set(kCalKeyProcedure, kCalProcedureDuvaneModelL, storing);
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
  });
}

void MAPIDuvaneModelMCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channels,
                               const std::vector<double>& values, tStatus2& status) {
  if (status.isFatal()) return;
  bool counted = false;
  guardClientCall(status, [&] {
    tNameVector names;
    parseColonSyntaxStringToVectorW(channels, names, status);
    if (names.size() == values.size() && status.isNotFatal()) return void(counted = true);
    nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription description;
    addU32ReportItem(description, kUsagePhysicalChannelCount, static_cast<std::uint32_t>(names.size()));
    addU32ReportItem(description, kUsageValueCount, static_cast<std::uint32_t>(values.size()));
    if (status.isNotFatal()) raise(status, kErrorCalibrationValueCountMismatch, description);
  });
  if (!counted) return;
  step(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kAttrPhysicalChannels, channels, storing);
    map.set(kCalKeyProcedure, kCalProcedureDuvaneModelM, storing);
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kCalKeyValues12294, values, storing);
  });
}

}  // namespace nQWMSAI100
