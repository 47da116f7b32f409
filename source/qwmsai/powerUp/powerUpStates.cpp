#include "qwmsai/powerUp/powerUpStates.h"

#include <algorithm>
#include <list>
#include <memory>

#include "qwdcl/nDeviceAccessor.h"
#include "qwdcl/tDriverClientWrapper.h"
#include "qwkvra/attributes/powerUp.h"
#include "qwkvra/deviceSettings.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/physicalChannels.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/utilities/clientCalls.h"
#include "qwtvcu/deviceLibraries.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using tAttributeSerialization = nQWMEL200::tAttributeSerializationStrategy;

constexpr std::int32_t kAcceptedOutputTypes[] = {kPowerUpOutputVoltage, kPowerUpOutputCurrent,
                                                 kPowerUpOutputHighImpedance};

struct tTaskDeleter {
  void operator()(tTask* task) const { delete task; }
};
using tPowerUpTask = std::unique_ptr<tTask, tTaskDeleter>;

void raiseOutputType(tStatus2& status, std::int32_t type) {
  raise(status, kErrorPowerUpOutputTypeInvalid,
        {{kUsageNumber, type}, {kUsageAllowedValues, std::span<const std::int32_t>(kAcceptedOutputTypes)}});
}

/// One list argument of a call: its name and how many entries it holds.
struct tListArgument {
  std::u16string_view name;
  std::size_t count;
};

/// -50150 for lists that must agree in number, naming each with its number of entries.
void raiseUnequalLists(tStatus2& status, tListArgument first, tListArgument second) {
  raise(status, kErrorInvalidArgument,
        {{kUsageArgumentName, first.name},
         {kUsageValueCount, first.count},
         {kUsageArgumentName, second.name},
         {kUsageValueCount, second.count}});
}

bool isAcceptedOutputType(std::int32_t type) {
  return std::find(std::begin(kAcceptedOutputTypes), std::end(kAcceptedOutputTypes), type) !=
         std::end(kAcceptedOutputTypes);
}

/// The class of the device's power-up expert as its driver client names it; -200663 when the client names
/// none.
void getPowerUpStatesExpertClassName(const std::string& host, const tCaseInsensitiveWString& device,
                                     std::string& className, tStatus2& status) {
  if (status.isFatal()) return;
  nQWDCL100::tDriverClientWrapper wrapper(device, host, status);
  nQWDCL100::iDeviceClient* client = wrapper.getDeviceClient(status);
  if (!client) return;
  tStatus2 asking;
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* offered =
      client->getInterface(nQWMEL200::iDigitalPowerupStatesAccessor::staticGetClass(ignored), asking);
  if (!offered) return raise(status, kErrorPowerUpStatesUnsupported, {{kUsageDevice, device.view()}});
  // An object of another class is not asked: its operations are not the accessor's.
  auto* accessor = nQWOBK100::classCast<nQWMEL200::iDigitalPowerupStatesAccessor>(offered);
  if (!accessor) return raise(status, kErrorWrongClass);
  accessor->getPowerupStatesExpertClassName(className, status);
}

/// The class that a class capability of the device's class names; -200663 when the class has none.
void getDeviceClassStringCapability(const std::u16string& host, const tCaseInsensitiveWString& device,
                                    tAttributeID capability, std::string& className, tStatus2& status) {
  if (status.isFatal()) return;
  tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(host, status);
  if (!configuration) return;
  const tSSGUID guid =
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, status);
  const tSSGUID classID = configuration->getObjectClass(guid, status);
  if (status.isFatal()) return;
  tStatus2 reading;
  tCaseInsensitiveWString text;
  nQWMS100::tCapabilitiesAccessor::getClassStringAttribute(nQWMS100::tURL(host, reading), classID, capability,
                                                           text, reading);
  if (reading.isFatal() || text.empty())
    return raise(status, kErrorPowerUpStatesUnsupported, {{kUsageDevice, device.view()}});
  nQWDCL100::wideToNarrowString(text.view(), className, status);
}

