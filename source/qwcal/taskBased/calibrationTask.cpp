/*
 * Builds a throwaway copy of a task, reads it once and scales the raw samples.
 * createCalibrationTask copies the channels, trims them to the list and sets the timing last,
 * since the rate limit is asked of the new task as it then stands. The samples per channel that it
 * hands back are the count to pass to readCalibrationSamples, which selects the channels, sets the
 * time-out, reads integers and applies each channel's polynomial. Optional lookups report into a
 * status of their own, so that a setting that cannot be read does not fail the calibration.
 */
#include "qwcal/taskBased/calibrationTask.h"

#include <algorithm>
#include <new>

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/streamExperts.h"
#include "qwkvra/attributes/taskCalibration.h"
#include "qwkvra/status/attributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/taskCalibration.h"
#include "qwkvra/taskCalibrationNumbers.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

namespace nQWMSAI100 {
namespace {

using nQWKVRF100::raise;
using tNameVectorAttribute = nQWMEL200::tAttribute<std::vector<tCaseInsensitiveWString>>;

/// Read type of the channels that a calibration measures: the analog inputs.
constexpr std::uint32_t kAnalogInputReads = 1;
/// Above this rate limit, the requested rate and count stand.
constexpr double kHighestAdaptedRate = 1000.0;
/// The samples per channel when the rate limit is below one per second.
constexpr std::uint64_t kFewestSamples = 10;

bool isListed(const tCalibrationChannels& channels, const tCaseInsensitiveWString& name) {
  return std::find(channels.begin(), channels.end(), name) != channels.end();
}

/// The listed channels of the new task's copy stay; the others go.
void keepListedChannels(nQWMAS100::iChannelManager& manager, const tCalibrationChannels& channels,
                        tStatus2& status) {
  if (status.isFatal() || channels.empty()) return;
  nQWMEL200::tNameList names;
  manager.getChannelNames(names, status);
  // The loop runs over a local list of names, not over the manager's channels, because
  // removeChannel changes those on the way.
  for (const tCaseInsensitiveWString& name : names) {
    if (status.isFatal()) return;
    if (!isListed(channels, name)) manager.removeChannel(name, status);
  }
}

/// The channels that hold an initial bridge voltage measure from 0.0.
void clearInitialBridgeVoltage(tTask& task, nQWMAS100::iChannelManager& manager, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMEL200::tNameList bridges;
  manager.getChannelNamesWithAttribute(kAttrInitialBridgeVoltage, bridges, status);
  if (status.isNotFatal() && !bridges.empty())
    setChannelAttributeF64(task, bridges, kAttrInitialBridgeVoltage, 0.0, status);
}

void setFiniteSampleClock(tTask& task, double rate, std::uint64_t samplesPerChannel, tStatus2& status) {
  setTimingAttributeI32(task, kAttrTimingType, kTimingSampleClock, status);
  setTimingAttributeF64(task, kAttrSampleRate, rate, status);
  setTimingAttributeI32(task, kAttrSampleMode, kSampleModeFinite, status);
  setTimingAttributeU64(task, kAttrSamplesPerChannel, samplesPerChannel, status);
}

/// The value of one attribute object of the channel, brought up to date; false when it cannot be read.
template <class T>
bool currentValue(tTask& task, const tCaseInsensitiveWString& channel, tAttributeID id, T& value,
                  tStatus2& status, bool onlyWhenHeld = false) {
  // The status is checked before the pointer, so a failed lookup keeps its own error and only an
  // object of another type, or none, is reported as the wrong class.
  auto* attribute =
      nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(getChannelAttributePtr(task, {channel}, id, status));
  if (status.isFatal()) return false;
  if (!attribute) {
    raise(status, kErrorWrongClass);
    return false;
  }
  // With `onlyWhenHeld`, an attribute still at its default counts as having no value; the result
  // is false while the status stays free of errors.
  if (onlyWhenHeld && attribute->getValueState() == nQWMEL200::kValueStateDefault) return false;
  // The retrieval strategy refreshes the attribute, so it has to run before the coerced value is
  // taken.
  if (attribute->getRetrievalStrategy()) attribute->_invokeRetrievalStrategy(status);
  if (status.isFatal()) return false;
  value = attribute->getCoercedValue();
  return true;
}

/// The excitation that weights the channel's coefficients, when its settings ask for it; a setting that
/// cannot be read leaves the coefficients unweighted.
bool excitationWeight(tTask& task, const tCaseInsensitiveWString& channel, double& weight) {
  // Failures stay in this local status; the caller sees only false and goes on with unweighted
  // coefficients.
  tStatus2 own;
  std::int32_t weighting = 0;
  getChannelAttributeI32(task, {channel}, kAttrExcitationWeighting10681, weighting, own);
  if (own.isFatal() || weighting != kExcitationWeightingByExcitation) return false;
  std::int32_t source = 0;
  if (!currentValue(task, channel, kAttrExcitationSource, source, own)) return false;
  // For an internal source the actual value is preferred, but only when the attribute holds one;
  // otherwise the set excitation value below is used.
  if (source == kExcitationSourceInternal &&
      currentValue(task, channel, kAttrExcitationActualValue, weight, own, true))
    return true;
  // The false from the actual value has two meanings: a default state falls through to the set
  // value, a real failure ends the search.
  if (own.isFatal()) return false;
  return currentValue(task, channel, kAttrExcitationValue, weight, own);
}

/// The channel's raw samples through its polynomial: c0 + c1·x + c2·x² + …
void convert(const std::int32_t* raw, const std::vector<double>& coefficients, std::vector<double>& values) {
  // The power of x is carried from term to term. With coefficients {1, 2, 0.5} and a raw sample of
  // 4, the terms are 1, 8 and 8, so the value is 17. The length of `values` sets how many raw
  // samples are read.
  for (std::size_t k = 0; k < values.size(); ++k) {
    const double x = raw[k];
    double power = 1.0;
    double value = 0.0;
    for (const double coefficient : coefficients) {
      value += coefficient * power;
      power *= x;
    }
    values[k] = value;
  }
}

}  // namespace

void createCalibrationTask(tTask* task, const tCalibrationChannels& channels, double rate,
                           std::uint64_t& samplesPerChannel, tTask** calibrationTask, tStatus2& status) {
  // The output is cleared before any check, so each early return leaves the caller with null and
  // not with a stale pointer.
  if (calibrationTask) *calibrationTask = nullptr;
  if (!isUsableTask(task, status)) return;
  if (!calibrationTask) return raise(status, kErrorNullPointer);
  tTask* created = nullptr;
  try {
    tCaseInsensitiveWString name;
    MAPICreateTask(&created, name, tCaseInsensitiveWString(), tCaseInsensitiveWString(), nullptr,
                   task->getStorageURL(), status);
    if (status.isFatal() || !created) return;
    // A task without a channel manager fails the cast like one whose manager is of another class.
    auto* source = queryTaskInterface<nQWMAS100::iChannelManager>(*task, status, kErrorWrongClass);
    auto* target = queryTaskInterface<nQWMAS100::iChannelManager>(*created, status, kErrorWrongClass);
    if (source && target) {
      source->copyChannelsTo(target, status);
      keepListedChannels(*target, channels, status);
      clearInitialBridgeVoltage(*created, *target, status);
    }
    // The count is adapted in the caller's variable, but the rate only in this function's own
    // parameter; a caller that needs the real rate asks readCalibrationTaskRate.
    getCalibrationSampleRate(*created, rate, samplesPerChannel, status);
    if (status.isNotFatal()) setFiniteSampleClock(*created, rate, samplesPerChannel, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) {
    // The clean-up reports into a status of its own, so the error that stopped the setup remains
    // the one that the caller sees.
    tStatus2 dropped;
    MAPIDestroyTask(created, nullptr, dropped);
    return;
  }
  *calibrationTask = created;
}

void getCalibrationSampleRate(tTask& task, double& rate, std::uint64_t& samplesPerChannel, tStatus2& status) {
  if (status.isFatal()) return;
  tStatus2 own;
  double limit = 1.0;
  getMasterTimingAttributeF64(task, {}, kAttrDeviceRateLimit, limit, own);
  // The comparison is negated so that a NaN limit also leaves the request unchanged. A limit of
  // exactly 1000 changes nothing either.
  if (own.isFatal() || !(limit < kHighestAdaptedRate)) return;
  rate = limit;
  // The fraction is cut off the count but kept in the rate: a limit of 14.7 gives rate 14.7 and 14
  // samples, a limit of 0.5 gives rate 0.5 and 10 samples. The requested values are overwritten
  // even when they were below the limit.
  const auto whole = static_cast<std::uint32_t>(static_cast<std::uint64_t>(limit));
  samplesPerChannel = whole == 0 ? kFewestSamples : whole;
}

double readCalibrationTaskRate(tTask& task, double requested, tStatus2& status) {
  if (status.isFatal()) return 0.0;
  tStatus2 reading;
  double rate = 0.0;
  getMasterTimingAttributeF64(task, {}, kAttrSampleRate, rate, reading);
  // Only this one code leads to the fallback; any other outcome, warnings included, is merged into
  // the caller's status and the rate is returned as read.
  if (reading.code != kErrorAttributeNotRetrievable) {
    nQWKVRF100::merge(status, reading);
    return rate;
  }
  std::uint64_t samples = 0;
  // `requested` is a local copy that the call may lower in place; the sample count is needed only
  // to make the call and is dropped.
  getCalibrationSampleRate(task, requested, samples, status);
  return requested;
}

void setChannelsToRead(tTask& task, const tCalibrationChannels& channels, tStatus2& status) {
  nQWMEL200::iAttribute* object = getReadAttributePtr(task, kAttrChannelsToRead, status);
  if (status.isFatal()) return;
  auto* selection = nQWOBK100::classCast<tNameVectorAttribute>(object);
  if (!selection) return raise(status, kErrorWrongClass);
  // The selection is left alone only when it is user-set, names the same channels in the same
  // order and has no committal strategy. The same names in another order are set anew.
  if (selection->getValueState() == nQWMEL200::kValueStateUserDesired &&
      selection->getUserDesiredValue() == channels && !selection->getCommittalStrategy())
    return;
  // A nonzero result from the setter sends the task back to the not-verified state, so that the
  // new selection is verified before use.
  if (selection->setValue(nQWMEL200::kValueStateUserDesired, channels, status) != 0)
    setAttributeStateNotVerified(task, status);
}

void setReadTimeout(double timeout, tTask& task, nQWMSEL200::iReaderExpert& reader, double& cachedTimeout,
                    tStatus2& status) {
  // A match with the cached value returns before the reader is asked for its attribute, which
  // keeps repeated reads cheap.
  if (status.isFatal() || cachedTimeout == timeout) return;
  nQWMEL200::iAttribute* object = reader.getAttribute(kAttrReadTimeout, status);
  if (status.isFatal()) return;
  if (!object)
    return raise(status, kErrorAttributeNotSupported,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrReadTimeout}}});
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttribute<double>>(object);
  if (!attribute) return raise(status, kErrorWrongClass);
  if (attribute->getValueState() != nQWMEL200::kValueStateUserDesired ||
      attribute->getUserDesiredValue() != timeout || attribute->getCommittalStrategy()) {
    if (attribute->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, timeout, status) != 0)
      setAttributeStateNotVerified(task, status);
  }
  // The cache is updated only after success, so a time-out that could not be set is tried again on
  // the next call.
  if (status.isNotFatal()) cachedTimeout = timeout;
}

