/*
 * Corrects channel gains by comparing a computed shunt output with a measured one, in phases that
 * run over the whole channel list. performShuntCalibrationEx has readChannel fill one record per
 * channel and expectedOutput turn each record into a target; after that it creates the temporary
 * task, switches the shunts on, reads the samples and destroys the task. adjustGain then writes
 * the ratios to the caller's task. Records, targets, names and sample lists are matched by index,
 * so none may be reordered or thinned out between phases. A fatal status skips the later phases,
 * except for destroying a temporary task in use.
 */
#include "qwcal/taskBased/tBasicShuntCalibration.h"

#include <cmath>
#include <new>
#include <numeric>

#include "qwcal/taskBased/calibrationTask.h"
#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/taskCalibration.h"
#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/taskCalibration.h"
#include "qwkvra/taskCalibrationNumbers.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/interfaceArguments.h"
#include "qwkvra/usages/taskCalibration.h"
#include "qwmarlet/raise.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwsmcu/input/bridgeInputs.h"

namespace nQWCAL100 {

QW_DEFINE_CLASS(tBasicShuntCalibration);

namespace {

using nQWKVRF100::raise;
using nQWMSAI100::tTask;

/// What the measurement asks of the temporary task, before its devices' rate limit lowers it.
constexpr double kShuntRate = 1000.0;
constexpr std::uint64_t kShuntSamples = 100;
constexpr double kTimeoutMargin = 0.5;
// Used to list the allowed values in the refusal; the switch in expectedOutput decides which
// locations work, so a new location belongs in both places.
constexpr std::int32_t kLocations[] = {kShuntLocation12465, kShuntLocation12466, kShuntLocation12467,
                                       kShuntLocation14813};

/// One listed channel's settings.
struct tShuntCalibrationChannel {
  tCaseInsensitiveWString name;
  std::int32_t measurementType = kMeasurementStrainGage;
  std::int32_t bridgeConfiguration = kFullBridgeI;
  double excitation = 0.0;
  double gageFactor = 0.0;
  double bridgeResistance = 0.0;
  double poissonRatio = 0.0;
  double leadResistance = 0.0;
  double initialBridgeVoltage = 0.0;
  // Drops to 0 when the channel's shunt cannot be switched on. The record keeps its place, so
  // index i still matches, and the channel just gets no gain.
  std::uint32_t included = 1;
  double shuntResistance = 0.0;

