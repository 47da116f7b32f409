/*
 * Carries the shared behaviour of strategies that synchronise several devices: it finds the
 * masters of clock, start trigger and reference trigger, and later orders the task's control
 * operations by them. initialize must run first, as it stores the facade through which the
 * devices, channels and storage session are reached. verifySharingOneClock then runs the hooks for
 * clock and triggers in a fixed order and stores the master indices only if everything succeeded.
 * getControlOperations, getPrimitiveID and saveState read those indices. Settings of the task as a
 * whole live in the shadowed copies, which a reset drops and the next verification or interface
 * query builds again.
 */
#include "qwmas/sync/multiDevice/tBaseSyncStrategy.h"

#include <algorithm>
#include <list>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/busTypes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/timingAndTriggerValues.h"
#include "qwkvra/usages/general.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwmarlet/tGenericStatusDescription.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmas/sync/controlOperations.h"
#include "qwmas/sync/itemAdders.h"
#include "qwmas/sync/multiDevice/driverValues.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tURL.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tBaseSyncStrategy);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;
using nQWMEL200::iDeviceExpertAccessor;
using nQWMEL200::iTimingExpert;
using nQWMEL200::kValueStateSetByDriver;

namespace {

// Returns null without raising an error of its own when the device does not offer the interface;
// callers treat that as an optional feature.
template <class T>
T* queryAs(iDeviceExpertAccessor& device, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  return nQWOBK100::classCast<T>(device.queryInterface(T::staticGetClass(ignored), status));
}

// Unlike queryAs, a facade that does not answer is an error here, kErrorWrongClass. Only a missing
// facade gives null silently.
template <class T>
T* queryFacade(iSyncStrategyTaskFacade* facade, tStatus2& status) {
  if (status.isFatal() || !facade) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  auto* answer = nQWOBK100::classCast<T>(facade->queryInterface(T::staticGetClass(ignored), status));
  if (!answer && status.isNotFatal()) raise(status, kErrorWrongClass);
  return answer;
}

// The plain and the Express form of a bus count as one family, so a PCI and a PCI Express device
// match, while PCI and PXI do not.
bool isPCIFamily(std::int32_t bus) { return bus == kBusTypePCI || bus == kBusTypePCIExpress; }
bool isPXIFamily(std::int32_t bus) { return bus == kBusTypePXI || bus == kBusTypePXIExpress; }

}  // namespace

tBaseSyncStrategy::tBaseSyncStrategy() = default;
tBaseSyncStrategy::~tBaseSyncStrategy() = default;

// A null facade is accepted: session, accessors and device lists then stay empty. If a facade
// query fails, the fatal status also keeps the timing experts from being fetched.
void tBaseSyncStrategy::initialize(iSyncStrategyTaskFacade* facade, tStatus2& status) {
  if (status.isFatal()) return;
  _facade = facade;
  _storageSession = facade ? facade->getStorageSession() : nullptr;
  _remoteTargetAccessor = queryFacade<iRemoteTargetAccessor>(facade, status);
  _channelManager = queryFacade<iChannelManager>(facade, status);
  const tTimingExpertVector experts = rootTimingExperts(status);
  // The copies get the address of _masterIndices, which setMasterIndices overwrites in place
  // later, so this object's array has to stay valid as long as they use it.
  _shadowedTimingAttributes.initialize(facade, &_masterIndices, experts, status);
}

void tBaseSyncStrategy::reset(tStatus2& status) {
  if (status.isFatal()) return;
  // Errors from dropping the copies stay in a local status, so they do not reach the caller and
  // the flag below is set regardless.
  tStatus2 resetting;
  _shadowedTimingAttributes.reset(resetting);
  // Until the next beginVerify, saveState writes the copies only and leaves out the settings of
  // the devices.
  _resetPending = true;
}

void tBaseSyncStrategy::beginVerify(tStatus2& status) {
  if (status.isFatal()) return;
  _resetPending = false;
  // A reset dropped the copies: the devices that the task has now give them again.
  if (!_shadowedTimingAttributes.hasCopies() && rootGUIDs().size() >= 2)
    _shadowedTimingAttributes.initialize(_facade, &_masterIndices, rootTimingExperts(status), status);
}

