// Questions about single stored objects that several components ask in the same way.

#include <algorithm>

#include "qwavl/tValue.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/storageAccess.h"
#include "qwkvra/status/storageClasses.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/hardwareClassReaders.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/storageReports.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::raise;
using enum tStorageClass;

// The largest 32-bit value serves both as the "no slot" answer and as the start of the minimum
// search in getTrellixDeviceSlot, where any smaller slot replaces it.
constexpr std::uint32_t kNoSlot = 0xFFFFFFFF;

// A failed lookup shows in the status and not in the returned URL. Callers pass the URL on without
// looking at it, so the same status has to travel with it into the next call.
tURL sessionURL(const tStorageSessionReaderWithLock& view, tStatus2& status) {
  tURL url;
  view.getHostURL(url, status);
  return url;
}

// Finds the class reader in two steps, object to storage class and storage class to reader, so
// that callers can ask any object a question without a switch over its kind. Callers use the
// returned reference at once and hand the same status to the reader's method, which carries a
// lookup error along.
const iStorageSessionClassReader& readerOf(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                           tStatus2& status) {
  const tStorageClass storageClass = view.getStorageClassForObject(object, status);
  return *getClassReaderForStorageClass(storageClass, status);
}

/// The chassis kind of the parent's class; 12588 when the class has none.
std::int32_t parentChassisKind(const tStorageSessionReaderWithLock& view, const tURL& url,
                               const tSSGUID& parent, tStatus2& status) {
  // The parent's class comes from the reader of its own storage class, because the parent can be
  // of a different kind than the object the question is about.
  tSSGUID parentClass;
  readerOf(view, parent, status).getClassIDForObject(view, parent, parentClass, status);
  std::int32_t kind = kBusTypeUnknown;
  tCapabilitiesAccessor::getClassI32Attribute(url, parentClass, kAttrChassisKind, kind, status);
  // A class without this capability is an ordinary case, so that one error is cleared and the
  // callers go on with a usable status. Any other error stays in the status and makes their later
  // checks fail.
  if (status.code == kErrorNoSuchCapability) {
    nQWKVRF100::clearStatus(status);
    // Set again so that the answer does not depend on what the failed read may have left in the
    // variable.
    kind = kBusTypeUnknown;
  }
  return kind;
}

using tConnectorTest = std::uint32_t (tStorageSessionClassReaderDevice::*)(
    const tStorageSessionReaderWithLock&, const tSSGUID&, std::uint32_t, tStatus2&) const;

/// True at the first of the device's accessory connectors that the device reader's test accepts.
std::uint32_t anyConnectorSupports(const tStorageSessionReaderWithLock& reader, const tSSGUID& device,
                                   tConnectorTest test, tStatus2& status) {
  // Shared loop behind the three connector questions below. Each of them passes a member function
  // of the device reader as the test, so they differ in nothing but that pointer.
  if (status.isFatal()) return 0;
  const tStorageSessionClassReaderDevice devices;
  const std::uint32_t connectors = devices.getNumberOfConnectorsForAccessories(reader, device, status);
  // Ends at the first connector that passes or at the first error. With four connectors of which
  // the second passes, connectors 0 and 1 are asked and 2 and 3 are not. A device with no
  // connectors never enters the loop and gets 0.
  for (std::uint32_t connector = 0; connector < connectors && status.isNotFatal(); ++connector)
    if ((devices.*test)(reader, device, connector, status)) return 1;
  return 0;
}

}  // namespace

// A result of 0 covers "no connector supports it" as well as a failed query, so a caller that must
// tell them apart has to look at the status. The same holds for the two other connector questions.
std::uint32_t nStorageSessionDevice::isKDMDigitizationSupported(const tStorageSessionReaderWithLock& reader,
                                                                const tSSGUID& device, tStatus2& status) {
  return anyConnectorSupports(reader, device, &tStorageSessionClassReaderDevice::getKDMDigitizationSupport,
                              status);
}

std::uint32_t nStorageSessionDevice::isTedsCommunicationSupported(const tStorageSessionReaderWithLock& reader,
                                                                  const tSSGUID& device, tStatus2& status) {
  return anyConnectorSupports(reader, device, &tStorageSessionClassReaderDevice::getTedsCommunicationSupport,
                              status);
}

