#include "qwmsai/calibration/calibrationSteps.h"

#include <memory>

#include "qwdcl/tDriverClientWrapper.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::clearStatus;
using nQWKVRF100::raise;

namespace {

/// Replaces whatever the status holds by -200445.
void replaceByNoInterface(tStatus2& status) {
  clearStatus(status);
  raise(status, kErrorNoCalibrationInterface);
}

/// Whether the physical channels that the map holds, as a text, are the session device's.
bool mapNamesOnlySessionChannels(const tCalHandleGuard& guard, const tCalibrationContext& map,
                                 tStatus2& status) {
  std::int32_t ignored = 0;
  const auto* channels = nQWAVL100::castToValue<tCaseInsensitiveWString>(
      const_cast<nQWAVL100::iValue*>(map.find(kAttrPhysicalChannels)), ignored);
  return !channels || namesOnlySessionChannels(guard, channels->getValue(), status);
}

template <class T>
void queryPoints(std::uint32_t handle, const tCalibrationContext& map, std::vector<T>& points,
                 bool holdWhileCopying, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCalHandleGuard guard(handle, status);
    nQWCAL110::iCalibrationDataPointStrategy* strategy =
        getCalibrationDataPointStrategy(guard.wrapper(), status);
    if (!strategy || !mapNamesOnlySessionChannels(guard, map, status)) return;
    nQWAVL100::iValue* answer = nullptr;
    strategy->getAdjustmentPoints(map, &answer, status);
    std::unique_ptr<nQWAVL100::iValue> owned(answer);
    if (!holdWhileCopying) guard.leave();
    if (status.isFatal()) return;
    if (!owned) {
      raise(status, kErrorWrongClass);
      points.clear();
      return;
    }
    nQWAVL100::tValue<std::vector<T>> converted(*owned, status);
    points = converted.getValue();
  });
}

template <class T>
void calprPoints(std::uint32_t handle, std::vector<T>& points, tStatus2& status) {
  if (status.isFatal()) return;
  std::unique_ptr<nQWAVL100::iValue> answer(getCalprAdjustmentPoints(handle, status));
  if (status.isFatal()) return;
  if (!answer) return replaceByNoInterface(status);
  guardClientCall(status, [&] {
    nQWAVL100::tValue<std::vector<T>> converted(*answer, status);
    points = converted.getValue();
  });
  if (status.isFatal()) replaceByNoInterface(status);
}

/// The part of a physical channel's name after its device.
tCaseInsensitiveWString channelWithoutDevice(const tCaseInsensitiveWString& channel, tStatus2& status) {
  tCaseInsensitiveWString device, rest;
  parseNameToComponentsW(channel, device, rest, status);
  return rest;
}

void sendSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, const tCalMode* mode,
               const tCalSubMode* subMode, tStatus2& status) {
  sendToCollector(
      handle, tCollectorStep::setup, status,
      [&](tCalibrationContext& map, tStatus2& storing) {
        insertCalibrationPhysicalChannel(map, channelWithoutDevice(channel, storing), storing);
        if (mode) insertCalibrationI32(map, kCalKeyMode, mode, storing);
        if (subMode) insertCalibrationI32(map, kCalKeySubMode, subMode, storing);
        return true;
      },
      {}, &channel);
}

}  // namespace

// ---- typed stores

void insertCalibrationI32(tCalibrationContext& map, tAttributeID attribute, const std::int32_t* value,
                          tStatus2& status) {
  if (status.isNotFatal() && value) map.set(attribute, *value, status);
}

void insertCalibrationF64(tCalibrationContext& map, tAttributeID attribute, const double* value,
                          tStatus2& status) {
  if (status.isNotFatal() && value) map.set(attribute, *value, status);
}

void insertCalibrationF64Vector(tCalibrationContext& map, tAttributeID attribute,
                                const std::vector<double>& values, tStatus2& status) {
  if (status.isNotFatal()) map.set(attribute, values, status);
}

void insertCalibrationPhysicalChannel(tCalibrationContext& map, const tCaseInsensitiveWString& channel,
                                      tStatus2& status) {
  if (status.isNotFatal()) map.set(kAttrPhysicalChannels, channel, status);
}

bool acceptEnumeration(tStatusCode code, tAttributeID attribute, std::int32_t value,
                       std::span<const std::int32_t> accepted, tStatus2& status) {
  for (std::int32_t each : accepted)
    if (each == value) return true;
  raise(status, code,
        {{kUsageRequestedValue, nQWKVRF100::tEnumProperty{attribute, value}},
         {kUsageAcceptedValues, nQWKVRF100::tEnumProperty{attribute, accepted}}});
  return false;
}

// ---- frames