/// A device task that holds the device with its power-up expert alone.
tPowerUpTask createPowerUpStatesDeviceTask(const std::u16string& host, const tCaseInsensitiveWString& device,
                                           const std::string& className, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (nQWMS100::isHostLocal(host, status)) waitForDeviceSystemInitialization();
  tTVCConfiguration* configuration = getTVCConfigInstanceNoDelay(host, status);
  if (!configuration) return nullptr;
  const tSSGUID guid =
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, status);
  // The expert's class is registered by the device's library, which no task may have started yet.
  if (status.isNotFatal() && nQWMS100::isHostLocal(host, status))
    nQWTVC100::useDeviceLibraryOfClass(configuration->getObjectClass(guid, status), status);
  if (status.isFatal()) return nullptr;
  std::vector<nQWMAS100::tDevicePathSpecification> devices(1);
  devices.front().setName(device, status);
  nQWMAS100::tExpertConfiguration& expert =
      devices.front().getExpertConfigurationListRef(status).emplace_back();
  expert.setExpertName(className, status);
  expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(guid), status);
  expert.getPhysicalChannelConfigurationRef(status).setComponentGUID(nQWOBK100::tGUID(guid), status);
  tCaseInsensitiveWString name;
  tPowerUpTask task(new tTask(name, devices, tCaseInsensitiveWString(host), status));
  if (!task) raise(status, kErrorOutOfMemory);
  return task;
}

/// Sets value i on the lines of entry i; entries and values agree in number.
template <class T>
void setPerChannelAttributeValues(tTask* task, tAttributeID id, const tLineNames& entries,
                                  const std::vector<T>& values, tStatus2& status) {
  if (status.isFatal() || entries.empty()) return;
  // Entries without values would be written with nothing: a mismatch like any other.
  if (!task || entries.size() != values.size()) return raise(status, kErrorInvalidArgument);
  for (std::uint32_t i = 0; i < entries.size() && status.isNotFatal(); ++i) {
    tNameList names;
    parseColonSyntaxStringToListW(entries[i], names, status);
    if (status.isFatal()) return;
    if (names.empty()) return raise(status, kErrorChannelStringEmpty, {{kUsageLineEntryIndex, i}});
    setDeviceMultiAttribute<T>(*task, names, id, values[i], status);
  }
}

/// Appends the value of the attribute on each named line, after a commit that fetches them.
template <class T, class tNames>
void getPerChannelAttributeValues(tTask* task, tAttributeID id, const tNames& names, std::vector<T>& values,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorInvalidArgument);
  task->commit(status);
  std::vector<nQWMEL200::iAttribute*> attributes;
  for (const tCaseInsensitiveWString& name : names) {
    if (status.isFatal()) return;
    attributes.push_back(getDeviceMultiAttributePtr(*task, tNameList{name}, id, status));
  }
  for (nQWMEL200::iAttribute* attribute : attributes) {
    const T* value = nAttributeAccess::readCoercedValue<T, tAttributeSerialization>(attribute, status);
    if (!value) return;
    values.push_back(*value);
  }
}

nQWMEL200::iDeviceExpertMultiAttributeAccessor* getDeviceExpertMultiAttributeAccessor(tTask& task,
                                                                                      tStatus2& status) {
  auto* accessor = queryTaskInterface<nQWMEL200::iDeviceExpertMultiAttributeAccessor>(task, status);
  if (!accessor && status.isNotFatal()) raise(status, kErrorWrongClass);
  return accessor;
}

std::string narrowHost(const std::u16string& host, tStatus2& status) {
  std::string narrow;
  nQWDCL100::wideToNarrowString(host, narrow, status);
  return narrow;
}