void tBaseSyncStrategy::setMasterIndices(std::uint32_t clock, std::uint32_t startTrigger,
                                         std::uint32_t referenceTrigger) {
  // The order in the braces has to agree with kClockMaster, kStartTriggerMaster and
  // kReferenceTriggerMaster, which index this array elsewhere.
  _masterIndices = {clock, startTrigger, referenceTrigger};
}

const tGUIDVector& tBaseSyncStrategy::rootGUIDs() const {
  // A static empty list lets the method return a reference even when there is no facade.
  static const tGUIDVector kNone;
  return _facade ? _facade->getRootDeviceGUIDs() : kNone;
}

// The list may be empty or incomplete when the status is fatal, so callers check the status before
// they pair it with the GUIDs by index.
tTimingExpertVector tBaseSyncStrategy::rootTimingExperts(tStatus2& status) const {
  tTimingExpertVector experts;
  if (_facade && status.isNotFatal()) _facade->getRootTimingExperts(experts, status);
  return experts;
}

std::vector<iDeviceExpertAccessor*> tBaseSyncStrategy::rootDevices(tStatus2& status) const {
  std::vector<iDeviceExpertAccessor*> devices;
  if (_facade && status.isNotFatal()) _facade->getRootDeviceExpertAccessors(devices, status);
  return devices;
}

tCaseInsensitiveWString tBaseSyncStrategy::deviceName(const nQWOBK100::tGUID& device,
                                                      tStatus2& status) const {
  tCaseInsensitiveWString name;
  if (status.isFatal()) return name;
  if (!_storageSession) {
    raise(status, kErrorMissingObject);
    return name;
  }
  nQWMS100::tStorageSessionReaderWithLock reader(_storageSession, status);
  reader.getName(device.value, name, status);
  return name;
}

// The caller hands the result back through destroyTerminalUtilities. For a local task the host
// stays empty and remote is 0.
nQWLZB220::iTerminalUtilities* tBaseSyncStrategy::createTerminalUtilities(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  std::u16string host;
  const std::uint32_t remote = _remoteTargetAccessor ? _remoteTargetAccessor->isRemote() : 0;
  if (remote) _remoteTargetAccessor->getRemoteHost(host, status);
  return nQWLZB220::tTerminalUtilitiesFactory::createTerminalUtilities(remote, host, status);
}

void tBaseSyncStrategy::destroyTerminalUtilities(nQWLZB220::iTerminalUtilities* utilities, tStatus2& status) {
  nQWLZB220::tTerminalUtilitiesFactory::destroyTerminalUtilities(utilities, status);
}

// ---- control operations, primitive, saved state and queries

bool tBaseSyncStrategy::_checkMasterIndex(std::size_t which, std::size_t count, tStatus2& status) const {
  // False always comes with a fatal status, either the one passed in or the one raised below, so
  // callers simply return. True guarantees that the index is inside the device list; an empty list
  // never passes.
  if (status.isFatal()) return false;
  // A strategy whose verification never chose its masters has no order to give.
  if (_masterIndices[which] < count) return true;
  raise(status, kErrorInvalidArgument);
  return false;
}

void tBaseSyncStrategy::_addDeviceControlOperation(iDeviceExpertAccessor& device, std::uint32_t step,
                                                   tControlOperationPtrAdder& adder, tStatus2& status) {
  // The number must be one of the enumerators: 0 commit, 1 start, 2 stop, 3 uncommit.
  addDeviceControlOperation(device, static_cast<tResourceControllerStep>(step), adder, status);
}