void readCalibrationSamples(tTask& task, const tCalibrationChannels& channels,
                            std::uint64_t samplesPerChannel, double timeout, tCalibrationSamples& samples,
                            tStatus2& status) {
  if (status.isFatal() || channels.empty()) return;
  setChannelsToRead(task, channels, status);
  nQWMSEL200::iReaderExpert* reader = task.getReaderExpert(status);
  if (status.isFatal()) return;
  try {
    // The channels lie one after another in this buffer, in list order. With 3 channels of 100
    // samples it holds 300 values, and the third channel starts at index 200.
    std::vector<std::int32_t> raw(channels.size() * samplesPerChannel, 0);
    setReadTimeout(timeout, task, *reader, task.getReadCache().timeout, status);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<std::int32_t> sink(nQWMSRL100::kFormatRawI32);
    sink.setDestination(raw.data());
    std::uint64_t read = 0;
    if (status.isNotFatal())
      reader->read(kAnalogInputReads, samplesPerChannel, sink, read,
                   static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr), status);
    // A short read is an error even when the reader itself reports none, since the rest of the
    // buffer would hold the zeros it was filled with.
    if (status.isNotFatal() && read != samplesPerChannel) raise(status, kErrorCalibrationSamplesMissing);
    samples.resize(channels.size());
    std::vector<double> coefficients;
    for (std::size_t i = 0; i < channels.size(); ++i) {
      // The zeros are assigned before the status is checked, and a failure continues the loop
      // instead of leaving it. After a failed read the caller still gets one vector of full length
      // per channel, zero for those not converted.
      samples[i].assign(samplesPerChannel, 0.0);
      if (status.isFatal()) continue;
      getChannelAttributeF64Vector(task, {channels[i]}, kAttrDeviceScalingCoefficients, coefficients, status);
      double unused = 0.0;
      // The value itself is not used, only the status: a channel whose setting cannot be read is
      // not converted.
      getChannelAttributeF64(task, {channels[i]}, kAttrChannelSetting6166, unused, status);
      if (status.isNotFatal() && coefficients.empty()) raise(status, kErrorCalibrationSamplesMissing);
      if (status.isFatal()) continue;
      double weight = 1.0;
      // Scaling each coefficient scales the whole polynomial, offset included: weight 10 turns {1,
      // 2} into {10, 20}. The vector is fetched anew for each channel, so no weight carries over.
      if (excitationWeight(task, channels[i], weight))
        for (double& coefficient : coefficients) coefficient *= weight;
      convert(raw.data() + i * samplesPerChannel, coefficients, samples[i]);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMSAI100
