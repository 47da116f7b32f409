#pragma once

/// The steps of an external calibration that the library forwards to a session's device: each packs its
/// arguments into a calibration data map under fixed attribute IDs and hands it to one operation of the
/// device's data collector or data point strategy, under the handle's guard. The library interprets no
/// value. Every function takes the status last and does nothing when it already holds an error.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "qwcal/tCalibrationContext.h"
#include "qwmsai/calibration/calibrationSessions.h"

namespace nQWMSAI100 {

using nQWCAL100::tCalibrationContext;
using tCalMode = std::int32_t;
using tCalSubMode = std::int32_t;

// ---- typed stores into a map

void insertCalibrationI32(tCalibrationContext& map, tAttributeID attribute, const std::int32_t* value,
                          tStatus2& status);
void insertCalibrationF64(tCalibrationContext& map, tAttributeID attribute, const double* value,
                          tStatus2& status);
void insertCalibrationF64Vector(tCalibrationContext& map, tAttributeID attribute,
                                const std::vector<double>& values, tStatus2& status);
void insertCalibrationPhysicalChannel(tCalibrationContext& map, const tCaseInsensitiveWString& channel,
                                      tStatus2& status);
template <tAttributeID kAttribute>
void insertCalibrationU32(tCalibrationContext& map, const std::uint32_t* value, tStatus2& status) {
  if (status.isNotFatal() && value) map.set(kAttribute, *value, status);
}

// ---- the frames that every family step follows

/// Under the handle's guard: looks up the data collector, lets `prepare` fill a new map (false skips the
/// device call), calls the collector's set-up or adjustment with it, then lets `finish` read back. The
/// physical channels of the map, or `named` where the map holds them without their device, must be the
/// session device's (namesOnlySessionChannels); otherwise nothing is sent.
enum class tCollectorStep { setup, adjust };
void sendToCollector(std::uint32_t handle, tCollectorStep step, tStatus2& status,
                     const std::function<bool(tCalibrationContext&, tStatus2&)>& prepare,
                     const std::function<void(nQWCAL110::iCalibrationDataCollector&, tStatus2&)>& finish = {},
                     const tCaseInsensitiveWString* named = nullptr);

/// Asks the session device's data point strategy for the points of the step that `map` describes and
/// assigns them to `points`: emptied with -89000 when the device answers with nothing or another type,
/// left as it was when the device fails. The handle is held while the points are copied only when
/// `holdWhileCopying` is set.
void queryAdjustmentPoints(std::uint32_t handle, const tCalibrationContext& map, std::vector<double>& points,
                           bool holdWhileCopying, tStatus2& status);
void queryAdjustmentPoints(std::uint32_t handle, const tCalibrationContext& map,
                           std::vector<std::int32_t>& points, bool holdWhileCopying, tStatus2& status);

/// -201275 (or the given code) naming the rejected value and the accepted ones of the attribute, when
/// `value` is not among them; true when it is.
bool acceptEnumeration(tStatusCode code, tAttributeID attribute, std::int32_t value,
                       std::span<const std::int32_t> accepted, tStatus2& status);

// ---- one-value adjustments

/// Sends the procedure code, mode 14830 and the value to the collector's adjustment.
void adjustCalibrationWithValue(std::int32_t code, std::uint32_t handle, double value, tStatus2& status);
void MAPIVSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void adjustGVKTimebaseCal(std::uint32_t handle, double value, tStatus2& status);
void MAPIRSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPITSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIWSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIUSeriesCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIDuvaneModelBCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIDuvaneModelHCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIDuvaneModelGCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIJXNCalTimebaseAdjust(std::uint32_t handle, double value, tStatus2& status);

// ---- device-independent procedures: no procedure code; the channel is sent without its device

void calprPhysicalChannelOnlySetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                                   tStatus2& status);
void calprSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, tCalMode mode,
                tStatus2& status);
void calprSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, tCalMode mode,
                tCalSubMode subMode, tStatus2& status);
void calprCalAdjust(std::uint32_t handle, tStatus2& status);
void calprCalAdjustUsingValue(std::uint32_t handle, double value, tStatus2& status);
void calprUpdateI32(std::uint32_t handle, std::int32_t value, tStatus2& status);
/// The points that the device's calibration information gives for the last step; -200445 for any failure,
/// and the vector is then left as it was (or emptied when the points are of another type).
void calprGetAdjustmentPointsf64(std::uint32_t handle, std::vector<double>& points, tStatus2& status);
void calprGetAdjustmentPointsI32(std::uint32_t handle, std::vector<std::int32_t>& points, tStatus2& status);
/// The boxed points, which the caller owns; null after a failure.
nQWAVL100::iValue* getCalprAdjustmentPoints(std::uint32_t handle, tStatus2& status);

}  // namespace nQWMSAI100