// With three devices, clock master 0 and start-trigger master 1, the sequences are commit 1, 2, 0;
// start 0, 2, 1; stop 0, 1, 2; uncommit 0, 1, 2. The reference-trigger master has no influence on
// the order. Both indices are checked before anything is added, so a bad index leaves the four
// sequences untouched.
void tBaseSyncStrategy::getControlOperations(tControlOperationPtrAdder& commit,
                                             tControlOperationPtrAdder& start,
                                             tControlOperationPtrAdder& stop,
                                             tControlOperationPtrAdder& uncommit, tStatus2& status) {
  const std::vector<iDeviceExpertAccessor*> devices = rootDevices(status);
  if (!_checkMasterIndex(kClockMaster, devices.size(), status) ||
      !_checkMasterIndex(kStartTriggerMaster, devices.size(), status))
    return;
  const std::uint32_t clock = _masterIndices[kClockMaster];
  const std::uint32_t trigger = _masterIndices[kStartTriggerMaster];
  const auto add = [&](std::uint32_t index, tResourceControllerStep step, tControlOperationPtrAdder& adder) {
    addDeviceControlOperation(*devices[index], step, adder, status);
  };
  // The clock master commits after every device that follows its clock, and stops before them.
  for (std::uint32_t index = 0; index < devices.size(); ++index)
    if (index != clock) add(index, tResourceControllerStep::kCommit, commit);
  add(clock, tResourceControllerStep::kCommit, commit);
  // The start-trigger master starts when every device waits for its trigger.
  for (std::uint32_t index = 0; index < devices.size(); ++index)
    if (index != trigger) add(index, tResourceControllerStep::kStart, start);
  add(trigger, tResourceControllerStep::kStart, start);
  add(clock, tResourceControllerStep::kStop, stop);
  for (std::uint32_t index = 0; index < devices.size(); ++index)
    if (index != clock) add(index, tResourceControllerStep::kStop, stop);
  // Uncommit follows plain device order; neither master has a special place in it.
  for (std::uint32_t index = 0; index < devices.size(); ++index)
    add(index, tResourceControllerStep::kUncommit, uncommit);
}

std::uint32_t tBaseSyncStrategy::getPrimitiveID(tStatus2& status) {
  const std::vector<iDeviceExpertAccessor*> devices = rootDevices(status);
  if (!_checkMasterIndex(kClockMaster, devices.size(), status)) return kNoIndex;
  const std::uint32_t clock = _masterIndices[kClockMaster];
  // A separate status holds back the clock master's "none found" error while the other devices are
  // tried.
  tStatus2 own;
  const std::uint32_t primitive = getDevicePrimitiveID(*devices[clock], own);
  // Only kErrorNoneFound starts the search. A clock master that offers neither streams nor
  // terminals gives kNoIndex without an error, and that is returned as it is.
  if (own.code != kErrorNoneFound) {
    nQWKVRF100::merge(status, own);
    return primitive;
  }
  // A device whose channels have all left a verified task stays in it, clock master or not, but offers
  // no stream: the task then follows the first stream that one of its other devices offers.
  for (std::uint32_t index = 0; index < devices.size(); ++index) {
    if (index == clock) continue;
    tStatus2 other;
    const std::uint32_t found = getDevicePrimitiveID(*devices[index], other);
    // Only "none found" moves on to the next device. Any other outcome, success or a different
    // error, ends the search and is reported.
    if (other.code == kErrorNoneFound) continue;
    nQWKVRF100::merge(status, other);
    return found;
  }
  // No other device had a stream either, so the clock master's own error is the one the caller
  // sees.
  nQWKVRF100::merge(status, own);
  return primitive;
}

// Writes the task's copies first, then the settings of the master devices, clock before start
// trigger before reference trigger.
void tBaseSyncStrategy::saveState(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  if (status.isFatal()) return;
  _shadowedTimingAttributes.saveState(writer, status);
  if (_resetPending) return;
  const std::vector<iDeviceExpertAccessor*> devices = rootDevices(status);
  if (devices.empty() || status.isFatal()) return;
  // An index that names no device (no clean verification yet) saves the first device's settings.
  const auto device = [&](std::size_t which) {
    return _masterIndices[which] < devices.size() ? _masterIndices[which] : 0;
  };
  const std::uint32_t clock = device(kClockMaster);
  const std::uint32_t start = device(kStartTriggerMaster);
  const std::uint32_t reference = device(kReferenceTriggerMaster);
  const auto save = [&](std::uint32_t index) {
    // A device without a timing expert writes nothing.
    if (auto* timing = queryAs<iTimingExpert>(*devices[index], status))
      timing->exportUserDesiredValues(writer, status);
  };
  save(clock);
  // A device that is master of several things is written once: masters 1, 1, 0 save devices 1 and
  // 0, and masters 0, 2, 0 save devices 0 and 2.
  if (start != clock) save(start);
  if (reference != clock && reference != start) save(reference);
}