  bool isStrain() const { return measurementType == kMeasurementStrainGage; }
};

/// The pair of attributes that takes the shunt resistor value and reads back the device's, by select.
bool shuntResistanceAttributes(tShuntCalSelect select, nQWKVRA100::tAttributeID& set,
                               nQWKVRA100::tAttributeID& actual) {
  if (select == kShuntSelect12513) {
    set = kAttrShuntResistanceSet12152;
    actual = kAttrShuntResistanceActual12153;
    return true;
  }
  if (select == kShuntSelect12514) {
    set = kAttrShuntResistanceSet12154;
    actual = kAttrShuntResistanceActual12155;
    return true;
  }
  // For another select, 12515 among them, both outputs stay untouched and the requested resistance
  // is used without being written or read back.
  return false;
}

/// A failure that the select tolerates (-200452 for select 12513) is dropped; another joins the status.
void mergeUnlessNotApplicable(const tStatus2& own, tStatus2& status) {
  if (own.code != kErrorAttributeNotSupported) nQWKVRF100::merge(status, own);
}

// Besides reading, this writes the shunt select, source and resistance to the caller's task, and
// nothing here restores them, even when a later channel fails. It runs before the temporary task
// is created. The select is written ahead of the source and resistance attributes, which are
// chosen by it.
tShuntCalibrationChannel readChannel(tTask& task, const tCaseInsensitiveWString& name,
                                     double shuntResistorValue, tShuntCalSelect select,
                                     tBridgeShuntCalSource source, double bridgeResistance,
                                     tStatus2& status) {
  tShuntCalibrationChannel channel{
      .name = name, .bridgeResistance = bridgeResistance, .shuntResistance = shuntResistorValue};
  const nQWMSAI100::tNameList one{name};
  nQWMSAI100::getChannelAttributeI32(task, one, kAttrMeasurementType1685, channel.measurementType, status);
  nQWMSAI100::getChannelAttributeF64(task, one, kAttrExcitationActualValue, channel.excitation, status);
  nQWMSAI100::getChannelAttributeF64(task, one, kAttrInitialBridgeVoltage, channel.initialBridgeVoltage,
                                     status);

  tStatus2 selecting;
  nQWMSAI100::setChannelAttributeI32(task, one, kAttrShuntSelect8661, select, selecting);
  // A channel without the select attribute can still be calibrated with 12513, so -200452 is
  // forgiven there. 12514 and 12515 report every failure; for another select the outcome is not
  // looked at.
  if (select == kShuntSelect12513) mergeUnlessNotApplicable(selecting, status);
  if (select == kShuntSelect12514 || select == kShuntSelect12515) nQWKVRF100::merge(status, selecting);

  // 12513 and 12514 each have a source attribute of their own. 12515 has none here, so an explicit
  // source with it is refused. The configured source writes nothing.
  if (status.isNotFatal() && source != kShuntSourceConfigured) {
    if (select == kShuntSelect12513)
      nQWMSAI100::setChannelAttributeI32(task, one, kAttrShuntSource12490, source, status);
    if (select == kShuntSelect12514)
      nQWMSAI100::setChannelAttributeI32(task, one, kAttrShuntSource12535, source, status);
    if (select == kShuntSelect12515) raise(status, kErrorAttributeNotSupported);
  }

  // Written and read back under a status of their own, even after a failure above.
  nQWKVRA100::tAttributeID set = 0, actual = 0;
  if (shuntResistanceAttributes(select, set, actual)) {
    // The value read back enters the expected output, not the requested one: after asking for
    // 100000 and reading 99900, the target is computed with 99900. If either call fails the
    // requested value stays, and with -200452 the calibration goes on with it.
    tStatus2 shunt;
    double readBack = shuntResistorValue;
    nQWMSAI100::setChannelAttributeF64(task, one, set, shuntResistorValue, shunt);
    nQWMSAI100::getChannelAttributeF64(task, one, actual, readBack, shunt);
    if (shunt.isNotFatal())
      channel.shuntResistance = readBack;
    else
      mergeUnlessNotApplicable(shunt, status);
  }

  // Strain channels use their nominal resistance whatever the argument says; other types do so for
  // an argument of exactly -1.0. Custom voltage has no such fallback: there -1.0 stays and the
  // range check below refuses it.
  const bool ownResistance = channel.isStrain() || (channel.measurementType != kMeasurementCustomVoltage &&
                                                    bridgeResistance == -1.0);
  if (ownResistance)
    nQWMSAI100::getChannelAttributeF64(task, one, kAttrNominalBridgeResistance, channel.bridgeResistance,
                                       status);
  // A bridge or a shunt without a resistance that is a positive number gives no output to expect: the
  // calibration would measure, then refuse a gain that names neither.
  const struct {
    const char16_t* argument;
    double value;
  } resistances[] = {{u"bridgeResistance", channel.bridgeResistance},
                     {u"shuntResistorValue", channel.shuntResistance}};
  // isfinite refuses NaN and infinity, the comparison refuses 0 and negative numbers. Testing the
  // status inside the loop reports the first bad value alone.
  for (const auto& [argument, value] : resistances)
    if (status.isNotFatal() && !(std::isfinite(value) && value > 0.0))
      raise(status, kErrorValueOutOfRange,
            {{kUsageChannelName, name.view()},
             {kUsageArgumentName, std::u16string_view(argument)},
             {kUsageRequestedValue, value},
             {kUsageMinimum, 0.0}});
  if (channel.isStrain()) {
    nQWMSAI100::getChannelAttributeI32(task, one, kAttrStrainGageBridgeType, channel.bridgeConfiguration,
                                       status);
    nQWMSAI100::getChannelAttributeF64(task, one, kAttrGageFactor, channel.gageFactor, status);
    nQWMSAI100::getChannelAttributeF64(task, one, kAttrPoissonRatio, channel.poissonRatio, status);
    nQWMSAI100::getChannelAttributeF64(task, one, kAttrStrainLeadResistance, channel.leadResistance, status);
  }
  return channel;
}

/// A strain channel's bridge voltage as strain, measured from `initialVoltage`.
void toStrain(const tShuntCalibrationChannel& channel, double initialVoltage, double& value,
              tStatus2& status) {
  nQWKVRF100::nQWSMCU100::convertBridgeOutputToStrain(
      &value, 0, 1, channel.bridgeConfiguration, channel.poissonRatio, channel.bridgeResistance,
      channel.leadResistance, initialVoltage, channel.gageFactor, 1.0, channel.excitation, status);
}

/// The output that the shunt must give at `location`; false, with -201054, for another location.
bool expectedOutput(const tShuntCalibrationChannel& channel, tShuntElementLocation location, double& expected,
                    tStatus2& status) {
  // The shunt lies parallel to one arm, so p is that arm's lowered resistance, and each case is
  // the shift from the balanced half of the excitation. With r = 300, rb = 100 and vex = 7, p is
  // 75 and p + rb is 175: locations 12465 and 12467 give -0.5, while 12466 and 14813 give +0.5.
  // The location thus sets the sign alone.
  const double r = channel.shuntResistance, rb = channel.bridgeResistance, vex = channel.excitation;
  const double p = r * rb / (r + rb);
  switch (location) {
    case kShuntLocation12465:
      expected = (0.5 - rb / (p + rb)) * vex;
      break;
    case kShuntLocation12466:
      expected = (0.5 - p / (p + rb)) * vex;
      break;
    case kShuntLocation12467:
      expected = (p / (p + rb) - 0.5) * vex;
      break;
    case kShuntLocation14813:
      expected = (rb / (p + rb) - 0.5) * vex;
      break;
    default:
      raise(status, kErrorTextDoesNotFitType,
            {{kUsageNumber, location}, {kUsageAllowedValues, std::span<const std::int32_t>(kLocations)}});
      return false;
  }
  // The initial voltage is 0 because the formula already yields the change from balance; the
  // measured side passes the real initial voltage instead.
  if (channel.isStrain()) toStrain(channel, 0.0, expected, status);
  return status.isNotFatal();
}

/// Puts the shunt resistance, expected and measured value in front of the refusal's description.
void describeRefusedGain(nQWSDX100::tStatus2Description& description, const tShuntCalibrationChannel& channel,
                         double expected, double measured) {
  // Trouble while building the description stays in this status, so it cannot replace the refusal
  // being described.
  tStatus2 own;
  description.insertReportItemAtIndex(
      0, kUsageAttribute, nQWSDX100::tPropertyIDReportable(kAttrShuntResistanceSet12152, own), own);
  description.insertReportItemAtIndex(
      1, kUsageAttributeValue, nQWSDX100::tIntrinsicTypeReportable<double>(channel.shuntResistance, own),
      own);
  description.insertReportItemAtIndex(2, kUsageExpectedValue,
                                      nQWSDX100::tIntrinsicTypeReportable<double>(expected, own), own);
  description.insertReportItemAtIndex(3, kUsageMeasuredValue,
                                      nQWSDX100::tIntrinsicTypeReportable<double>(measured, own), own);
}

/// Writes expected / measured to the channel's gain adjustment. A gain that is no finite number (a mean
/// of 0) is never written; one that the channel refuses as out of range becomes -201493.
void adjustGain(tTask& task, const tShuntCalibrationChannel& channel, double expected, double measured,
                tStatus2& status) {
  // An expected -0.5 against a measured -0.4 gives 1.25. A measured 0 gives infinity, or NaN when
  // the expected value is 0 too, and both are caught below.
  const double gain = expected / measured;
  if (!std::isfinite(gain)) {
    nQWSDX100::tStatus2Description description;
    describeRefusedGain(description, channel, expected, measured);
    return raise(status, kErrorShuntGainOutOfRange, description);
  }
  // Written under a copy of the caller's status, so that an out-of-range refusal can be recognised
  // and renamed before it reaches the caller.
  tStatus2 writing = status;
  nQWMSAI100::setChannelAttributeF64(task, {channel.name}, kAttrGainAdjustment, gain, writing);
  if (writing.code != kErrorValueOutOfRange) return nQWKVRF100::merge(status, writing);
  nQWSDX100::iStatus2Description* refusal = writing.editDescription();
  if (!refusal) return raise(status, kErrorShuntGainOutOfRange);
  // Only a description of our own kind takes the items; another is passed on as it is.
  if (auto* description = dynamic_cast<nQWSDX100::tStatus2Description*>(refusal))
    describeRefusedGain(*description, channel, expected, measured);
  raise(status, kErrorShuntGainOutOfRange, *refusal);
}

}  // namespace

void tBasicShuntCalibration::performShuntCalibration(nQWMSAI100::tTask* task,
                                                     const tChannelNameVector& channels,
                                                     double shuntResistorValue,
                                                     tShuntElementLocation location, double bridgeResistance,
                                                     std::uint32_t skipUnsupportedChannels,
                                                     tStatus2& status) {
  performShuntCalibrationEx(task, channels, shuntResistorValue, location, kShuntSelect12513,
                            kShuntSourceConfigured, bridgeResistance, skipUnsupportedChannels, status);
}

void tBasicShuntCalibration::performShuntCalibrationEx(
    nQWMSAI100::tTask* task, const tChannelNameVector& channels, double shuntResistorValue,
    tShuntElementLocation location, tShuntCalSelect select, tBridgeShuntCalSource source,
    double bridgeResistance, std::uint32_t skipUnsupportedChannels, tStatus2& status) {
  if (status.isFatal() || !nQWMSAI100::isUsableTask(task, status)) return;
  try {
    // All records and targets are complete before the temporary task exists, so an unreadable
    // channel or a wrong location costs no measurement and changes no gain.
    std::vector<tShuntCalibrationChannel> records;
    for (const tCaseInsensitiveWString& name : channels) {
      tShuntCalibrationChannel record =
          readChannel(*task, name, shuntResistorValue, select, source, bridgeResistance, status);
      if (status.isFatal()) return;
      records.push_back(std::move(record));
    }
    std::vector<double> expected;
    for (const tShuntCalibrationChannel& record : records) {
      double value = 0.0;
      if (!expectedOutput(record, location, value, status)) return;
      expected.push_back(value);
    }

    nQWMSAI100::tCalibrationChannels names;
    for (const tShuntCalibrationChannel& record : records) names.push_back(record.name);
    // Handed over as a variable because the devices' rate limit may lower the count; the read and
    // its time-out below use the resulting number.
    std::uint64_t samples = kShuntSamples;
    tTask* calibrationTask = nullptr;
    nQWMSAI100::createCalibrationTask(task, names, kShuntRate, samples, &calibrationTask, status);
    if (status.isFatal()) return;
    if (!calibrationTask) return raise(status, kErrorNullPointer);

    // The shunts are switched on in the copy only.
    for (tShuntCalibrationChannel& record : records) {
      tStatus2 switching;
      nQWMSAI100::setChannelAttributeU32(*calibrationTask, {record.name}, kAttrShuntCalibrationEnable, 1,
                                         switching);
      // With skipUnsupportedChannels equal to 1 the channel is still measured, which keeps the
      // sample lists aligned with the records. With another value, 2 included, the first failure
      // is reported, and neither the measurement nor the gain adjustment happens.
      record.included = switching.isFatal() ? 0 : 1;
      if (switching.isFatal() && skipUnsupportedChannels != 1) {
        nQWKVRF100::merge(status, switching);
        break;
      }
    }
    nQWMSAI100::tCalibrationSamples values;
    if (status.isNotFatal()) {
      // The time-out follows the rate the task really has: 100 samples at 1000 per second give 0.1
      // + 0.5 = 0.6 seconds, at 50 per second 2.5.
      const double rate = nQWMSAI100::readCalibrationTaskRate(*calibrationTask, kShuntRate, status);
      if (status.isNotFatal())
        nQWMSAI100::readCalibrationSamples(*calibrationTask, names, samples,
                                           static_cast<double>(samples) / rate + kTimeoutMargin, values,
                                           status);
    }
    // Reached after a failed switch or read as well. The outcome is dropped, so a failing
    // destruction does not spoil a good measurement.
    tStatus2 dropped;
    nQWMSAI100::MAPIDestroyTask(calibrationTask, nullptr, dropped);

    // Stops at the first failure; gains already written to earlier channels stay.
    for (std::size_t i = 0; i < records.size() && i < values.size() && status.isNotFatal(); ++i) {
      const tShuntCalibrationChannel& record = records[i];
      if (record.included != 1) continue;
      const std::vector<double>& measured = values[i];
      double mean =
          measured.empty() ? 0.0 : std::accumulate(measured.begin(), measured.end(), 0.0) / measured.size();
      // Both branches take out the output that the bridge had without a shunt, to match a target
      // computed from balance. For a voltage, a mean of -0.49 with an initial 0.01 becomes -0.5,
      // and a target of -0.5 then gives a gain of 1.
      if (record.isStrain())
        toStrain(record, record.initialBridgeVoltage, mean, status);
      else
        mean -= record.initialBridgeVoltage;
      adjustGain(*task, record, expected[i], mean, status);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWCAL100