std::uint32_t nStorageSessionDevice::isLMBRDigitizationSupported(const tStorageSessionReaderWithLock& reader,
                                                                 const tSSGUID& device, tStatus2& status) {
  return anyConnectorSupports(reader, device, &tStorageSessionClassReaderDevice::getLMBRDigitizationSupport,
                              status);
}

// Unlike the digitization questions, this one concerns the device as a whole: the device reader is
// asked once and no connector is involved.
std::uint32_t nStorageSessionDevice::isLMBRCommunicationSupported(const tStorageSessionReaderWithLock& reader,
                                                                  const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return 0;
  return tStorageSessionClassReaderDevice().getLMBRCommunicationSupport(reader, device, status);
}

// Answers from the capabilities of the device's class, not from the stored object, so two devices
// of one class get the same result from the same host.
std::uint32_t nStorageSessionDevice::isTedsAcquisitionSupported(const tStorageSessionReaderWithLock& reader,
                                                                const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return 0;
  tSSGUID classID;
  reader.getClassIDForObject(device, classID, status);
  const tURL url = sessionURL(reader, status);
  std::vector<std::uint32_t> channels;
  tCapabilitiesAccessor::getClassBoolVtrAttribute(url, classID, kAttrPhysicalChannelTEDS, channels, status);
  // One entry equal to 1 is enough: {0, 0, 1} gives 1, while {0, 0} and an empty list give 0. The
  // status is checked first, so entries left by a failed read do not count.
  return status.isNotFatal() && std::find(channels.begin(), channels.end(), 1u) != channels.end() ? 1 : 0;
}

// Opens a hardware configuration for the session's host, asks it one question and closes it again.
// The resource list is filled by the configuration, and its return value is passed on unchanged.
std::uint32_t nStorageSessionDevice::getDeviceResources(const tStorageSessionReaderWithLock& reader,
                                                        const tSSGUID& device, std::int32_t kind,
                                                        std::vector<std::uint32_t>& resources,
                                                        tStatus2& status) {
  if (status.isFatal()) return 0;
  const tURL url = sessionURL(reader, status);
  std::u16string host;
  url.getIPv4NetworkAddressPortion(host, status);
  // Without a host address there is nothing to open, so an error from either the URL or the
  // address lookup ends the call here.
  if (status.isFatal()) return 0;
  nQWTVC100::tTVCConfiguration* configuration =
      nQWTVC100::tTVCConfiguration::initialize4(host.c_str(), 0, status);
  // Nothing was opened in this case, so there is nothing to finalize; the status holds whatever
  // initialize4 reported.
  if (!configuration) return 0;
  const std::uint32_t found =
      configuration->getDeviceConfiguration().getDeviceResources(device, kind, resources, status);
  // Closing gets a status of its own, so a failure there neither spoils an answer already obtained
  // nor hides an earlier error. No return may be added between initialize4 and finalize, or the
  // configuration would stay open.
  tStatus2 own;
  nQWTVC100::tTVCConfiguration::finalize(configuration, own);
  return found;
}

std::uint32_t nStorageSessionChannel::isLocalChannel(const tStorageSessionReaderWithLock& reader,
                                                     const tSSGUID& channel, tStatus2& status) {
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString name;
  reader.getName(channel, name, status);
  // A slash at any position counts, the first included: "task/ai0" gives 1 and "ai0" gives 0. When
  // the name cannot be read the answer is 0 and the error remains in the status.
  return status.isNotFatal() && name.find(u'/') != tCaseInsensitiveWString::npos ? 1 : 0;
}

void nStorageSessionChannel::getStringAttributeSelectedByType(const tStorageSessionReaderWithLock& reader,
                                                              const tSSGUID& channel,
                                                              tCaseInsensitiveWString& name,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  // The channel type is stored signed; an unsigned one is taken too.
  const std::int32_t type = nReaderSupport::readChannelType(reader, channel, status);
  // The channel type decides which attribute holds the scale name. An attribute of 0 means that
  // the type has none, and the caller's name is then left alone.
  const tAttributeID attribute = nQWKVRA100::nUtilities::getCustomScaleNameAttributeID(type, status);
  if (status.isFatal() || attribute == 0) return;
  // The read works on a copy of the status so that a missing attribute can be told apart and
  // dropped. Every other outcome is merged back below.
  tStatus2 own = status;
  tCaseInsensitiveWString stored;
  reader.getAttributeString(channel, attribute, stored, own);
  if (own.code == kErrorAttributeMissing) return;
  nQWKVRF100::merge(status, own);
  // The text is read into a local string and moved over after success, so a failed read cannot
  // leave the caller's name half changed.
  if (status.isNotFatal()) name = std::move(stored);
}

