// Modular I/O modules and distributed acquisition devices: set-ups and adjustments through the session
// device's data collector, adjustment points through its data point strategy.

#include <array>
#include <memory>

#include "qwkvra/attributes/all.h"
#include "qwkvra/calibrationNumbers.h"
#include "qwkvra/channelCreationNumbers.h"
#include "qwkvra/status/calibration.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsai/calibration/familyCalibration.h"
#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::clearStatus;
using nQWKVRF100::raise;

namespace {

// Couplings are compared as plain signed integers, so the array holds std::int32_t. The
// alternating entry uses the constant named for excitation, while DC has a coupling constant of
// its own. Accepting a third coupling means raising the array size together with the list.
constexpr std::array<std::int32_t, 2> kAcceptedCouplings{kExcitationAlternating, kCouplingDC};

// False means the coupling is not in the list; the error code and the coupling key are handed
// along for the report. Both callers return at once on false, before a map is built or the handle
// is used.
bool acceptCoupling(tCoupling coupling, tStatus2& status) {
  return acceptEnumeration(kErrorCalibrationCouplingInvalid, kCalKeyCoupling, coupling, kAcceptedCouplings,
                           status);
}

/// The entries every adjustment of a channel list starts with.
void startAdjustment(tCalibrationContext& map, tCalFunction function, const tCaseInsensitiveWString* channels,
                     tStatus2& status) {
  map.set(kCalKeyProcedure, function, status);
  // The mode is fixed here, which is why the set-up code writer and the temperature setter, which
  // need other modes, fill their maps without this helper.
  map.set(kCalKeyMode, kCalModeAdjust, status);
  // A null pointer leaves the channel entry out of the map altogether. The adjustment with error
  // reporting depends on this, since it takes no channel list.
  if (channels) map.set(kAttrPhysicalChannels, *channels, status);
}

// Sends whatever the callback stores to the collector's adjust step. sendToCollector supplies both
// the map and the status for storing, so a caller only lists its entries and does not deal with
// the collector.
template <class tFill>
void adjust(std::uint32_t handle, tStatus2& status, tFill fill) {
  sendToCollector(handle, tCollectorStep::adjust, status, [&](tCalibrationContext& map, tStatus2& storing) {
    fill(map, storing);
    // The result does not depend on what fill stored; a failed store shows only in the storing
    // status.
    return true;
  });
}

// The step is chosen by the helper and not by an entry in the map, so swapping setup for adjust
// would hand the same entries to a different step of the collector.
template <class tFill>
void setup(std::uint32_t handle, tStatus2& status, tFill fill) {
  sendToCollector(handle, tCollectorStep::setup, status, [&](tCalibrationContext& map, tStatus2& storing) {
    fill(map, storing);
    return true;
  });
}

/// The map is built before the handle is touched.
template <class T, class tFill>
void points(std::uint32_t handle, std::vector<T>& result, bool holdWhileCopying, tStatus2& status,
            tFill fill) {
  // With an error already in status, no map is built and result keeps the contents the caller
  // passed in.
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCalibrationContext map;
    // Storing and querying share the caller's status here, unlike the collector helpers, whose
    // callback gets its status from sendToCollector.
    fill(map, status);
    queryAdjustmentPoints(handle, map, result, holdWhileCopying, status);
  });
}

}  // namespace

// ---- points

void MAPIKSeriesGetAdjustmentPointsF64(std::uint32_t handle, tCalFunction function,
                                       std::vector<double>& result, tStatus2& status) {
  // The element type of result picks the instantiation of points, here double. The false asks for
  // no hold while the points are copied; the Terravox variant passes true.
  points(handle, result, false, status,
         [&](tCalibrationContext& map, tStatus2& storing) { map.set(kCalKeyProcedure, function, storing); });
}

// The two range ends are stored in argument order under their own keys and are neither sorted nor
// compared here, so first = 10 with second = -10 reaches the query just like that.
void MAPIKSeriesGetAdjustmentPointsF64WithRange(std::uint32_t handle, tCalFunction function, double first,
                                                double second, std::vector<double>& result,
                                                tStatus2& status) {
  points(handle, result, false, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, function, storing);
    map.set(kCalKeyRangeFirst, first, storing);
    map.set(kCalKeyRangeSecond, second, storing);
  });
}