// Answers with this object for the strategy interface and with the shadowed copies for the four
// attribute and timing interfaces. Any other class raises kErrorUnsupported, whereas
// queryDeviceInterface answers an unknown class with null and no error.
nQWOBK100::tObject* tBaseSyncStrategy::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const nQWOBK100::tClassImplementation* record = type.record();
  if (record == &iSynchronizationStrategy::___myClassImplementation) return this;
  if (record && (record == &iBufferAttributeAccessor::___myClassImplementation ||
                 record == &iMultiDeviceBufferAttributeAccessor::___myClassImplementation ||
                 record == &iMultiDeviceDeviceAttributeAccessor::___myClassImplementation ||
                 record == &iMultiDeviceTimingExpert::___myClassImplementation)) {
    // After devices were removed the copies come again from the devices the task has now.
    if (!_shadowedTimingAttributes.hasCopies() && rootGUIDs().size() >= 2)
      _shadowedTimingAttributes.initialize(_facade, &_masterIndices, rootTimingExperts(status), status);
    // Rebuilding the copies may have failed just above; the caller then gets null along with the
    // error.
    return status.isFatal() ? nullptr : &_shadowedTimingAttributes;
  }
  raise(status, kErrorUnsupported);
  return nullptr;
}

nQWOBK100::tObject* tBaseSyncStrategy::queryDeviceInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal() ||
      type.record() != &nQWMEL200::iWaitForNextSampleClockExpert::___myClassImplementation)
    return nullptr;
  const std::vector<iDeviceExpertAccessor*> devices = rootDevices(status);
  // Waiting for the next sample clock is offered for a single device only: two or more raise an
  // error, one device is asked directly, and none gives null without an error.
  if (devices.size() >= 2) {
    raise(status, kErrorNoWaitForNextSampleClock);
    return nullptr;
  }
  return devices.empty() ? nullptr : devices.front()->queryInterface(type, status);
}

bool tBaseSyncStrategy::areAnalogInputsOnOneBusFamily(tStatus2& status) {
  if (status.isFatal()) return false;
  const tGUIDVector& guids = rootGUIDs();
  const tTimingExpertVector experts = rootTimingExperts(status);
  // The two lists must describe the same devices; an empty task or a differing count answers false
  // without raising an error.
  if (status.isFatal() || guids.empty() || guids.size() != experts.size()) return false;
  // Without a channel manager the channel types are not looked at and the buses alone decide.
  if (iChannelManager* channels = getChannelManager()) {
    tAttributeList types;
    channels->getChannelAttributes(kAttrChannelType, types, status);
    if (status.isFatal()) return false;
    for (nQWMEL200::iAttribute* attribute : types) {
      auto* type = nQWOBK100::classCast<nQWMEL200::tAttribute<std::int32_t>>(attribute);
      if (!type) return false;
      // The coerced value is read below, so an attribute with a retrieval strategy is refreshed
      // first.
      if (auto* retrieval = type->getRetrievalStrategy()) retrieval->retrieve(*type, status);
      if (status.isFatal() || type->getCoercedValue() != kChannelTypeAnalogInput) return false;
    }
  }
  // This can still raise kErrorInvalidArgument, when the first device is on neither bus family, so
  // a false answer may come with an error.
  return areAllDevicesOnOneBusFamily(guids, status);
}

// The start trigger is settled first because its result is an input of the reference trigger. This
// version leaves the unnamed flag for a configured start trigger as the caller set it.
void tBaseSyncStrategy::shareTriggers(const tSharedTrigger& clock, nQWLZB220::iTerminalUtilities& utilities,
                                      const tGUIDVector& guids, const tTimingExpertVector& experts, bool&,
                                      tSharedTrigger& start, bool& referenceConfigured,
                                      tSharedTrigger& reference, tStatus2& status) {
  shareStartTrigger(clock, utilities, guids, experts, start, status);
  shareReferenceTrigger(start, utilities, guids, experts, referenceConfigured, reference, status);
}

void tBaseSyncStrategy::applyTriggersToFollowers(const tClockSharing& steps, bool,
                                                 const tSharedTrigger& start, bool referenceConfigured,
                                                 const tSharedTrigger& reference, const tGUIDVector& guids,
                                                 const tTimingExpertVector& experts, tStatus2& status) {
  applyStartTriggerToFollowers(start, guids, experts, status);
  // When the flag is off, the reference trigger is not lost: verifySharingOneClock applies it
  // later, after the pretrigger samples have been propagated.
  if (steps.referenceTriggerFirst && referenceConfigured)
    applyReferenceTriggerToFollowers(reference, guids, experts, status);
}