/// A write of per-line values through the expert that `className` gives.
void writeLines(const std::u16string& host, const tCaseInsensitiveWString& device,
                const std::string& className, tAttributeID id, const tLineNames& lines,
                const std::vector<std::int32_t>& values, tStatus2& status) {
  if (status.isFatal()) return;
  // Counts are checked before anything is built.
  if (!lines.empty() && lines.size() != values.size())
    return raiseUnequalLists(status, {u"lines", lines.size()}, {u"values", values.size()});
  tPowerUpTask task = createPowerUpStatesDeviceTask(host, device, className, status);
  if (status.isFatal()) return;
  setPerChannelAttributeValues(task.get(), id, lines, values, status);
  if (status.isNotFatal()) task->commit(status);
}

/// Every line that carries the attribute, with its value.
void readAllLines(const std::u16string& host, const tCaseInsensitiveWString& device,
                  const std::string& className, tAttributeID id, tLineNames& lines,
                  std::vector<std::int32_t>& values, tStatus2& status) {
  if (status.isFatal()) return;
  lines.clear();
  values.clear();
  tPowerUpTask task = createPowerUpStatesDeviceTask(host, device, className, status);
  auto* accessor =
      task && status.isNotFatal() ? getDeviceExpertMultiAttributeAccessor(*task, status) : nullptr;
  if (!accessor) return;
  tNameList names;
  accessor->getAttributeOwnerNames(id, names, status);
  getPerChannelAttributeValues(task.get(), id, names, values, status);
  lines.assign(names.begin(), names.end());
}

void readSomeLines(const std::u16string& host, const tCaseInsensitiveWString& device,
                   const std::string& className, tAttributeID id, const tLineNames& lines,
                   std::vector<std::int32_t>& values, tStatus2& status) {
  if (status.isFatal()) return;
  tPowerUpTask task = createPowerUpStatesDeviceTask(host, device, className, status);
  if (status.isFatal() || lines.empty()) return;
  const tNameList names(lines.begin(), lines.end());
  getPerChannelAttributeValues(task.get(), id, names, values, status);
}

std::string digitalExpert(const std::u16string& host, const tCaseInsensitiveWString& device,
                          tStatus2& status) {
  std::string className;
  getPowerUpStatesExpertClassName(narrowHost(host, status), device, className, status);
  return className;
}

std::string capabilityExpert(const std::u16string& host, const tCaseInsensitiveWString& device,
                             tAttributeID capability, tStatus2& status) {
  std::string className;
  getDeviceClassStringCapability(host, device, capability, className, status);
  return className;
}

/// The output type and value of each channel, in channel order; the outputs change only on success.
void readStaticAOPowerUpStates(const tCaseInsensitiveWString& host, const tLineNames& channels,
                               std::vector<double>& values, std::vector<std::int32_t>& types,
                               tStatus2& status) {
  if (status.isFatal() || channels.empty()) return;
  const tCaseInsensitiveWString device = parsePhysicalChannelsOnOneDevice(channels, status);
  const std::string className = capabilityExpert(host.str(), device, kAttrClassStaticAOPowerUpExpert, status);
  tPowerUpTask task = createPowerUpStatesDeviceTask(host.str(), device, className, status);
  if (status.isFatal()) return;
  std::vector<std::int32_t> readTypes;
  getPerChannelAttributeValues(task.get(), kAttrPowerUpOutputType, channels, readTypes, status);
  if (status.isFatal()) return;
  if (readTypes.size() != channels.size()) return raise(status, kErrorInvalidArgument);
  std::vector<double> readValues;
  for (std::size_t i = 0; i < channels.size() && status.isNotFatal(); ++i) {
    const tLineNames one{channels[i]};
    if (readTypes[i] == kPowerUpOutputCurrent)
      getPerChannelAttributeValues(task.get(), kAttrPowerUpCurrent, one, readValues, status);
    else if (readTypes[i] == kPowerUpOutputVoltage)
      getPerChannelAttributeValues(task.get(), kAttrPowerUpVoltage, one, readValues, status);
    else if (readTypes[i] == kPowerUpOutputHighImpedance)
      readValues.push_back(0.0);
    else
      return raiseOutputType(status, readTypes[i]);
  }
  if (status.isFatal()) return;
  if (readValues.size() != channels.size()) return raise(status, kErrorInvalidArgument);
  values = std::move(readValues);
  types = std::move(readTypes);
}