void nStorageSessionChannel::getU32Attribute(const tStorageSessionReaderWithLock& reader,
                                             const tSSGUID& object, tAttributeID attribute,
                                             std::uint32_t& value, tStatus2& status) {
  if (status.isFatal()) return;
  tValuePtr stored;
  reader.getAttributeValue(object, attribute, stored, status);
  if (status.isFatal()) return;
  // The stored value carries its own type, and the cast succeeds for an unsigned 32-bit value and
  // gives null for others. No conversion takes place: a signed 32-bit 5 is refused as well.
  const auto* typed = stored
                          ? static_cast<const nQWAVL100::tValue<std::uint32_t>*>(
                                stored->___CPPKRLDynamicCast(&nQWAVL100::tValue<std::uint32_t>::___classID))
                          : nullptr;
  // An empty value and a value of another type end in the same error, and the caller's variable
  // keeps what it held before.
  if (!typed) return raise(status, kErrorAttributeMissing);
  value = typed->getValue();
}

std::uint32_t nStorageSessionModularInstr::isIVISimulated(const tStorageSessionReaderWithLock& reader,
                                                          const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  // All lookups run on this copy, which is never merged back, so a failed read turns into the
  // answer 0 and leaves the caller's status as it was.
  tStatus2 own = status;
  const tStorageClass storageClass = reader.getStorageClassForObject(object, own);
  tAttributeID attribute = 0;
  if (!nStorageClassStaticQueries::getStorageClassIVISimulationAttributeID(storageClass, attribute, own))
    return 0;
  const std::uint32_t flag = reader.getAttributeU32(object, attribute, own);
  // The flag is returned as stored and not reduced to 0 or 1, so callers should test it against
  // zero.
  return own.isFatal() ? 0 : flag;
}

// The same question for attributes held in a property bag, so no stored object or session is
// needed. The storage class has to be passed in because there is no object to derive it from.
std::uint32_t nStorageSessionModularInstr::isIVISimulated(tStorageClass storageClass, tPropertyBag properties,
                                                          tStatus2& status) {
  if (status.isFatal()) return 0;
  // Looking up the attribute uses a separate status, since a class without simulation is no error
  // here. The search in the bag uses the caller's status, so its errors do reach the caller.
  tStatus2 facts;
  tAttributeID attribute = 0;
  if (!nStorageClassStaticQueries::getStorageClassIVISimulationAttributeID(storageClass, attribute, facts))
    return 0;
  std::uint32_t flag = 0;
  return properties.findTypedAttribute(attribute, flag, status) ? flag : 0;
}

void nStorageSessionModularInstr::setIVISimulation(tStorageSessionWriterWithLock& writer,
                                                   const tSSGUID& object, std::uint32_t flag,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  const tStorageClass storageClass = writer.getStorageClassForObject(object, status);
  // Switching simulation on is refused for discovered devices, while a flag of 0 passes without
  // asking. The test comes before the attribute lookup, so a discovered device is refused even if
  // its class has no simulation attribute.
  if (flag != 0 && writer.isOSDiscoveredDevice(object, status))
    return raise(status, kErrorDiscoveredDeviceSimulation);
  tAttributeID attribute = 0;
  tStatus2 facts;
  // For a class without the attribute nothing is written and no error is raised; a caller cannot
  // tell this from a successful write by the status.
  if (nStorageClassStaticQueries::getStorageClassIVISimulationAttributeID(storageClass, attribute, facts))
    writer.setAttributeBool(object, attribute, flag, status);
}

std::uint32_t nStorageSessionTrellix::getTrellixDeviceSlot(const tStorageSessionReaderWithLock& reader,
                                                           const tSSGUID& device, tStatus2& status) {
  if (status.isFatal()) return kNoSlot;
  std::vector<tSSGUID> cards;
  reader.getChildren(device, cards, status);
  if (status.isFatal()) return kNoSlot;
  std::uint32_t lowest = kNoSlot;
  // Each child gets a fresh status, so one without a slot is skipped and does not end the search.
  // Children with slot 5, no slot and slot 2 give 2.
  for (const tSSGUID& card : cards) {
    tStatus2 own;
    const std::uint32_t slot = reader.getAttributeU32(card, kAttrTrellixCardSlot, own);
    if (own.isNotFatal()) lowest = std::min(lowest, slot);
  }
  // The value doubles as the mark for "nothing found", so a stored slot of 0xFFFFFFFF would count
  // as none.
  if (lowest != kNoSlot) return lowest;
  // The error is raised before the name is read so that the name can be reported along with it.
  // Reading the name has its own status: if that fails, the error stands without a name.
  raise(status, kErrorStoreObjectMissing);
  tStatus2 naming;
  tCaseInsensitiveWString name;
  reader.getName(device, name, naming);
  if (naming.isNotFatal()) reportWideString(name.str(), kUsageDevice, status);
  return kNoSlot;
}

