/*
 * Keeps one strategy for the task's root devices and routes interface queries, verification and
 * the building of control operations through it. Selection gathers the names each device supports,
 * keeps those common to all of them and takes the first that the broker supplies and that reports
 * itself applicable. Queries and verification select before they use the strategy, whereas
 * buildControlOperations and getStrategyPrimitiveID take the one already there, so a selection has
 * to come first. Pass-through records are separate state: they are registered, kept as copies, and
 * later unregistered and released.
 */
#include "qwmas/sync/tRootDeviceExpertCoordinator.h"

#include <algorithm>
#include <list>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwmarlet/tGenericStatusDescription.h"
#include "qwmas/experts/tControlOperationSequence.h"
#include "qwmas/experts/tDeviceExpertTree.h"
#include "qwmas/passThrough/tPassThroughPrimitiveSettings.h"
#include "qwmas/streams/tStreamTerminalCollector.h"
#include "qwmas/sync/controlOperations.h"
#include "qwmas/sync/itemAdders.h"
#include "qwmas/sync/tSyncStrategyBroker.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;
using nQWMEL200::iDeviceExpert;
using nQWMEL200::iDeviceExpertAccessor;

namespace {

constexpr const char* kSingleRootStrategyClass = "nQWMAS100::tSingleRootDeviceExpertSynchronizationStrategy";

/// Sorting lists of up to this many devices keeps equal counts in tree order.
constexpr std::size_t kStableSortLimit = 16;

// Raises nothing itself when the cast gives null, so the caller decides whether a device without
// the interface is an error.
template <class T>
T* queryAs(iDeviceExpertAccessor& device, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  return nQWOBK100::classCast<T>(device.queryInterface(T::staticGetClass(ignored), status));
}

/// Raises `code` with one device-GUID item per index, each taken from the root GUIDs.
void raiseForDevices(tStatusCode code, const std::vector<std::size_t>& indices, const tGUIDVector& guids,
                     tStatus2& status) {
  nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription description;
  for (std::size_t index : indices) {
    // An index without a matching GUID ends the report with kErrorInvalidArgument in place of
    // `code`.
    if (index >= guids.size()) return raise(status, kErrorInvalidArgument);
    nQWKVRF100::tReportValue(guids[index].value).addTo(description, kUsageDevice, description.buildStatus());
  }
  // Raised once after the loop, so a single error names all the listed devices.
  raise(status, code, description);
}

}  // namespace

QW_DEFINE_CLASS(tRootDeviceExpertCoordinator);

// Removal still uses the settings manager and the records' terminals, so both must outlive this
// object.
tRootDeviceExpertCoordinator::~tRootDeviceExpertCoordinator() { removePassThroughPrimitives(); }