/// The channels of one group of the full read, with their values.
void readAOGroup(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& device,
                 const std::string& className, tAttributeID id, tLineNames& channels,
                 std::vector<double>& values, tStatus2& status) {
  tPowerUpTask task = createPowerUpStatesDeviceTask(host.str(), device, className, status);
  auto* accessor =
      task && status.isNotFatal() ? getDeviceExpertMultiAttributeAccessor(*task, status) : nullptr;
  if (!accessor) return;
  tNameList names;
  accessor->getAttributeOwnerNames(id, names, status);
  std::vector<double> read;
  getPerChannelAttributeValues(task.get(), id, names, read, status);
  if (status.isFatal()) return;
  channels.assign(names.begin(), names.end());
  values = std::move(read);
}

/// Sets the device attribute on every device of the task.
void setMultiDeviceDeviceAttributeI32(tTask& task, tAttributeID id, std::int32_t value, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    nQWMAS100::tAttributeVector attributes;
    getDeviceAttributePtrVtr(task, id, attributes, status);
    bool changed = false;
    for (nQWMEL200::iAttribute* attribute : attributes) {
      if (status.isFatal()) return;
      changed |=
          nAttributeAccess::setUserValue<std::int32_t, tAttributeSerialization, tAttributeClass::kPlain>(
              attribute, value, status);
    }
    nAttributeAccess::markChanged(task, changed, status);
  });
}

/// The value that every device of the task holds; -224506 when they differ.
void getMultiDeviceDeviceAttributeI32(tTask& task, tAttributeID id, std::int32_t& value, tStatus2& status) {
  if (status.isFatal()) return;
  guardClientCall(status, [&] {
    nQWMAS100::tAttributeVector attributes;
    getDeviceAttributePtrVtr(task, id, attributes, status);
    if (status.isFatal()) return;
    const tAttributeList list(attributes.begin(), attributes.end());
    nAttributeAccess::readAgreedValue<std::int32_t, tAttributeSerialization>(
        list, id, kErrorLogicFamilyDiffers, value, status);
  });
}

}  // namespace

// ---- digital lines

void MAPISetPowerUpStatesDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                 const tLineNames& lines, const std::vector<std::int32_t>& states,
                                 tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = digitalExpert(host, device, status);
  writeLines(host, device, className, kAttrPowerUpDigitalState, lines, states, status);
}

void MAPISetPowerUpStatesDigital(const tCaseInsensitiveWString& device, const tLineNames& lines,
                                 const std::vector<std::int32_t>& states, tStatus2& status) {
  MAPISetPowerUpStatesDigital(std::u16string(), device, lines, states, status);
}

void MAPIGetPowerUpStatesDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                 tLineNames& lines, std::vector<std::int32_t>& states, tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = digitalExpert(host, device, status);
  readAllLines(host, device, className, kAttrPowerUpDigitalState, lines, states, status);
}

void MAPIGetPowerUpStatesDigital(const tCaseInsensitiveWString& device, tLineNames& lines,
                                 std::vector<std::int32_t>& states, tStatus2& status) {
  MAPIGetPowerUpStatesDigital(std::u16string(), device, lines, states, status);
}

void MAPIGetSubsetPowerUpStatesDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                       const tLineNames& lines, std::vector<std::int32_t>& states,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = digitalExpert(host, device, status);
  readSomeLines(host, device, className, kAttrPowerUpDigitalState, lines, states, status);
}

// ---- logic family