void nStorageSessionMultiClass::getDigitizer(const tStorageSessionReaderWithLock& reader,
                                             const tSSGUID& object, tSSGUID& digitizer, tStatus2& status) {
  if (status.isFatal()) return;
  // Cleared before the question is passed on, so an old GUID in the caller's variable cannot be
  // taken for a result. With an error already in the status the function returns earlier and
  // leaves the variable untouched.
  digitizer = {};
  readerOf(reader, object, status).getDigitizer(reader, object, digitizer, status);
}

std::uint32_t nStorageSessionMultiClass::getNumberOfConnectorsForAccessories(
    const tStorageSessionReaderWithLock& reader, const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  // Goes through the reader of the object's own storage class, whereas anyConnectorSupports asks
  // the device reader directly because it is given devices.
  return readerOf(reader, object, status).getNumberOfConnectorsForAccessories(reader, object, status);
}

std::uint32_t nStorageSessionMultiClass::isPresent(const tStorageSessionReaderWithLock& reader,
                                                   const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  // Reading problems stay in this copy. The function leans towards "present": a flag of 1 that was
  // read gives 0, while a flag of 0, an unreadable flag or a class without the attribute gives 1.
  tStatus2 own = status;
  const tStorageClass storageClass = reader.getStorageClassForObject(object, own);
  tAttributeID attribute = 0;
  tStatus2 facts;
  if (!nStorageClassStaticQueries::getStorageClassNotPresentAttributeID(storageClass, attribute, facts))
    return 1;
  const std::uint32_t notPresent = reader.getAttributeU32(object, attribute, own);
  return own.isFatal() || notPresent == 0 ? 1 : 0;
}

std::uint32_t nStorageSessionMultiClass::getProductNumberForAPI(const tStorageSessionReaderWithLock& reader,
                                                                const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  const tURL url = sessionURL(reader, status);
  tSSGUID classID, parent;
  reader.getClassIDForObject(object, classID, status);
  reader.getParent(object, parent, status);
  tAttributeID attribute = kAttrProductNumberForAPI;
  // The null test comes first because an object at the top has no parent class to ask. An object
  // whose parent is an embedded chassis has its number read from a different attribute of the same
  // class.
  if (!parent.isNull() && parentChassisKind(reader, url, parent, status) == kBusTypeEmbeddedChassis)
    attribute = kAttrProductNumberForAPIInEmbeddedChassis;
  std::uint32_t number = 0;
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, attribute, number, status);
  return status.isFatal() ? 0 : number;
}

// The place of the object outranks its class: a parent that is an embedded chassis decides first,
// then a bank takes the answer of its parent, and the object's own class capability is read last.
tBusType nStorageSessionMultiClass::getBusTypeForAPI(const tStorageSessionReaderWithLock& reader,
                                                     const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return kBusTypeUnknown;
  const tURL url = sessionURL(reader, status);
  tSSGUID classID, parent;
  reader.getClassIDForObject(object, classID, status);
  const tStorageClass storageClass = reader.getStorageClassForObject(object, status);
  reader.getParent(object, parent, status);
  if (!parent.isNull()) {
    if (parentChassisKind(reader, url, parent, status) == kBusTypeEmbeddedChassis)
      return kBusTypeEmbeddedChassis;
    // Repeats the whole question for the parent, embedded chassis test included, so a bank reports
    // the bus its parent reports. Each step moves one level up, and a bank without a parent falls
    // through to its own class.
    if (storageClass == TerravoxBank) return getBusTypeForAPI(reader, parent, status);
  }
  std::int32_t bus = kBusTypeUnknown;
  // In contrast to parentChassisKind, a class without this capability leaves its error in the
  // status.
  tCapabilitiesAccessor::getClassI32Attribute(url, classID, kAttrBusType, bus, status);
  return bus;
}