// Runs the whole verification as a fixed sequence of overridable steps. A failing step does not
// leave the method; the fatal status makes the later steps do nothing, so control still arrives at
// the release of the terminal utilities.
void tBaseSyncStrategy::verifySharingOneClock(const tClockSharing& steps, tStatus2& status) {
  if (status.isFatal()) return;
  // Named with its class so that the base version runs. An override of beginVerify can therefore
  // call this method without calling itself again.
  tBaseSyncStrategy::beginVerify(status);
  // A copy, so the list stays the same through all the steps below.
  const tGUIDVector guids = rootGUIDs();
  const tTimingExpertVector experts = rootTimingExperts(status);
  if (steps.checkTimingType) checkAttribute4935(experts, status);
  nQWLZB220::iTerminalUtilities* utilities = createTerminalUtilities(status);
  // The last early return before the utilities exist. A return added between here and
  // destroyTerminalUtilities would skip handing them back.
  if (status.isFatal() || !utilities) return;
  beginClockChoice(guids, status);
  checkBeforeClockChoice(steps, guids, experts, status);
  tSharedTrigger clock, timebase, start, reference;
  chooseClock(*utilities, guids, experts, clock, timebase, status);
  checkClockDevice(steps, clock, experts, status);
  bool startConfigured = false, referenceConfigured = false;
  // The triggers are shared relative to the timebase, not to the clock: timebase is passed where
  // shareTriggers names its parameter clock.
  shareTriggers(timebase, *utilities, guids, experts, startConfigured, start, referenceConfigured, reference,
                status);
  routeClock(timebase, guids, experts, status);
  applyTriggersToFollowers(steps, startConfigured, start, referenceConfigured, reference, guids, experts,
                           status);
  // The pretrigger count goes out before a late reference trigger is applied to the followers, but
  // after one that the strategy wants first.
  propagateAttribute5189(getShadowedTimingAttributes(), experts, status);
  if (!steps.referenceTriggerFirst && referenceConfigured) {
    applyReferenceTriggerToFollowers(reference, guids, experts, status);
    if (steps.alignConverterModes) alignChannelsToConverters(status);
  }
  checkAfterTriggers(experts, status);
  // With an owner among the task's devices, the device of the timebase counts as clock master;
  // otherwise it is the device chosen for the clock.
  const std::uint32_t clockIndex = clock.hasMaster ? timebase.deviceIndex : clock.deviceIndex;
  // Each exported list is distributed from the device it names: that of the start trigger, the
  // reference trigger or the clock, with the timebase's device for any other value.
  for (const tExportedList& list : steps.exportedLists) {
    const std::uint32_t device = list.device == tListDevice::kStartTrigger       ? start.deviceIndex
                                 : list.device == tListDevice::kReferenceTrigger ? reference.deviceIndex
                                 : list.device == tListDevice::kClock            ? clockIndex
                                                                                 : timebase.deviceIndex;
    distributeTerminalList(list.id, getShadowedTimingAttributes(), *utilities, guids, experts, device,
                           status);
  }
  writeCopyToAllDevices<std::uint32_t>(kAttrSignalEventObserver, experts, status);
  writeCopyToAllDevices<std::int32_t>(kAttrTimingSourceSignal, experts, status);
  // With its own status the release starts from a clean one even after a failed verification, and
  // its errors are merged in afterwards.
  if (steps.ownStatusForUtilities) {
    tStatus2 destroying;
    destroyTerminalUtilities(utilities, destroying);
    nQWKVRF100::merge(status, destroying);
  } else {
    destroyTerminalUtilities(utilities, status);
  }
  // A failed verification returns here and keeps the master indices of the previous one.
  if (status.isFatal()) return;
  setMasterIndices(clockIndex, start.deviceIndex, reference.deviceIndex);
  finishClockSharing(status);
}

// ---- device checks