void sendToCollector(std::uint32_t handle, tCollectorStep step, tStatus2& status,
                     const std::function<bool(tCalibrationContext&, tStatus2&)>& prepare,
                     const std::function<void(nQWCAL110::iCalibrationDataCollector&, tStatus2&)>& finish,
                     const tCaseInsensitiveWString* named) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCalHandleGuard guard(handle, status);
    nQWCAL110::iCalibrationDataCollector* collector = getCalibrationDataCollector(guard.wrapper(), status);
    if (!collector) return;
    tCalibrationContext map;
    if (!prepare(map, status)) return;
    if (named ? !namesOnlySessionChannels(guard, *named, status)
              : !mapNamesOnlySessionChannels(guard, map, status))
      return;
    if (step == tCollectorStep::setup)
      collector->setup(map, status);
    else
      collector->adjust(map, status);
    if (finish) finish(*collector, status);
  });
}

void queryAdjustmentPoints(std::uint32_t handle, const tCalibrationContext& map, std::vector<double>& points,
                           bool holdWhileCopying, tStatus2& status) {
  queryPoints(handle, map, points, holdWhileCopying, status);
}

void queryAdjustmentPoints(std::uint32_t handle, const tCalibrationContext& map,
                           std::vector<std::int32_t>& points, bool holdWhileCopying, tStatus2& status) {
  queryPoints(handle, map, points, holdWhileCopying, status);
}

// ---- one-value adjustments

void adjustCalibrationWithValue(std::int32_t code, std::uint32_t handle, double value, tStatus2& status) {
  sendToCollector(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    insertCalibrationI32(map, kCalKeyProcedure, &code, storing);
    insertCalibrationI32(map, kCalKeyMode, &kCalModeAdjust, storing);
    insertCalibrationF64(map, kCalKeyAdjustmentValue, &value, storing);
    return true;
  });
}

void MAPIVSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureVSeries, handle, value, status);
}
void adjustGVKTimebaseCal(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureGVKTimebase, handle, value, status);
}
void MAPIRSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureRSeries, handle, value, status);
}
void MAPITSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureTSeries, handle, value, status);
}
void MAPIWSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureWSeries, handle, value, status);
}
void MAPIUSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureUSeries, handle, value, status);
}
void MAPIDuvaneModelBCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureDuvaneModelB, handle, value, status);
}
void MAPIDuvaneModelHCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureDuvaneModelH, handle, value, status);
}
void MAPIDuvaneModelGCalAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureDuvaneModelG, handle, value, status);
}
void MAPIJXNCalTimebaseAdjust(std::uint32_t handle, double value, tStatus2& status) {
  adjustCalibrationWithValue(kCalProcedureJXNTimebase, handle, value, status);
}

// ---- device-independent procedures

void calprPhysicalChannelOnlySetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                                   tStatus2& status) {
  sendSetup(handle, channel, nullptr, nullptr, status);
}

void calprSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, tCalMode mode,
                tStatus2& status) {
  sendSetup(handle, channel, &mode, nullptr, status);
}

void calprSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, tCalMode mode,
                tCalSubMode subMode, tStatus2& status) {
  sendSetup(handle, channel, &mode, &subMode, status);
}

void calprCalAdjust(std::uint32_t handle, tStatus2& status) {
  sendToCollector(handle, tCollectorStep::adjust, status,
                  [](tCalibrationContext&, tStatus2&) { return true; });
}

void calprCalAdjustUsingValue(std::uint32_t handle, double value, tStatus2& status) {
  sendToCollector(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    insertCalibrationF64(map, kCalKeyAdjustmentValue, &value, storing);
    return true;
  });
}

void calprUpdateI32(std::uint32_t handle, std::int32_t value, tStatus2& status) {
  sendToCollector(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    insertCalibrationI32(map, kCalKeyUpdateValue, &value, storing);
    return true;
  });
}

nQWAVL100::iValue* getCalprAdjustmentPoints(std::uint32_t handle, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWAVL100::iValue* points = nullptr;
  guardClientCall(status, [&] {
    tCalHandleGuard guard(handle, status);
    if (status.isFatal()) return;
    nQWCAL110::iCalibrationDataCollector* collector = getCalibrationDataCollector(guard.wrapper(), status);
    if (!collector) return;
    tCalibrationContext step;
    collector->getResults(step, status);
    nQWCAL110::iCalibrationInfoProvider* provider =
        status.isFatal() ? nullptr : guard.wrapper()->getCalibrationInfoProvider(status);
    if (!provider || status.isFatal()) return replaceByNoInterface(status);
    tCalibrationContext answer;
    provider->getCalibrationInfo(step, kCalInfoAdjustmentPoints, answer, status);
    const nQWAVL100::iValue* found = answer.find(kCalKeyAdjustmentPoints);
    if (status.isFatal() || !found) return replaceByNoInterface(status);
    tStatus2 copying;
    points = found->clone(copying);
  });
  return points;
}

void calprGetAdjustmentPointsf64(std::uint32_t handle, std::vector<double>& points, tStatus2& status) {
  calprPoints(handle, points, status);
}

void calprGetAdjustmentPointsI32(std::uint32_t handle, std::vector<std::int32_t>& points, tStatus2& status) {
  calprPoints(handle, points, status);
}

}  // namespace nQWMSAI100
