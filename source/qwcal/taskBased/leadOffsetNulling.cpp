/*
 * Nulls the lead offset of thermocouple channels through calibration objects that the broker makes
 * by class name. The channel text is resolved to a list, channels without support are refused or
 * dropped, and the rest are grouped by the nulling class that their device class names. One object
 * per group is then created, run on the group's channels and deleted. The skip flag applies at
 * both filters: zero turns the first unsupported channel into an error, any other value leaves
 * such channels out.
 */
#include "qwcal/taskBased/leadOffsetNulling.h"

#include <new>
#include <string>

#include "qwavl/tValue.h"
#include "qwdcl/nDeviceAccessor.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/taskCalibration.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/taskCalibration.h"
#include "qwkvra/taskCalibrationNumbers.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tURL.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/tasks/tTask.h"
#include "qwtvcu/capabilities.h"

namespace nQWMSAI100 {
namespace {

using nQWKVRF100::raise;

/// The current value of the channel's first object of `id`; false when the channel lacks the attribute.
template <class T>
bool firstValue(nQWMAS100::iChannelManager& manager, const tCaseInsensitiveWString& channel, tAttributeID id,
                T& value, tStatus2& status) {
  // The fetch works on a copy of the status, so a channel without the attribute yields false and
  // no error. A wrong class or a failed retrieval further down does go to the caller's status.
  tStatus2 fetching = status;
  nQWMEL200::tAttributeList objects;
  manager.getChannelAttributes({channel}, id, objects, fetching);
  if (fetching.isFatal() || objects.empty()) return false;
  auto* attribute = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(objects.front());
  if (!attribute) {
    raise(status, kErrorWrongClass);
    return false;
  }
  if (attribute->getRetrievalStrategy()) attribute->_invokeRetrievalStrategy(status);
  if (status.isFatal()) return false;
  value = attribute->getCoercedValue();
  return true;
}

bool supportsNulling(nQWMAS100::iChannelManager& manager, const tCaseInsensitiveWString& channel,
                     tStatus2& status) {
  std::int32_t type = 0;
  std::uint32_t enabled = 0;
  // The order matters: the nulling setting is asked only of channels already known to measure a
  // thermocouple, and a failure in either step makes the whole result false.
  return firstValue(manager, channel, kAttrMeasurementType1685, type, status) &&
         type == kMeasurementThermocouple &&
         firstValue(manager, channel, kAttrLeadOffsetNullingSetting12146, enabled, status) && enabled != 0;
}

/// The nulling class that the device class names; false, with the failure in `own`, when it names none.
bool nullingClassOf(const nQWMS100::tURL& host, const tSSGUID& deviceClass, tCaseInsensitiveWString& name,
                    tStatus2& own) {
  const nQWTVC100::tStatDevCapHierarchyTable* table = nQWTVC100::getStatDevCapHierarchyTableInstance(own);
  if (table) {
    tStatus2 asking;
    table->getClassStringAttribute(deviceClass, kAttrLeadOffsetNullingClass12222, name, asking);
    // The static table's answer is final unless it does not know the capability; only then is the
    // host's storage asked. Any other failure is merged into `own` and ends the search.
    if (asking.code != kErrorNoSuchCapability) {
      nQWKVRF100::merge(own, asking);
      return own.isNotFatal();
    }
  }
  nQWAVL100::tValuePtr box;
  nQWMS100::tCapabilitiesAccessor::getClassAttribute(host, deviceClass, kAttrLeadOffsetNullingClass12222, box,
                                                     own);
  std::int32_t code = own.code;
  if (auto* text = nQWAVL100::castToWStringValue(box.get(), code)) name = text->getValue();
  return own.isNotFatal() && box;
}

}  // namespace

void selectThermocoupleChannels(nQWMAS100::iChannelManager& manager, tCalibrationChannelList& channels,
                                std::uint32_t skipUnsupportedChannels, tStatus2& status) {
  tCalibrationChannelList unsupported;
  for (const tCaseInsensitiveWString& channel : channels) {
    if (status.isFatal()) return;
    // False can also mean a failed lookup, so a channel counts as unsupported only while the
    // status is free of errors; otherwise the next check ends the loop.
    if (!supportsNulling(manager, channel, status) && status.isNotFatal()) unsupported.push_back(channel);
  }
  if (status.isFatal() || unsupported.empty()) return;
  // All channels are examined before this decision, and the error names the first unsupported one
  // in list order.
  if (skipUnsupportedChannels == 0)
    return setStatusWithChannelName(unsupported.front(), kErrorLeadOffsetNullingNotSupported, status);
  removeSkippedChannels(unsupported, channels);
}

void groupChannelsByLeadOffsetNullingClass(tTask& task, nQWMAS100::iChannelManager& manager,
                                           const tCalibrationChannelList& channels,
                                           std::uint32_t skipUnsupportedChannels,
                                           tLeadOffsetNullingClassMap& classes, tStatus2& status) {
  nQWMS100::iStorageSession* session = task.getStorageSession(status);
  if (status.isFatal()) return;
  // The session's read locks are held until the classes are found.
  nQWMS100::tStorageSessionReaderWithLock reader(session, status);
  nQWMS100::tURL host;
  reader.getHostURL(host, status);
  for (const tCaseInsensitiveWString& channel : channels) {
    if (status.isFatal()) return;
    nQWMEL200::tPhysicalChannelConfigurationList configurations;
    manager.getPhysicalChannelConfigurations({channel}, configurations, status);
    if (status.isFatal()) return;
    // A channel over several physical channels has no one device class to ask.
    bool found = configurations.size() == 1;
    tCaseInsensitiveWString className;
    if (found) {
      tSSGUID deviceClass{};
      reader.getClassIDForObject(configurations.front().getComponentGUIDRef(status).value, deviceClass,
                                 status);
      if (status.isFatal()) return;
      // The class search gets a copy of the status, so its failure only marks the channel as not
      // found and the skip flag decides. Failures in the storage lookups above end the call
      // whatever the flag says.
      tStatus2 own = status;
      found = nullingClassOf(host, deviceClass, className, own);
    }
    if (!found) {
      if (skipUnsupportedChannels != 0) continue;
      return setStatusWithChannelName(channel, kErrorLeadOffsetNullingNotSupported, status);
    }
    // Channels keep their list order within a class: a, b and c with classes X, Y and X give X: a,
    // c and Y: b.
    classes[className].push_back(channel);
  }
}

void performThermocoupleLeadOffsetNullingCalibration(tTask* task, const tCaseInsensitiveWString& text,
                                                     std::uint32_t skipUnsupportedChannels,
                                                     tStatus2& status) {
  if (status.isFatal()) return;
  tCalibrationChannelList channels;
  nQWMAS100::iChannelManager* manager = resolveCalibrationChannels(task, text, channels, status);
  if (!manager) return;
  tLeadOffsetNullingClassMap classes;
  try {
    // Selection comes before grouping, so device classes are looked up only for channels that
    // passed. If skipping empties the list, no class is found and no calibration object is made.
    selectThermocoupleChannels(*manager, channels, skipUnsupportedChannels, status);
    if (status.isFatal()) return;
    groupChannelsByLeadOffsetNullingClass(*task, *manager, channels, skipUnsupportedChannels, classes,
                                          status);
    for (const auto& [className, names] : classes) {
      // An error in one class stops the classes after it; the channels already nulled are not
      // restored here.
      if (status.isFatal()) return;
      std::string narrow;
      nQWDCL100::wideToNarrowString(className.str(), narrow, status);
      // Failures in making, casting or deleting the object gather here, apart from what the
      // calibration writes to `status`, and are merged once the object is gone.
      tStatus2 broker = status;
      nQWOBK100::tLongStatus code = 0;
      const nQWOBK100::tClass type = nQWOBK100::tClass::forName(narrow, code);
      // A negative code from the name lookup means that there is no class to instantiate, so the
      // object stays null and the code is raised below.
      nQWOBK100::tObject* object = code < 0 ? nullptr : type.newInstance(code);
      if (code < 0) raise(broker, code);
      auto* nulling = nQWOBK100::classCast<nQWCAL110::iThermocoupleLeadOffsetNullingCalibration>(object);
      if (object && !nulling) raise(broker, kErrorWrongClass);
      if (nulling && broker.isNotFatal()) nulling->performLeadOffsetNullingCalibration(task, names, status);
      // The object is deleted through its own class even when it failed the cast or the
      // calibration failed. The code starts at 0 so that an earlier error does not carry into the
      // deletion.
      if (object) {
        nQWOBK100::tLongStatus deleted = 0;
        object->getClass(deleted).deleteInstance(object, deleted);
        if (deleted < 0) raise(broker, deleted);
      }
      nQWKVRF100::merge(status, broker);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMSAI100