void MAPIKSeriesGetAdjustmentPointsF64WithCoupling(std::uint32_t handle, tCalFunction function,
                                                   tCoupling coupling, std::vector<double>& result,
                                                   tStatus2& status) {
  // The fatal test comes first, so an earlier error is not followed by a coupling check. A refused
  // coupling returns with result untouched.
  if (status.isFatal() || !acceptCoupling(coupling, status)) return;
  points(handle, result, false, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, function, storing);
    map.set(kCalKeyCoupling, coupling, storing);
  });
}

void MAPIKSeriesGetAdjustmentPointsF64WithPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                                           const tCaseInsensitiveWString& channels,
                                                           std::vector<double>& result, tStatus2& status) {
  points(handle, result, false, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, function, storing);
    // The channel entry goes through insertCalibrationPhysicalChannel instead of a plain set under
    // kAttrPhysicalChannels, which is how the adjustments store their lists.
    insertCalibrationPhysicalChannel(map, channels, storing);
  });
}

// Only the element type differs from the plain F64 query: a vector of std::int32_t makes points
// query integers for the same single procedure entry.
void MAPIKSeriesGetAdjustmentPointsI32(std::uint32_t handle, tCalFunction function,
                                       std::vector<std::int32_t>& result, tStatus2& status) {
  points(handle, result, false, status,
         [&](tCalibrationContext& map, tStatus2& storing) { map.set(kCalKeyProcedure, function, storing); });
}

// ---- adjustments

void MAPIKSeriesAdjustPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                       const tCaseInsensitiveWString& channels, double value,
                                       tStatus2& status) {
  // Four entries reach the collector: procedure, adjust mode, channels and value. The lambda
  // captures by reference, which holds because the arguments outlive the call to adjust.
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    startAdjustment(map, function, &channels, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
  });
}

void MAPIKSeriesAdjustPhysicalChannelsWithTerminalConfig(std::uint32_t handle, tCalFunction function,
                                                         const tCaseInsensitiveWString& channels,
                                                         tTerminalConfiguration configuration, double value,
                                                         tStatus2& status) {
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    startAdjustment(map, function, &channels, storing);
    // The configuration is stored under the channel attribute's own key and not under a
    // calibration key, and without a check of its value here.
    map.set(kAttrTerminalConfiguration, configuration, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
  });
}

void MAPIKSeriesAdjustPhysicalChannelsF64WithCoupling(std::uint32_t handle, tCalFunction function,
                                                      const tCaseInsensitiveWString& channels,
                                                      tCoupling coupling, double value, tStatus2& status) {
  // The coupling is checked before adjust is entered, so a coupling outside the accepted pair does
  // not reach the collector.
  if (status.isFatal() || !acceptCoupling(coupling, status)) return;
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    startAdjustment(map, function, &channels, storing);
    map.set(kCalKeyCoupling, coupling, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
  });
}

// The range ends only accompany the adjustment; the value to adjust to has its own key. With first
// = -10, second = 10 and value = 9.5, the map holds all three besides the common entries.
void MAPIKSeriesAdjustPhysicalChannelsWithRange(std::uint32_t handle, tCalFunction function,
                                                const tCaseInsensitiveWString& channels, double first,
                                                double second, double value, tStatus2& status) {
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    startAdjustment(map, function, &channels, storing);
    map.set(kCalKeyRangeFirst, first, storing);
    map.set(kCalKeyRangeSecond, second, storing);
    map.set(kCalKeyAdjustmentValue, value, storing);
  });
}

// An offset adjustment takes no value: the sub-mode entry marks it, and the range ends are stored
// under the same keys as in the variant with a value.
void MAPIKSeriesOffsetAdjustPhysicalChannelsWithRange(std::uint32_t handle, tCalFunction function,
                                                      const tCaseInsensitiveWString& channels, double first,
                                                      double second, tStatus2& status) {
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    startAdjustment(map, function, &channels, storing);
    map.set(kCalKeySubMode, kCalSubModeOffset, storing);
    map.set(kCalKeyRangeFirst, first, storing);
    map.set(kCalKeyRangeSecond, second, storing);
  });
}

void MAPIKSeriesOffsetAdjustPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                             const tCaseInsensitiveWString& channels, tStatus2& status) {
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    startAdjustment(map, function, &channels, storing);
    // The sub-mode refines the adjust mode stored by startAdjustment and does not replace it, so
    // both entries are in the map.
    map.set(kCalKeySubMode, kCalSubModeOffset, storing);
  });
}

// The two numbers go under waveform keys, not range keys, although the signature has the same
// shape as that of the offset adjustment with a range.
void MAPIKSeriesAdjustPhysicalChannelsWithWaveform(std::uint32_t handle, tCalFunction function,
                                                   const tCaseInsensitiveWString& channels, double first,
                                                   double second, tStatus2& status) {
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    startAdjustment(map, function, &channels, storing);
    map.set(kCalKeyWaveformFirst, first, storing);
    map.set(kCalKeyWaveformSecond, second, storing);
  });
}

// Uses the adjust step but with a mode of its own, so the common entries are written out by hand.
// The integer code goes under the update value key, not the adjustment value key.
void MAPIKSeriesWriteSetupCodeToPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                                 const tCaseInsensitiveWString& channels, std::int32_t code,
                                                 tStatus2& status) {
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, function, storing);
    map.set(kCalKeyMode, kCalModeWriteSetupCode, storing);
    map.set(kAttrPhysicalChannels, channels, storing);
    map.set(kCalKeyUpdateValue, code, storing);
  });
}

// ---- set-ups

void MAPIKSeriesCalSetupF64(std::uint32_t handle, tCalFunction function,
                            const tCaseInsensitiveWString& channels, double value, tStatus2& status) {
  setup(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, function, storing);
    // A signed 32-bit mode, as in every other map.
    map.set(kCalKeyMode, kCalModeSetup16037, storing);
    map.set(kAttrPhysicalChannels, channels, storing);
    // A set-up value has a key separate from the adjustment value, so the two cannot be confused
    // in a map.
    map.set(kCalKeySetupValue, value, storing);
  });
}

// The procedure is fixed, so there is no function argument, and no mode entry is stored. The first
// number is the maximum and the second the minimum: a range of -10 to 10 is passed as 10, -10.
void MAPIModelRSetup(std::uint32_t handle, const tCaseInsensitiveWString& channels, double first,
                     double second, std::int32_t third, tStatus2& status) {
  setup(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, kCalProcedureModelRSetup, storing);
    map.set(kAttrPhysicalChannels, channels, storing);
    map.set(kAttrRangeMaximum, first, storing);
    map.set(kAttrRangeMinimum, second, storing);
    map.set(kAttrMeasurementType1685, third, storing);
  });
}

// Takes the range maximum first, as the model R set-up does, and adds the bridge configuration as
// a fifth attribute after the measurement type.
void MAPIModelSSetup(std::uint32_t handle, const tCaseInsensitiveWString& channels, double first,
                     double second, std::int32_t third, std::int32_t fourth, tStatus2& status) {
  setup(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, kCalProcedureModelSSetup, storing);
    map.set(kAttrPhysicalChannels, channels, storing);
    map.set(kAttrRangeMaximum, first, storing);
    map.set(kAttrRangeMinimum, second, storing);
    map.set(kAttrMeasurementType1685, third, storing);
    map.set(kAttrBridgeConfiguration, fourth, storing);
  });
}

// The temperature travels as an adjustment value marked by its mode. There is no procedure and no
// channel entry, so the map holds just two entries.
void MAPIKSeriesSetCalTemp(std::uint32_t handle, double temperature, tStatus2& status) {
  adjust(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyMode, kCalModeTemperature, storing);
    map.set(kCalKeyAdjustmentValue, temperature, storing);
  });
}

void MAPIGVKSetCalTemp(std::uint32_t handle, double temperature, tStatus2& status) {
  MAPIKSeriesSetCalTemp(handle, temperature, status);
}

void MAPITerravoxSetCalTemp(std::uint32_t handle, double temperature, tStatus2& status) {
  MAPIKSeriesSetCalTemp(handle, temperature, status);
}

// ---- distributed acquisition devices

