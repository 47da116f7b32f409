/*
 * Finds out what a channel saved in a project storage is: its channel type, read from the
 * storage's specification under a session, and then the data type in which the project keeps its
 * values. The channel type picks the rule. Analog channels need no further look, while the others
 * are loaded into a short-lived task whose attributes settle the answer. Both steps share one
 * status, so a failure in the first makes the second return at once, and the data type is written
 * only when a rule gives one.
 */
#include "qwmsai/attributes/projectChannels.h"

#include "qwkvra/simulatedData.h"
#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/store.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"

#include "qwmsai/utilities/clientCalls.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

/// Measurements of counter and navigation channels that a project cannot store.
bool hasNoProjectDataType(nQWKVRA100::tChannelType type, std::int32_t measurement) {
  // Both kinds refuse 15986, but the second value differs: kMeasurementNavigation16004 is refused
  // for a pulse input and accepted for a counter input. Any type other than counter input gets the
  // second pair.
  if (type == kChannelTypeCounterInput)
    return measurement == kMeasurementNavigation15986 || measurement == kMeasurementNavigation16011;
  return measurement == kMeasurementNavigation15986 || measurement == kMeasurementNavigation16004;
}

/// One digital line is a Boolean value, several are an unsigned integer.
std::uint32_t digitalDataType(std::uint32_t lines) {
  // A count of 0 or 1 gives kProjectDataType1, a count of 2 or more gives kProjectDataType3.
  return lines > 1 ? kProjectDataType3 : kProjectDataType1;
}

}  // namespace

void getProjectChannelType(const tCaseInsensitiveWString& projectStorageURL,
                           const tCaseInsensitiveWString& channelName, nQWKVRA100::tChannelType& type,
                           tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    nQWMS100::tURL url(projectStorageURL.view(), status);
    nQWMS100::tStorageSessionPtr session(url, status);
    // Leaves only the lambda; the session built above ends with it.
    if (status.isFatal()) return;
    nQWMS100::tStorageSessionSpecReaderWithLock reader(session.get(), status);
    nQWMS100::tChannelSpecification channel;
    const std::uint32_t found = reader.getChannelSpecification(channelName, channel, status);
    // Absence shows in two ways, as the store's own error or as a success with nothing found. Both
    // become one error that names the channel, while other errors pass through unchanged.
    if (status.code == kErrorStoreObjectMissing || (status.isNotFatal() && !found)) {
      nQWKVRF100::clearStatus(status);
      return raise(status, kErrorProjectChannelNotFound, {{kUsageChannelName, channelName}});
    }
    if (status.isFatal()) return;
    type = channel.getChannelType(status);
  });
}

void computeProjectChannelDataType(const tCaseInsensitiveWString& channelName,
                                   const tCaseInsensitiveWString& projectStorageURL,
                                   nQWKVRA100::tChannelType type, std::uint32_t& dataType, tStatus2& status) {
  if (status.isFatal() || type == kChannelTypeAnalogInput || type == kChannelTypeAnalogOutput) return;
  // Stays null when no task was created, which is what the later tests rely on.
  tTask* task = nullptr;
  tCaseInsensitiveWString name;
  MAPICreateTask(&task, name, tConstCache::emptyStrW, tConstCache::emptyStrW, nullptr, projectStorageURL,
                 status);
  MAPIAddChannelsToTask(task, channelName, status);
  if (task && status.isNotFatal()) {
    const tNameList& all = tConstCache::emptyListW;
    std::int32_t measurement = 0;
    std::uint32_t lines = 0;
    switch (type) {
      case kChannelTypeCounterInput:
        // A counter input's measurement, which its output-type attribute does not hold.
        getChannelAttributeI32(*task, all, kAttrMeasurementType6304, measurement, status);
        if (status.isFatal()) break;
        if (hasNoProjectDataType(type, measurement))
          raise(status, kErrorProjectChannelWithoutDataType, {{kUsageChannelName, channelName}});
        else
          dataType = kProjectDataType0;
        break;
      case kChannelTypeCounterOutput:
        // Here the variable holds an output type, not a measurement.
        getChannelAttributeI32(*task, all, kAttrOutputType6325, measurement, status);
        if (status.isFatal()) break;
        // An output type that matches none of the three leaves dataType as it was and raises
        // nothing.
        if (measurement == kCounterOutputType10119) dataType = kProjectDataType5;
        if (measurement == kCounterOutputType10268) dataType = kProjectDataType6;
        if (measurement == kCounterOutputType10269) dataType = kProjectDataType4;
        break;
      case kChannelTypeDigitalInput:
        getChannelAttributeU32(*task, all, kAttrDigitalInputLineCount, lines, status);
        if (status.isNotFatal()) dataType = digitalDataType(lines);
        break;
      case kChannelTypeDigitalOutput:
        getChannelAttributeU32(*task, all, kAttrDigitalOutputLineCount, lines, status);
        if (status.isNotFatal()) dataType = digitalDataType(lines);
        break;
      case kChannelTypePulseInput:
        getChannelAttributeI32(*task, all, kAttrMeasurementType12349, measurement, status);
        if (status.isFatal()) break;
        if (hasNoProjectDataType(type, measurement))
          raise(status, kErrorProjectChannelWithoutDataType, {{kUsageChannelName, channelName}});
        else
          dataType = kProjectDataType0;
        break;
      default:
        break;
    }
  }
  // A status of its own lets the destroy run without the error the steps above may have left, and
  // keeps a failure to destroy out of the caller's result.
  tStatus2 destroying;
  if (task) MAPIDestroyTask(task, nullptr, destroying);
}

void getProjectChannelDataType(const tCaseInsensitiveWString& projectStorageURL,
                               const tCaseInsensitiveWString& channelName, std::uint32_t& dataType,
                               tStatus2& status) {
  // Only a starting value: when the type cannot be read, the fatal status already stops the second
  // call.
  nQWKVRA100::tChannelType type = kChannelTypeAnalogInput;
  getProjectChannelType(projectStorageURL, channelName, type, status);
  computeProjectChannelDataType(channelName, projectStorageURL, type, dataType, status);
}

}  // namespace nQWMSAI100