void MAPISetPowerUpStatesDigitalLogicFamily(const std::u16string& host, const tCaseInsensitiveWString& device,
                                            std::int32_t logicFamily, tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = digitalExpert(host, device, status);
  tPowerUpTask task = createPowerUpStatesDeviceTask(host, device, className, status);
  if (status.isFatal()) return;
  setMultiDeviceDeviceAttributeI32(*task, kAttrPowerUpLogicFamily, logicFamily, status);
  if (status.isNotFatal()) task->commit(status);
}

void MAPIGetPowerUpStatesDigitalLogicFamily(const std::u16string& host, const tCaseInsensitiveWString& device,
                                            std::int32_t& logicFamily, tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = digitalExpert(host, device, status);
  tPowerUpTask task = createPowerUpStatesDeviceTask(host, device, className, status);
  if (status.isFatal()) return;
  task->commit(status);
  getMultiDeviceDeviceAttributeI32(*task, kAttrPowerUpLogicFamily, logicFamily, status);
}

// ---- pull-up and pull-down

void MAPISetPullUpPullDownDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                  const tLineNames& lines, const std::vector<std::int32_t>& values,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = capabilityExpert(host, device, kAttrClassPullUpPullDownExpert, status);
  writeLines(host, device, className, kAttrPowerUpPullUpPullDown, lines, values, status);
}

void MAPIGetPullUpPullDownDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                  tLineNames& lines, std::vector<std::int32_t>& values, tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = capabilityExpert(host, device, kAttrClassPullUpPullDownExpert, status);
  readAllLines(host, device, className, kAttrPowerUpPullUpPullDown, lines, values, status);
}

void MAPIGetSubsetPullUpPullDownDigital(const std::u16string& host, const tCaseInsensitiveWString& device,
                                        const tLineNames& lines, std::vector<std::int32_t>& values,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = capabilityExpert(host, device, kAttrClassPullUpPullDownExpert, status);
  readSomeLines(host, device, className, kAttrPowerUpPullUpPullDown, lines, values, status);
}

// ---- static analog outputs

void MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(const tCaseInsensitiveWString& host,
                                                      const tLineNames& channels,
                                                      const std::vector<double>& values,
                                                      const std::vector<std::int32_t>& outputTypes,
                                                      tStatus2& status) {
  if (status.isFatal() || channels.empty()) return;
  if (values.size() != channels.size())
    return raiseUnequalLists(status, {u"channels", channels.size()}, {u"values", values.size()});
  if (outputTypes.size() != channels.size())
    return raiseUnequalLists(status, {u"channels", channels.size()}, {u"outputTypes", outputTypes.size()});
  tLineNames voltageChannels, currentChannels;
  std::vector<double> voltages, currents;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    if (outputTypes[i] == kPowerUpOutputCurrent) {
      currentChannels.push_back(channels[i]);
      currents.push_back(values[i]);
    } else if (outputTypes[i] == kPowerUpOutputVoltage) {
      voltageChannels.push_back(channels[i]);
      voltages.push_back(values[i]);
    } else if (!isAcceptedOutputType(outputTypes[i])) {
      return raiseOutputType(status, outputTypes[i]);
    }
  }
  const tCaseInsensitiveWString device = parsePhysicalChannelsOnOneDevice(channels, status);
  const std::string className = capabilityExpert(host.str(), device, kAttrClassStaticAOPowerUpExpert, status);
  tPowerUpTask task = createPowerUpStatesDeviceTask(host.str(), device, className, status);
  if (status.isFatal()) return;
  setPerChannelAttributeValues(task.get(), kAttrPowerUpOutputType, channels, outputTypes, status);
  setPerChannelAttributeValues(task.get(), kAttrPowerUpVoltage, voltageChannels, voltages, status);
  setPerChannelAttributeValues(task.get(), kAttrPowerUpCurrent, currentChannels, currents, status);
  if (status.isNotFatal()) task->commit(status);
}

void MAPISetAnalogPowerUpStatesWithOutputType(const tCaseInsensitiveWString& host, const tLineNames& channels,
                                              const std::vector<std::int32_t>& outputTypes,
                                              const std::vector<double>& values, tStatus2& status) {
  MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(host, channels, values, outputTypes, status);
}