std::int32_t tBaseSyncStrategy::_busType(const nQWOBK100::tGUID& device, tStatus2& status) const {
  // Reads the bus from the capabilities of the device's class, not from the device itself. It
  // gives kBusTypeUnknown on failure and expects the caller to have checked _storageSession.
  std::int32_t bus = kBusTypeUnknown;
  if (status.isFatal()) return bus;
  nQWMS100::tStorageSessionReaderWithLock reader(_storageSession, status);
  tSSGUID classID{};
  reader.getClassIDForObject(device.value, classID, status);
  if (status.isNotFatal())
    nQWMS100::tCapabilitiesAccessor::getClassI32Attribute(nQWMS100::tURL(), classID, kAttrBusType, bus,
                                                          status);
  return bus;
}

bool tBaseSyncStrategy::isAnyDeviceOnPXIBus(const tGUIDVector& guids, tStatus2& status) const {
  if (status.isFatal()) return false;
  if (!_storageSession) return raise(status, kErrorMissingObject), false;
  // After a failed read, the remaining _busType calls return kBusTypeUnknown at once, so the loop
  // runs out and the answer is false with the error in the status.
  for (const nQWOBK100::tGUID& guid : guids)
    if (isPXIFamily(_busType(guid, status)) && status.isNotFatal()) return true;
  return false;
}

// Stricter than isAnyDeviceOnPXIBus: only PXI Express counts, and a plain PXI device does not.
bool tBaseSyncStrategy::isAnyDeviceOnBus14706(const tGUIDVector& guids, tStatus2& status) const {
  if (status.isFatal()) return false;
  if (!_storageSession) return raise(status, kErrorMissingObject), false;
  for (const nQWOBK100::tGUID& guid : guids)
    if (_busType(guid, status) == kBusTypePXIExpress && status.isNotFatal()) return true;
  return false;
}

bool tBaseSyncStrategy::areAllDevicesOnOneBusFamily(const tGUIDVector& guids, tStatus2& status) const {
  if (status.isFatal()) return false;
  if (!_storageSession) return raise(status, kErrorMissingObject), false;
  // No devices means no disagreement, so an empty list answers true.
  if (guids.empty()) return true;
  const std::int32_t first = _busType(guids.front(), status);
  if (status.isFatal()) return false;
  // Only the first device can raise this error. A later device on a foreign bus just makes the
  // answer false: PCI followed by PXI is false, PCI followed by PCI Express is true.
  if (!isPCIFamily(first) && !isPXIFamily(first)) return raise(status, kErrorInvalidArgument), false;
  const auto sameFamily = isPCIFamily(first) ? isPCIFamily : isPXIFamily;
  for (auto guid = std::next(guids.begin()); guid != guids.end(); ++guid) {
    const std::int32_t bus = _busType(*guid, status);
    if (status.isFatal() || !sameFamily(bus)) return false;
  }
  return true;
}

// Collects all PXI devices without a chassis before raising, so that one error names every one of
// them. Devices on other buses are ignored.
void tBaseSyncStrategy::checkPXIDeviceAttribute9001(const tGUIDVector& guids, tStatus2& status) const {
  if (status.isFatal()) return;
  if (!_storageSession) return raise(status, kErrorMissingObject);
  std::vector<tSSGUID> lacking;
  for (const nQWOBK100::tGUID& guid : guids) {
    const std::int32_t bus = _busType(guid, status);
    if (status.isFatal()) return;
    if (!isPXIFamily(bus)) continue;
    // A failed read of the chassis number goes into its own status and counts as having no
    // chassis, while a failed read of the bus type above ends the check.
    tStatus2 reading;
    nQWMS100::tStorageSessionReaderWithLock reader(_storageSession, reading);
    const std::uint32_t chassis = reader.getAttributeU32(guid.value, kAttrPXIChassisNumber, reading);
    // A number with all 32 bits set means that no chassis is known.
    if (reading.isNotFatal() && chassis != 0xFFFFFFFF) continue;
    try {
      lacking.push_back(guid.value);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
  }
  if (lacking.empty()) return;
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription description;
  nQWKVRF100::tReportValue(lacking).addTo(description, kUsageDevice, description.buildStatus());
  raise(status, kErrorPXIDeviceWithoutChassis, description);
}

void tBaseSyncStrategy::checkAttribute4935(const tTimingExpertVector& experts, tStatus2& status) const {
  const tCollectedValues<std::int32_t> timing =
      collectI32AttributeValues(experts, kAttrTimingType, {kTimingOnDemand}, status);
  if (status.isFatal()) return;
  // Devices timed on demand take each sample when asked: nothing can be shared between them.
  if (std::find(timing.values.begin(), timing.values.end(), kTimingOnDemand) != timing.values.end())
    raise(status, kErrorDeviceSettingRefusedWithSeveralDevices,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTimingType}}});
}