void MAPITerravoxGetAdjustmentPointsF64(std::uint32_t handle, tCalFunction function,
                                        std::vector<double>& result, tStatus2& status) {
  // Passing true holds while the points are copied, the one difference from the plain F64 query
  // above.
  points(handle, result, true, status,
         [&](tCalibrationContext& map, tStatus2& storing) { map.set(kCalKeyProcedure, function, storing); });
}

void MAPITerravoxAdjustPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                        const tCaseInsensitiveWString& channels, double value,
                                        tStatus2& status) {
  MAPIKSeriesAdjustPhysicalChannels(handle, function, channels, value, status);
}

void MAPITerravoxAdjustWithErrorReporting(std::uint32_t handle, tCalFunction function, double value,
                                          double* firstError, double* secondError, double* thirdError,
                                          tStatus2& status) {
  // The adjust helper is not used because the same collector is needed again after the adjustment,
  // to ask it for the errors found.
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    tCalHandleGuard guard(handle, status);
    nQWCAL110::iCalibrationDataCollector* collector = getCalibrationDataCollector(guard.wrapper(), status);
    // No error is raised here for a missing collector; the caller sees what
    // getCalibrationDataCollector left in status.
    if (!collector) return;
    tCalibrationContext map;
    startAdjustment(map, function, nullptr, status);
    map.set(kCalKeyAdjustmentValue, value, status);
    collector->adjust(map, status);
    // After a failed adjustment there are no errors to ask for, and its error is what the caller must see.
    if (status.isFatal()) return;
    // Receives the status of the class lookup alone and is not read afterwards; a missing provider
    // is detected by the null cast result.
    nQWOBK100::tLongStatus ignored = 0;
    auto* provider =
        nQWOBK100::classCast<nQWCAL110::iCalibrationAsFoundErrorProvider>(collector->getCalibrationInterface(
            nQWCAL110::iCalibrationAsFoundErrorProvider::staticGetClass(ignored), status));
    if (!provider) {
      // Clearing first makes kErrorUnsupported replace whatever the interface query left in
      // status.
      clearStatus(status);
      return raise(status, kErrorUnsupported);
    }
    // The pointers are tested only after the adjustment and the provider lookup, so a null pointer
    // gives kErrorInvalidArgument with the adjustment already sent, and a missing provider is
    // reported ahead of it.
    if (!firstError || !secondError || !thirdError) {
      clearStatus(status);
      return raise(status, kErrorInvalidArgument);
    }
    // The map of the adjustment is reused, so the errors are asked for with the same procedure and
    // value.
    provider->getAsFoundErrors(map, firstError, secondError, thirdError, status);
  });
}

// Stores no channels and no mode, and takes the maximum before the minimum.
void MAPITerravoxCalRangeSetup(std::uint32_t handle, tCalFunction function, double first, double second,
                               tStatus2& status) {
  setup(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kCalKeyProcedure, function, storing);
    map.set(kAttrRangeMaximum, first, storing);
    map.set(kAttrRangeMinimum, second, storing);
  });
}

void MAPITerravoxCalBridgeSetup(std::uint32_t handle, tCalFunction function,
                                const tCaseInsensitiveWString& channels, std::int32_t configuration,
                                double value, tStatus2& status) {
  constexpr double kSmallBridgeOhms = 120.0;
  constexpr double kBridgeOhms = 350.0;
  // Two quarter-bridge codes exist because the code also carries the resistance. The map keeps
  // these apart: both become the one quarter configuration, and the resistance gets its own
  // attribute.
  const bool quarter =
      configuration == kTerravoxBridgeQuarter120 || configuration == kTerravoxBridgeQuarter350;
  setup(handle, status, [&](tCalibrationContext& map, tStatus2& storing) {
    map.set(kAttrPhysicalChannels, channels, storing);
    map.set(kCalKeyProcedure, function, storing);
    map.set(kAttrBridgeConfiguration, quarter ? kBridgeConfigurationQuarter : configuration, storing);
    map.set(kAttrExcitationValue, value, storing);
    // Only the 120 ohm quarter code selects 120. The other quarter code gives 350, and so does a
    // configuration that is not a quarter bridge, whose code is passed on unchanged above.
    map.set(kAttrNominalBridgeResistance,
            configuration == kTerravoxBridgeQuarter120 ? kSmallBridgeOhms : kBridgeOhms, storing);
  });
}

}  // namespace nQWMSAI100