void MAPISetPowerUpStatesStaticAO(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString&,
                                  const tLineNames& voltageChannels, const std::vector<double>& voltages,
                                  const tLineNames& currentChannels, const std::vector<double>& currents,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  // Each group on its own: otherwise a value could reach a channel of the other group.
  if (voltageChannels.size() != voltages.size())
    return raiseUnequalLists(status, {u"voltageChannels", voltageChannels.size()},
                             {u"voltages", voltages.size()});
  if (currentChannels.size() != currents.size())
    return raiseUnequalLists(status, {u"currentChannels", currentChannels.size()},
                             {u"currents", currents.size()});
  tLineNames channels = voltageChannels;
  channels.insert(channels.end(), currentChannels.begin(), currentChannels.end());
  std::vector<double> values = voltages;
  values.insert(values.end(), currents.begin(), currents.end());
  std::vector<std::int32_t> types(voltages.size(), kPowerUpOutputVoltage);
  types.insert(types.end(), currents.size(), kPowerUpOutputCurrent);
  MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(host, channels, values, types, status);
}

void MAPIGetPowerUpStatesStaticAO(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString& device,
                                  tLineNames& voltageChannels, std::vector<double>& voltages,
                                  tLineNames& currentChannels, std::vector<double>& currents,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  const std::string className = capabilityExpert(host.str(), device, kAttrClassStaticAOPowerUpExpert, status);
  // Channels and values are replaced together, so that they stay in step.
  readAOGroup(host, device, className, kAttrPowerUpVoltage, voltageChannels, voltages, status);
  readAOGroup(host, device, className, kAttrPowerUpCurrent, currentChannels, currents, status);
}

void MAPIGetSubsetPowerUpStatesStaticAO(const tCaseInsensitiveWString& host, const tCaseInsensitiveWString&,
                                        const tLineNames& voltageChannels, std::vector<double>& voltages,
                                        const tLineNames& currentChannels, std::vector<double>& currents,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  auto readGroup = [&](const tLineNames& channels, std::int32_t type, std::vector<double>& values) {
    std::vector<std::int32_t> types;
    readStaticAOPowerUpStates(host, channels, values, types, status);
    if (status.isFatal()) return;
    if (static_cast<std::size_t>(std::count(types.begin(), types.end(), type)) != values.size())
      raise(status, kErrorInvalidArgument);
  };
  std::vector<double> readVoltages, readCurrents;
  readGroup(voltageChannels, kPowerUpOutputVoltage, readVoltages);
  readGroup(currentChannels, kPowerUpOutputCurrent, readCurrents);
  if (status.isFatal()) return;
  if (readVoltages.size() != voltageChannels.size() || readCurrents.size() != currentChannels.size())
    return raise(status, kErrorInvalidArgument);
  voltages = std::move(readVoltages);
  currents = std::move(readCurrents);
}

void MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO(const tCaseInsensitiveWString& host,
                                                      const tCaseInsensitiveWString& channels,
                                                      tLineNames& expanded, std::vector<double>& values,
                                                      std::vector<std::int32_t>& outputTypes,
                                                      tStatus2& status) {
  if (status.isFatal()) return;
  tLineNames names;
  parseColonSyntaxStringToVectorW(channels, names, status);
  readStaticAOPowerUpStates(host, names, values, outputTypes, status);
  if (status.isNotFatal()) expanded = std::move(names);
}

void MAPIGetAnalogPowerUpStatesWithOutputType(const tCaseInsensitiveWString& host,
                                              const tCaseInsensitiveWString& channels, tLineNames& expanded,
                                              std::vector<std::int32_t>& outputTypes,
                                              std::vector<double>& values, tStatus2& status) {
  MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO(host, channels, expanded, values, outputTypes, status);
}

}  // namespace nQWMSAI100
