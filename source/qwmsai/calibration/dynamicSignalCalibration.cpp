// Dynamic-signal devices: set-ups and adjustments through the session device's data collector, two of
// them reading the device's result back, and one points query.

#include <array>
#include <string>

#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/status/calibration.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

constexpr std::array<std::int32_t, 2> kAcceptedCouplings{kExcitationAlternating, kCouplingDC};

template <class tFill>
void step(std::uint32_t handle, tCollectorStep kind, tStatus2& status, tFill fill,
          const std::function<void(nQWCAL110::iCalibrationDataCollector&, tStatus2&)>& finish = {}) {
  sendToCollector(
      handle, kind, status,
      [&](tCalibrationContext& map, tStatus2& storing) {
        fill(map, storing);
        return true;
      },
      finish);
}

}  // namespace

void getGVKModelNCalAdjustmentPoints(std::uint32_t handle, tTerminalConfiguration configuration, double value,
                                     std::vector<double>& points, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCalibrationContext map;
    map.set(kCalKeyMode, kCalModeAdjust, status);
    map.set(kCalKeyValue280, value, status);
    map.set(kAttrOutputTerminalConfiguration, configuration, status);
    map.set(kCalKeyProcedure, kCalProcedureGVKModelNAdjust, status);
    queryAdjustmentPoints(handle, map, points, true, status);
  });
}

void adjustGVKAICal(std::uint32_t handle, double value, tStatus2& status) {
  adjustGVKAICal(handle, 0u, value, status);
}

void adjustGVKAICal(std::uint32_t handle, std::uint32_t selector, double value, tStatus2& status) {
  step(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kAttrChannelType, kChannelTypeAnalogInput, storing);
    map.set(kCalKeyProcedure, kCalProcedureGVKAnalogInput, storing);
    map.set(kCalKeyMode, selector == 0 ? kCalModeAdjust : kCalModeSelectedAdjust, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
  });
}

void adjustGVKAICal(std::uint32_t handle, tCoupling coupling, double first, double second, tStatus2& status) {
  sendToCollector(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    if (!acceptEnumeration(kErrorCalibrationCouplingInvalid, kCalKeyCoupling, coupling, kAcceptedCouplings,
                           storing))
      return false;
    map.set(kAttrChannelType, kChannelTypeAnalogInput, storing);
    map.set(kCalKeyProcedure, kCalProcedureGVKCoupledAnalogInput, storing);
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kCalKeyCoupling, coupling, storing);
    map.set(kCalKeyFirstValue, first, storing);
    map.set(kCalKeyAdjustmentValue, second, storing);
    return true;
  });
}

void adjustGVKAOCal(std::uint32_t handle, std::uint32_t channel, double first, double second, double third,
                    double fourth, double fifth, tStatus2& status) {
  step(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyValue280, fifth, storing);
    map.set(kAttrChannelType, kChannelTypeAnalogOutput, storing);
    map.set(kCalKeyProcedure, kCalProcedureGVKAnalogOutput, storing);
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kCalKeyValues10724, std::vector<double>{first, second, third, fourth}, storing);
    const std::string digits = std::to_string(channel);
    map.set(kAttrPhysicalChannels, tCaseInsensitiveWString(std::u16string(digits.begin(), digits.end())),
            storing);
  });
}

void adjustGVKModelNCal(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                        tStatus2& status) {
  step(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kAttrPhysicalChannels, channel, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
    map.set(kCalKeyProcedure, kCalProcedureGVKModelNAdjust, storing);
  });
}

void adjustGVKModelQCal(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                        double second, tStatus2& status) {
  step(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, kCalProcedureGVKModelQ, storing);
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kAttrPhysicalChannels, channel, storing);
    map.set(kCalKeyValue12389, first, storing);
    map.set(kCalKeyValue12390, second, storing);
  });
}

void adjustGVKAOTimebaseCal(std::uint32_t handle, double value, std::uint32_t& result, tStatus2& status) {
  step(
      handle, tCollectorStep::adjust, status,
      [&](tCalibrationContext& map, tStatus2& storing) {
        map.set(kCalKeyProcedure, kCalProcedureGVKOutputTimebaseAdjust, storing);
        map.set(kCalKeyMode, kCalModeAdjust, storing);
        map.set(kCalKeyAdjustmentValue, value, storing);
      },
      [&](nQWCAL110::iCalibrationDataCollector& collector, tStatus2& reading) {
        tCalibrationContext results;
        collector.getResults(results, reading);
        result = results.getAttribute<kCalKeyResult12412>(reading);
      });
}

void setupGVKAOTimebaseCal(std::uint32_t handle, double* result, tStatus2& status) {
  step(
      handle, tCollectorStep::setup, status,
      [&](tCalibrationContext& map, tStatus2& storing) {
        map.set(kCalKeyProcedure, kCalProcedureGVKOutputTimebaseSetup, storing);
        map.set(kCalKeyMode, kCalModeAdjust, storing);
      },
      [&](nQWCAL110::iCalibrationDataCollector& collector, tStatus2& reading) {
        tCalibrationContext results;
        collector.getResults(results, reading);
        if (!result) return;
        *result = 0.0;
        if (reading.isFatal()) return;
        const nQWAVL100::iValue* found = results.find(kCalKeyWaveformFirst);
        if (!found) return raise(reading, kErrorInvalidArgument);
        nQWAVL100::tValue<double> read(*found, reading);
        *result = read.getValue();
      });
}

void setupGVKModelNCal(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                       tTerminalConfiguration configuration, double first, double second, tStatus2& status) {
  step(handle, tCollectorStep::setup, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kCalKeyValue280, first, storing);
    map.set(kAttrOutputTerminalConfiguration, configuration, storing);
    map.set(kAttrPhysicalChannels, channel, storing);
    map.set(kCalKeyAdjustmentValue, second, storing);
    map.set(kCalKeyProcedure, kCalProcedureGVKModelNSetup, storing);
  });
}

void setupGVKModelPCal(std::uint32_t handle, const tCaseInsensitiveWString& channel, std::int32_t value,
                       tStatus2& status) {
  step(handle, tCollectorStep::setup, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyMode, kCalModeAdjust, storing);
    map.set(kAttrPhysicalChannels, channel, storing);
    map.set(kAttrMeasurementType1685, value, storing);
    map.set(kCalKeyProcedure, kCalProcedureGVKModelP, storing);
  });
}

}  // namespace nQWMSAI100