namespace {

std::vector<iDeviceExpert*> rootDevices(tDeviceExpertTree* tree, tStatus2& status) {
  std::vector<iDeviceExpert*> devices;
  if (tree) tree->getDeviceExperts(devices, status);
  return devices;
}

using tNameLists = std::vector<std::list<std::string>>;

// Entry i of the result belongs to device i. Devices that lack the interface or list nothing are
// collected and reported together after the loop, so one error can name several devices.
tNameLists getSupportedStrategyLists(const std::vector<iDeviceExpert*>& devices, const tGUIDVector& guids,
                                     tStatus2& status) {
  tNameLists lists;
  std::vector<std::size_t> lacking;
  try {
    for (std::size_t index = 0; index < devices.size() && status.isNotFatal(); ++index) {
      // Added before the device is asked, so the lists stay in step with the devices even when one
      // has no such interface.
      lists.emplace_back();
      auto* supported = queryAs<nQWMEL200::iSupportedSyncStrategies>(*devices[index], status);
      if (!supported) {
        lacking.push_back(index);
        continue;
      }
      tListItemAdder<std::string> adder(lists.back());
      supported->getSupportedSyncStrategies(adder, status);
      if (lists.back().empty()) lacking.push_back(index);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  if (!lacking.empty()) raiseForDevices(kErrorDeviceListsNoSyncStrategy, lacking, guids, status);
  return lists;
}

// Intersects the lists, in the order of the shortest one. With {A, B, C} and {C, A} the second
// list moves to the front; C and then A are found in the other, so the result is C, A and B is
// never looked up.
std::vector<std::string> getCandidateStrategyNames(const std::vector<iDeviceExpert*>& devices,
                                                   const tGUIDVector& guids, tStatus2& status) {
  std::vector<std::string> names;
  tNameLists lists = getSupportedStrategyLists(devices, guids, status);
  if (status.isFatal() || lists.empty()) return names;
  const auto shorter = [](const auto& a, const auto& b) { return a.size() < b.size(); };
  // Putting the shortest list in front keeps the number of names to look up as small as possible.
  // Its order also becomes the order in which strategies are tried.
  if (lists.size() <= kStableSortLimit)
    std::stable_sort(lists.begin(), lists.end(), shorter);
  else
    std::sort(lists.begin(), lists.end(), shorter);
  try {
    while (!lists.front().empty()) {
      const std::string name = lists.front().front();
      lists.front().pop_front();
      bool everywhere = true;
      for (auto other = std::next(lists.begin()); other != lists.end(); ++other) {
        auto found = std::find(other->begin(), other->end(), name);
        if (found == other->end()) {
          everywhere = false;
          break;
        }
        // Each match uses up one entry, so a repeated name needs as many entries in the other
        // lists. With {A, A} in front and {A, B} behind, A is reported once.
        other->erase(found);
      }
      if (everywhere) names.push_back(name);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  if (names.empty() && status.isNotFatal()) raise(status, kErrorNoCommonSyncStrategy);
  return names;
}

}  // namespace

// Reads _tree without a check, so the caller must have made sure it is set, as selectStrategy
// does.
iSynchronizationStrategy* tRootDeviceExpertCoordinator::chooseStrategy(
    const std::vector<iDeviceExpert*>& devices, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!_broker) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  // One device shares nothing: no device is asked what it supports.
  if (devices.size() < 2) return _broker->getStrategy(kSingleRootStrategyClass, status);
  // Every candidate tried stays with the broker, applicable or not.
  for (const std::string& name : getCandidateStrategyNames(devices, _tree->getRootDeviceGUIDs(), status)) {
    // Stops the search when an earlier candidate left a fatal error, so no further strategy is
    // requested from the broker.
    if (status.isFatal()) return nullptr;
    iSynchronizationStrategy* candidate = _broker->getStrategy(name, status);
    if (candidate && candidate->isApplicable(status)) return candidate;
  }
  // The check keeps a more precise earlier error, such as kErrorNoCommonSyncStrategy, from being
  // followed by this general one.
  if (status.isNotFatal()) raise(status, kErrorNoApplicableSyncStrategy);
  return nullptr;
}

void tRootDeviceExpertCoordinator::selectStrategy(tStrategySelection mode, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_tree || !_tree->hasRootDevices()) return raise(status, kErrorTaskHasNoDevice);
  const std::vector<iDeviceExpert*> devices = rootDevices(_tree, status);
  if (mode != kKeepCurrentStrategy && mode != kChooseStrategyAgain)
    return raise(status, kErrorInvalidArgument);
  iSynchronizationStrategy* chosen = _strategy;
  // A task that gained or lost a device since the choice chooses again, keeping its timing settings.
  const bool devicesChanged = _tree->getRootDeviceGUIDs() != _chosenFor;
  // Keeping the current strategy needs all three: the keep mode, an existing strategy and root
  // device GUIDs equal to those recorded at the last choice.
  if (mode == kChooseStrategyAgain || !_strategy || devicesChanged) {
    chosen = chooseStrategy(devices, status);
    if (status.isFatal()) chosen = nullptr;
    try {
      _chosenFor = _tree->getRootDeviceGUIDs();
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  // A failed choice leaves no strategy; the old one stays with the broker.
  if (!_strategy || !chosen || chosen == _strategy) {
    _strategy = chosen;
    return;
  }
  // The task's timing settings move from the strategy that kept them to the one that keeps them now.
  nQWMSEL200::tByteVector carried;
  // The order matters: neither call is told which strategy to use, so the save must run while
  // _strategy is still the old one and the restore after it has become the new one.
  saveSyncStrategyState(carried, status);
  _strategy = chosen;
  restoreSyncStrategyState(carried, status);
}

nQWOBK100::tObject* tRootDeviceExpertCoordinator::queryStrategyInterface(const nQWOBK100::tClass& type,
                                                                         tStatus2& status) {
  // A query can therefore replace the strategy and move the timing settings as a side effect, when
  // the root devices have changed since the last choice.
  selectStrategy(kKeepCurrentStrategy, status);
  if (status.isFatal() || !_strategy) return nullptr;
  return _strategy->queryInterface(type, status);
}

nQWOBK100::tObject* tRootDeviceExpertCoordinator::queryStrategyDeviceInterface(const nQWOBK100::tClass& type,
                                                                               tStatus2& status) {
  // Selects just as queryStrategyInterface does, but then asks for the strategy's device
  // interface.
  selectStrategy(kKeepCurrentStrategy, status);
  if (status.isFatal() || !_strategy) return nullptr;
  return _strategy->queryDeviceInterface(type, status);
}

void tRootDeviceExpertCoordinator::verifyDevices(tStatus2& status) {
  // Verification does not rely on the earlier choice, since a strategy's applicability may have
  // changed while the devices stayed the same.
  selectStrategy(kChooseStrategyAgain, status);
  if (status.isFatal()) return;
  const std::vector<iDeviceExpert*> devices = rootDevices(_tree, status);
  _strategy->beginVerify(status);
  // The loop does not stop on an error, and endVerify follows in any case, so each beginVerify
  // gets its matching end.
  for (iDeviceExpert* device : devices) device->verify(status);
  _strategy->endVerify(status);
}

namespace {

// Returns the gate value on which all devices agree; a device without the attribute counts as 0.
// Values 1 and 1 give 1, while 1 and 0 raise the disagreement error and give 0.
std::uint32_t getCommonControlGate(const std::vector<iDeviceExpert*>& devices, tStatus2& status) {
  if (devices.empty()) return 0;
  std::uint32_t common = 0;
  for (std::size_t index = 0; index < devices.size() && status.isNotFatal(); ++index) {
    std::uint32_t value = 0;
    nQWOBK100::tObject* found = devices[index]->getAttribute(kAttrControlGate, status);
    if (auto* gate = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint32_t>>(found)) {
      // The retrieval strategy, where there is one, runs before the coerced value is read, so that
      // the value reflects what it fetched.
      if (gate->getRetrievalStrategy()) gate->_invokeRetrievalStrategy(status);
      value = gate->getCoercedValue();
    }
    if (index == 0)
      common = value;
    else if (value != common)
      raise(status, kErrorDevicesDisagreeOnControlGate);
  }
  return status.isFatal() ? 0 : common;
}

}  // namespace

// Uses the current strategy and does not choose one. Without a strategy the devices' operations
// are left out and no error is raised, so selection must come before this call.
void tRootDeviceExpertCoordinator::buildControlOperations(
    std::uint32_t gate, tControlOperationSequence& commit, tControlOperationSequence& start,
    tControlOperationSequence& stop, tControlOperationSequence& uncommit,
    nQWMEL200::iControlProviderExpert* firstProvider, nQWMEL200::iControlProviderExpert* secondProvider,
    tStatus2& status) {
  if (status.isFatal()) return;
  commit.clear();
  start.clear();
  stop.clear();
  uncommit.clear();
  // Reset along with the sequences before the early returns below, so that a build that adds
  // nothing does not leave the previous answer behind.
  _devicesInControlOperations = false;
  const std::vector<iDeviceExpert*> devices = rootDevices(_tree, status);
  if (devices.empty()) return;
  const bool anyContributes = std::any_of(devices.begin(), devices.end(), [&](iDeviceExpert* device) {
    return findResourceController(*device, status) || findControlProvider(*device, status);
  });
  // When no device has a resource controller or control provider, the sequences stay empty even if
  // the caller passed providers.
  if (!anyContributes || status.isFatal()) return;
  const tControlOperationAdders adders{commit, start, stop, uncommit};
  if (firstProvider)
    addProviderControlOperations(*firstProvider, adders, tProviderOrder::kCommitUncommitStartStop, status);
  // A gate of 0 never holds the devices back, and their attribute is then not even read. With gate
  // 1, a common value of 0 leaves the strategy's operations out and a common value of 1 lets them
  // in. Disagreeing devices also yield 0, so they are left out too.
  const bool gated = gate != 0 && getCommonControlGate(devices, status) == 0;
  if (!gated && _strategy) {
    _strategy->getControlOperations(commit, start, stop, uncommit, status);
    _devicesInControlOperations = status.isNotFatal();
  }
  // Outside the gate check, so the second provider's operations are added whether or not the
  // devices' own were.
  if (secondProvider)
    addProviderControlOperations(*secondProvider, adders, tProviderOrder::kCommitUncommitStartStop, status);
}

std::uint32_t tRootDeviceExpertCoordinator::getStrategyPrimitiveID(tStatus2& status) {
  if (status.isFatal()) return kNoIndex;
  // Unlike the interface queries, this does not trigger a choice; a missing strategy is an error.
  if (!_strategy) {
    raise(status, kErrorMissingObject);
    return kNoIndex;
  }
  return _strategy->getPrimitiveID(status);
}

}  // namespace nQWMAS100

namespace nQWMAS100 {

namespace {

/// The supervisor of a pass-through primitive over a stream of that kind; empty for another kind.
std::string passThroughSupervisorFor(nQWMSEL200::tStreamKind kind) {
  switch (kind) {
    case nQWMSEL200::kStreamKindInput:
      return "nQWMAS100::tInputPassThroughPrimitiveSupervisor";
    case nQWMSEL200::kStreamKindBufferedInput:
      return "nQWMAS100::tBufferInputPassThroughPrimitiveSupervisor";
    case nQWMSEL200::kStreamKindOutput:
      return "nQWMAS100::tOutputPassThroughPrimitiveSupervisor";
    case nQWMSEL200::kStreamKindBufferedOutput:
      return "nQWMAS100::tBufferOutputPassThroughPrimitiveSupervisor";
    default:
      return {};
  }
}

}  // namespace

void tRootDeviceExpertCoordinator::addPassThroughPrimitives(const std::vector<tStreamRecord>& records,
                                                            tStatus2& status) {
  bool grown = true;
  // The registered copies own what the records made from device streams from now on.
  for (const tStreamRecord& record : records) {
    // Records that do not own their stream data are passed over: they are neither registered nor
    // released by this object.
    if (!record.ownsStreamData) continue;
    try {
      _passThroughRecords.push_back(record);
    } catch (const std::bad_alloc&) {
      grown = false;
    }
    const tPassThroughPrimitiveSettings settings(record);
    // The stream kind is asked with a separate status, so a failure there does not reach the
    // caller's.
    tStatus2 asking;
    const std::string supervisor =
        record.stream ? passThroughSupervisorFor(record.stream->getStreamKind(asking)) : std::string();
    const nQWHXT100::tEnvironmentID environment =
        record.terminal ? record.terminal->getEnvironment() : nQWHXT100::tEnvironmentID();
    // Without a settings manager only the registration is skipped; the record has already been
    // taken over for later release.
    if (_primitives) _primitives->addPrimitiveSettings(settings, supervisor, environment, status);
  }
  if (!grown) raise(status, kErrorOutOfMemory);
}

void tRootDeviceExpertCoordinator::removePassThroughPrimitives() {
  for (tStreamRecord& record : _passThroughRecords) {
    if (_primitives && record.terminal) {
      // Errors are dropped so that one failed removal does not keep the remaining records from
      // being removed and released; the destructor has no status to report them to either.
      tStatus2 discarded;
      std::uint32_t primitiveID = record.terminal->getPrimitiveID();
      const nQWHXT100::tEnvironmentID environment = record.terminal->getEnvironment();
      _primitives->removePrimitiveSettings(primitiveID, environment, discarded);
    }
    // Comes after the terminal has been read, because the primitive ID and environment identify
    // what to remove, and the release gives up what the record owns.
    releaseStreamRecord(record);
  }
  // Emptying the list makes a repeated call harmless: the destructor finds nothing left to release
  // after an explicit removal.
  _passThroughRecords.clear();
}

}  // namespace nQWMAS100