// Reads one attribute from each device, in device order, and notes whether the values are equal
// and allowed. After an error the values gathered so far are still returned, so the status has to
// be checked before the result is used.
template <class T, class S>
tCollectedValues<T> tBaseSyncStrategy::collectValues(const tTimingExpertVector& experts, tAttributeID id,
                                                     const std::vector<T>& allowed, tStatus2& status) const {
  tCollectedValues<T> collected;
  if (status.isFatal()) return collected;
  try {
    collected.values.reserve(experts.size());
    for (iTimingExpert* expert : experts) {
      auto* attribute = findTyped<T, S>(*expert, id, status);
      if (status.isFatal()) break;
      if (!attribute) {
        raise(status, kErrorMissingObject, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
        break;
      }
      const T& value = attribute->getUserDesiredValue();
      // A value that the driver wrote itself, for instance in an earlier verification, is accepted
      // without being in the allowed list.
      if (attribute->getValueState() != kValueStateSetByDriver &&
          std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        collected.allAllowed = false;
      // Comparing with the previous value is enough: 3, 3, 5 clears allEqual at the third device,
      // and it never becomes true again.
      if (!collected.values.empty() && !(collected.values.back() == value)) collected.allEqual = false;
      collected.values.push_back(value);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return collected;
}

tCollectedValues<std::int32_t> tBaseSyncStrategy::collectI32AttributeValues(
    const tTimingExpertVector& experts, tAttributeID id, const std::vector<std::int32_t>& allowed,
    tStatus2& status) const {
  return collectValues<std::int32_t, nQWMEL200::tAttributeSerializationStrategy>(experts, id, allowed,
                                                                                 status);
}

// The serialization strategy is part of the attribute's type. Attributes that hold channel names
// need this variant, because the cast to the plain string type would find none and report a
// missing object.
tCollectedValues<tCaseInsensitiveWString> tBaseSyncStrategy::collectChannelNameAttributeValues(
    const tTimingExpertVector& experts, tAttributeID id, const std::vector<tCaseInsensitiveWString>& allowed,
    tStatus2& status) const {
  return collectValues<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy>(
      experts, id, allowed, status);
}

tCollectedValues<tCaseInsensitiveWString> tBaseSyncStrategy::collectStringAttributeValues(
    const tTimingExpertVector& experts, tAttributeID id, const std::vector<tCaseInsensitiveWString>& allowed,
    tStatus2& status) const {
  return collectValues<tCaseInsensitiveWString, nQWMEL200::tAttributeSerializationStrategy>(experts, id,
                                                                                            allowed, status);
}

// ---- best-effort writes

namespace {

// A best-effort write: a null expert is skipped, and a device that lacks the attribute or refuses
// the value neither fails the caller nor stops the other devices.
template <class T>
void setDeviceValue(iTimingExpert* expert, tAttributeID id, const T& value, std::uint32_t state) {
  if (!expert) return;
  tStatus2 own;
  if (auto* attribute = findTyped<T>(*expert, id, own)) writeValue(*attribute, value, state, own);
}

// The caller's status only decides whether to begin. Failures of single devices are dropped, and
// the experts must not be null.
template <class T>
void revertOnAllDevices(const tTimingExpertVector& experts, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return;
  for (iTimingExpert* expert : experts) {
    tStatus2 own;
    if (auto* attribute = findTyped<T>(*expert, id, own)) attribute->revertToDefault(own);
  }
}

}  // namespace

void tBaseSyncStrategy::setDeviceU32Attribute(iTimingExpert* expert, tAttributeID id, std::uint32_t value) {
  setDeviceValue(expert, id, value, kValueStateSetByDriver);
}

void tBaseSyncStrategy::setDeviceI32Attribute(iTimingExpert* expert, tAttributeID id, std::int32_t value,
                                              std::uint32_t state) {
  setDeviceValue(expert, id, value, state);
}

void tBaseSyncStrategy::setDeviceDoubleAttribute(iTimingExpert* expert, double value, std::uint32_t state) {
  // The attribute is fixed here, so the double setters can write no other setting.
  setDeviceValue(expert, kAttrSyncDuration6230, value, state);
}

void tBaseSyncStrategy::setU32AttributeOnAllDevices(const tTimingExpertVector& experts, tAttributeID id,
                                                    std::uint32_t value) {
  for (iTimingExpert* expert : experts) setDeviceU32Attribute(expert, id, value);
}

void tBaseSyncStrategy::setI32AttributeOnAllDevices(const tTimingExpertVector& experts, tAttributeID id,
                                                    std::int32_t value, std::uint32_t state) {
  for (iTimingExpert* expert : experts) setDeviceI32Attribute(expert, id, value, state);
}

void tBaseSyncStrategy::setDoubleAttributeOnAllDevices(const tTimingExpertVector& experts, double value,
                                                       std::uint32_t state) {
  for (iTimingExpert* expert : experts) setDeviceDoubleAttribute(expert, value, state);
}

void tBaseSyncStrategy::revertU32AttributeOnAllDevices(const tTimingExpertVector& experts, tAttributeID id,
                                                       tStatus2& status) {
  revertOnAllDevices<std::uint32_t>(experts, id, status);
}

void tBaseSyncStrategy::revertI32AttributeOnAllDevices(const tTimingExpertVector& experts, tAttributeID id,
                                                       tStatus2& status) {
  revertOnAllDevices<std::int32_t>(experts, id, status);
}

// Copies the provider's pretrigger sample count to the devices as a driver value. A provider
// without the attribute changes nothing.
void tBaseSyncStrategy::propagateAttribute5189(nQWMEL200::iAttributeProvider& provider,
                                               const tTimingExpertVector& experts, tStatus2& status) {
  if (status.isFatal()) return;
  auto* pretrigger = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint32_t>>(
      provider.getAttribute(kAttrPretriggerSamples, status));
  if (!pretrigger) return;
  setU32AttributeOnAllDevices(experts, kAttrPretriggerSamples, pretrigger->getUserDesiredValue());
  // Marked as verified even when a device refused the value, since the writes above report no
  // failures.
  if (status.isNotFatal()) pretrigger->setVerified(1);
}

// Works in the order revert, retrieve, write: driver values from an earlier verification are put
// back to the default before the copy's value is determined and handed out.
template <class T>
void tBaseSyncStrategy::writeCopyToAllDevices(tAttributeID id, const tTimingExpertVector& experts,
                                              tStatus2& status) {
  if (status.isFatal()) return;
  // No device had the setting, so the task has no copy of it and nothing is written.
  nQWMEL200::tAttribute<T>* copy = _shadowedTimingAttributes.getCopy<T>(id);
  if (!copy) return;
  // Types other than std::uint32_t take the 32-bit signed path, which fits the two instantiations
  // below.
  if constexpr (std::is_same_v<T, std::uint32_t>)
    revertU32AttributeOnAllDevices(experts, id, status);
  else
    revertI32AttributeOnAllDevices(experts, id, status);
  if (auto* retrieval = copy->getRetrievalStrategy()) retrieval->retrieve(*copy, status);
  // If retrieving fails, the devices stay at their defaults and the copy is not marked as
  // verified.
  if (status.isFatal()) return;
  // The devices get the coerced value, which can differ from the value the user asked for.
  for (iTimingExpert* expert : experts)
    setDeviceValue(expert, id, copy->getCoercedValue(), kValueStateSetByDriver);
  copy->setVerified(1);
}

// The template's body is in this source file, so other sources can link only to the types
// instantiated here; a further type needs its own line.
template void tBaseSyncStrategy::writeCopyToAllDevices<std::uint32_t>(tAttributeID,
                                                                      const tTimingExpertVector&, tStatus2&);
template void tBaseSyncStrategy::writeCopyToAllDevices<std::int32_t>(tAttributeID, const tTimingExpertVector&,
                                                                     tStatus2&);

}  // namespace nQWMAS100