// Dependencies are recorded on the dependent side, so the search runs backwards: each object of
// the class is asked for its dependencies, and those that list the given object are collected. The
// cost grows with the number of stored objects of that class.
void nStorageSessionMultiClass::appendDependentObjects(const tStorageSessionReaderWithLock& reader,
                                                       const tSSGUID& object, tStorageClass storageClass,
                                                       std::vector<tSSGUID>& dependents, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tSSGUID> candidates;
  reader.appendObjectsForStorageClass(storageClass, candidates, status);
  for (const tSSGUID& candidate : candidates) {
    // An error ends the search, but dependents found before it remain in the caller's list, which
    // is also not cleared at the start.
    if (status.isFatal()) return;
    // Declared inside the loop so that the entries of one candidate cannot count for the next.
    std::vector<tSSGUID> dependencies;
    readerOf(reader, candidate, status).getDependencies(reader, candidate, dependencies, status);
    if (std::find(dependencies.begin(), dependencies.end(), object) != dependencies.end())
      dependents.push_back(candidate);
  }
}

void nStorageSessionMultiClass::getObjectGUIDFromNameInNamespace(const tStorageSessionReaderWithLock& reader,
                                                                 tStorageClass storageClass,
                                                                 const tCaseInsensitiveWString& name,
                                                                 tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return;
  object = {};
  std::vector<tStorageClass> classes;
  nStorageClassStaticQueries::getStorageClassesInNameNamespace(storageClass, classes, status);
  // The classes are tried in the order of the list and the first hit wins. Each try has its own
  // copy of the status, since a name unknown in one class must not stop the search in the next.
  for (tStorageClass each : classes) {
    tStatus2 own = status;
    tSSGUID found;
    reader.getObjectGUIDFromName(each, name, found, own);
    if (own.isNotFatal() && !found.isNull()) return void(object = found);
  }
  // One error stands for all failed tries, whatever the reason of each was. The object is still
  // the all-zero GUID at this point.
  if (status.isNotFatal()) raise(status, kErrorDeviceNotFound, {{kUsageNameLookedUp, name}});
}

std::uint32_t nStorageSessionMultiClass::findObjectBySerialNumber(const tStorageSessionReaderWithLock& reader,
                                                                  tStorageClass storageClass,
                                                                  std::uint32_t serialNumber, tSSGUID& object,
                                                                  tStatus2& status) {
  if (status.isFatal()) return 0;
  std::vector<tSSGUID> candidates;
  reader.appendObjectsForStorageClass(storageClass, candidates, status);
  const tAttributeID attribute =
      nStorageClassStaticQueries::getStorageClassSerialNumberAttributeID(storageClass, status);
  for (const tSSGUID& candidate : candidates) {
    if (status.isFatal()) break;
    // A copy per candidate lets the one harmless error be dropped before anything reaches the
    // caller's status.
    tStatus2 own = status;
    const std::uint32_t serial = reader.getAttributeU32(candidate, attribute, own);
    // An object without a serial number (as created ones are) is no candidate; other failures count.
    if (own.code == kErrorAttributeMissing) continue;
    nQWKVRF100::merge(status, own);
    // The first match ends the search, so of two objects with the same number the earlier one is
    // returned. For serials 16, 32 and 32, a search for 32 gives the second object.
    if (status.isNotFatal() && serial == serialNumber) {
      object = candidate;
      return 1;
    }
  }
  // Reached without a match and after an error alike; the status tells the two apart.
  object = {};
  return 0;
}

// Uses the object to find its class and then reads the text from the capabilities of that class.
// It fetches the session itself, so callers need nothing but the URL.
void tCapabilitiesAccessorUtilities::getStringFromSDCUsingDeviceGUID(const tURL& url, const tSSGUID& object,
                                                                     tAttributeID attribute,
                                                                     tCaseInsensitiveWString& value,
                                                                     tStatus2& status) {
  if (status.isFatal()) return;
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
  if (!session) {
    // An error already stored by getSession is kept, as it says more than the general one raised
    // here.
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return;
  }
  {
    // The reader lives in its own block so that it is destroyed before the session it was built on
    // is released. Joining the two scopes would turn that order round.
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID classID;
    reader.getClassIDForObject(object, classID, status);
    tCapabilitiesAccessor::getClassStringAttribute(url, classID, attribute, value, status);
  }
  // A failed release is kept apart so that it does not make a text already read look like a
  // failure.
  tStatus2 releasing;
  tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
}

}  // namespace nQWMS100
