/*
 * Passes switch operations and switch attributes to the immediate switch service, and records
 * which switches running scans hold. Every call to the service goes through one template, which
 * finds the proxy, checks that the entry is bound and appends the status as last argument;
 * attribute calls first cut the host suffix off the name. The holds live in one process-wide list
 * behind a mutex, filled when a scan starts and emptied by the same scan key when it ends. Among
 * the operations here only the topology change consults that list; the others go straight to the
 * service.
 */
#include "qwmsai/switches/switchOperations.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <string>

#include "qwkvra/status/general.h"
#include "qwkvra/status/routing.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmsai/switches/tDynamicLibLoader.h"
#include "qwmsai/utilities/storageNames.h"

namespace nQWMSAI100 {

namespace {

/// Calls the entry with the arguments; an entry that is not bound is -200091 naming the service, so that
/// nothing is reported done that was not.
template <class tEntry, class... tArguments>
void forward(tEntry tImmediateSwitchProxy::*entry, tStatus2& status, tArguments&&... arguments) {
  // The status stands before the arguments because the pack must come last in the template, but
  // the entry receives it last. Results are passed as addresses, so an early return leaves the
  // caller's variables as they were.
  if (status.isFatal()) return;
  tImmediateSwitchProxy* proxy = tDynamicLibLoader::instance().getImmediateSwitchProxy(status);
  if (status.isFatal() || !proxy) return;
  // The proxy's members are function pointers, so `entry` selects a slot and the slot itself may
  // be null; calling it untested would crash.
  if (!(proxy->*entry))
    return nQWKVRF100::raise(status, kErrorLibraryEntryMissing,
                             {{kUsageLibraryName, kImmediateSwitchService}});
  (proxy->*entry)(std::forward<tArguments>(arguments)..., status);
}

/// The same with the name's host suffix cut off.
template <class tEntry, class... tArguments>
void forwardForName(tEntry tImmediateSwitchProxy::*entry, const tCaseInsensitiveWString& name,
                    tStatus2& status, tArguments&&... arguments) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString host, plain;
  // Only `plain` goes on; `host` is parsed and dropped. An error from parsing stops the call in
  // forward, which tests the status before it touches the proxy.
  parseCompositeDeviceName(name, host, plain, status);
  forward(entry, status, plain, std::forward<tArguments>(arguments)...);
}

/// The read-only double properties, by their place in the list of IDs 0x640 to 0x649, 0x650, 0x651.
void getReadOnlyProperty(const tCaseInsensitiveWString& name, std::uint32_t selector, double& value,
                         tStatus2& status) {
  // The selector is a position and not an offset from 0x640: 0x649 is 9 and 0x650 follows as 10,
  // although the IDs differ by 16 from 0x640 to 0x650.
  forwardForName(&tImmediateSwitchProxy::getZYSReadOnlyProperty, name, status, selector, &value);
}

// One record for each switch of a scan, so a scan over three switches has three records with the
// same key. `scan` is compared and never dereferenced; the task name is a copy, as the caller's
// view may not outlive the hold.
struct tScanHold {
  const void* scan;
  tCaseInsensitiveWString device;
  std::u16string task;
};

/// The switches that running scans hold. Never destroyed: a scan of a device library may end after this
/// library's statics.
class tScanHolds {
 public:
  static tScanHolds& instance() {
    // The language makes this initialisation thread-safe, so the first use may come from several
    // threads at once.
    static tScanHolds* const holds = new tScanHolds;
    return *holds;
  }
  // Adds records without looking for existing ones: a switch given twice is recorded twice, and
  // another scan's hold on it is no obstacle. Release removes all records of the key together.
  void hold(const void* scan, const std::vector<tCaseInsensitiveWString>& devices, std::u16string_view task,
            tStatus2& status) {
    std::lock_guard hold(_lock);
    try {
      for (const tCaseInsensitiveWString& device : devices)
        _holds.push_back({scan, device, std::u16string(task)});
    } catch (const std::bad_alloc&) {
      // Makes the hold all or nothing. If memory runs out at the third of three switches, the
      // first two are taken out again, so a scan that was refused its hold blocks nobody. Records
      // that the same key had from an earlier call go as well.
      std::erase_if(_holds, [&](const tScanHold& held) { return held.scan == scan; });
      nQWKVRF100::raise(status, kErrorOutOfMemory);
    }
  }
  // Removes by key alone, so it needs no device list, and a key without records changes nothing. A
  // second release is therefore harmless.
  void release(const void* scan) {
    std::lock_guard hold(_lock);
    std::erase_if(_holds, [&](const tScanHold& held) { return held.scan == scan; });
  }
  /// The task of a scan that holds the switch, or false.
  bool findHolder(const tCaseInsensitiveWString& device, std::u16string& task) {
    std::lock_guard hold(_lock);
    // The first match in order of recording wins, so when two scans hold a switch the earlier one
    // is named until it is released.
    const auto found = std::find_if(_holds.begin(), _holds.end(),
                                    [&](const tScanHold& held) { return held.device == device; });
    if (found == _holds.end()) return false;
    // Copied while the lock is held, because a release on another thread may erase the record as
    // soon as the lock is gone. `task` is untouched when nothing is found.
    task = found->task;
    return true;
  }

 private:
  std::mutex _lock;
  std::vector<tScanHold> _holds;
};

}  // namespace

// The status is tested here because the list's own method does not do so; a scan that has already
// failed records nothing.
void holdSwitchesForScan(const void* scan, const std::vector<tCaseInsensitiveWString>& devices,
                         std::u16string_view task, tStatus2& status) {
  if (status.isNotFatal()) tScanHolds::instance().hold(scan, devices, task, status);
}

// Takes no status, so a scan that ended with an error can still give its switches back. The key
// must be the pointer that was passed when holding.
void releaseSwitchesOfScan(const void* scan) { tScanHolds::instance().release(scan); }

// Compares the device name as given, without cutting a host suffix, so it must be written as it
// was when the switch was held. The error carries both the switch and the task so that the user
// can tell which scan to end.
void refuseSwitchHeldByScan(const tCaseInsensitiveWString& device, tStatus2& status) {
  if (status.isFatal()) return;
  if (std::u16string task; tScanHolds::instance().findHolder(device, task))
    nQWKVRF100::raise(status, kErrorPhysicalChannelReservedByAnotherTask,
                      {{kUsageDevice, device}, {kUsageTaskName, std::u16string_view{task}}});
}

void MAPISwitchSetTopologyAndReset(const tCaseInsensitiveWString& device,
                                   const tCaseInsensitiveWString& topology, tStatus2& status) {
  // The scan's connections name the channels of the layout it started with, and its closed relays would
  // open beneath it.
  refuseSwitchHeldByScan(device, status);
  // A refusal above has left its error in the status, which makes this call return before the
  // service is reached. The order is what protects the scan: with the check second, the relays
  // would already be open.
  forward(&tImmediateSwitchProxy::setTopologyAndReset, status, device, topology);
}
// The two channels go as separate names, such as "SW1/ch2" and "SW1/com0", whereas the multiple
// form takes them joined as "SW1/ch2->SW1/com0".
void MAPISwitchConnect(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                       std::uint32_t waitForSettling, tStatus2& status) {
  forward(&tImmediateSwitchProxy::connectSingle, status, first, second, waitForSettling);
}
void MAPISwitchDisconnect(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                          std::uint32_t waitForSettling, tStatus2& status) {
  forward(&tImmediateSwitchProxy::disconnectSingle, status, first, second, waitForSettling);
}
// Two results come back beside the status: the path as text and `pathStatus`, which describes the
// path. Read them only when the status holds no error, as a call that was not made leaves both
// unchanged.
void MAPISwitchFindPath(const tCaseInsensitiveWString& first, const tCaseInsensitiveWString& second,
                        tCaseInsensitiveWString& path, std::int32_t& pathStatus, tStatus2& status) {
  forward(&tImmediateSwitchProxy::findPath, status, first, second, &path, &pathStatus);
}
// The connection list goes to the service as one string; it is not split here, so separators and
// ranges are the service's to read.
void MAPISwitchConnectMultiple(const tCaseInsensitiveWString& connections, std::uint32_t waitForSettling,
                               tStatus2& status) {
  forward(&tImmediateSwitchProxy::connectMultiple, status, connections, waitForSettling);
}
void MAPISwitchDisconnectMultiple(const tCaseInsensitiveWString& connections, std::uint32_t waitForSettling,
                                  tStatus2& status) {
  forward(&tImmediateSwitchProxy::disconnectMultiple, status, connections, waitForSettling);
}
void MAPISwitchWaitForSettling(const tCaseInsensitiveWString& device, tStatus2& status) {
  forward(&tImmediateSwitchProxy::waitForSettling, status, device);
}
// Relays are named directly, as in "SW1/k0:3", and not through the channels they join. Running
// scans are not consulted here.
void MAPISwitchOpenRelays(const tCaseInsensitiveWString& relays, std::uint32_t waitForSettling,
                          tStatus2& status) {
  forward(&tImmediateSwitchProxy::openRelays, status, relays, waitForSettling);
}
void MAPISwitchCloseRelays(const tCaseInsensitiveWString& relays, std::uint32_t waitForSettling,
                           tStatus2& status) {
  forward(&tImmediateSwitchProxy::closeRelays, status, relays, waitForSettling);
}
// The position is signed while the count below is unsigned; the types must match the service's
// entries, which receive the address.
void MAPISwitchGetSingleRelayPosition(const tCaseInsensitiveWString& relay, std::int32_t& position,
                                      tStatus2& status) {
  forward(&tImmediateSwitchProxy::getSingleRelayPosition, status, relay, &position);
}
void MAPISwitchGetSingleRelayCount(const tCaseInsensitiveWString& relay, std::uint32_t& count,
                                   tStatus2& status) {
  forward(&tImmediateSwitchProxy::getSingleRelayCount, status, relay, &count);
}
// The vector is handed over by address and is not cleared here, so after a call that was not made
// it still holds its earlier content.
void MAPISwitchGetMultipleRelayPositions(const tCaseInsensitiveWString& relays,
                                         std::vector<std::int32_t>& positions, tStatus2& status) {
  forward(&tImmediateSwitchProxy::getMultipleRelayPositions, status, relays, &positions);
}
void MAPISwitchGetMultipleRelayCounts(const tCaseInsensitiveWString& relays,
                                      std::vector<std::uint32_t>& counts, tStatus2& status) {
  forward(&tImmediateSwitchProxy::getMultipleRelayCounts, status, relays, &counts);
}
// Takes a device and not a list of connections. The name goes on unchanged, without the suffix
// cutting that the attribute functions below do.
void MAPISwitchDisconnectAll(const tCaseInsensitiveWString& device, std::uint32_t waitForSettling,
                             tStatus2& status) {
  forward(&tImmediateSwitchProxy::disconnectAll, status, device, waitForSettling);
}

// From here on the functions are named by attribute ID and take a name that may carry a host
// suffix. Getters pass the address of the result, setters the value, and each pair shares one ID.
void get17DC(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getRelayNames, name, status, &value);
}
void get17DA(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getAutoConnectABWhenScanning, name, status, &value);
}
void set17DA(const tCaseInsensitiveWString& name, std::uint32_t value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::setAutoConnectABWhenScanning, name, status, value);
}
void get22DB(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getPwrDownLatchRelaysAfterSettling, name, status, &value);
}
void set22DB(const tCaseInsensitiveWString& name, std::uint32_t value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::setPwrDownLatchRelaysAfterSettling, name, status, value);
}
// The answer is an unsigned number and not a bool, as the service's entry writes through a 32-bit
// pointer.
void get1243(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::hasSwitchSettled, name, status, &value);
}
void get1244(const tCaseInsensitiveWString& name, double& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getSettlingTime, name, status, &value);
}
// The value comes by reference to keep this function's signature, but the service's entry takes
// the double by value and keeps no link to the caller's variable.
void set1244(const tCaseInsensitiveWString& name, const double& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::setSettlingTime, name, status, value);
}
void get18E6(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getNumberOfRelays, name, status, &value);
}
void get18E7(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getSwitchChannelNames, name, status, &value);
}
void get18E8(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getNumberOfSwitchChannels, name, status, &value);
}
void get18E9(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getNumberOfRows, name, status, &value);
}
void get18EA(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getNumberOfColumns, name, status, &value);
}
void get193D(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getCurrentTopology, name, status, &value);
}
void get301A(const tCaseInsensitiveWString& name, double& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getOnBoardTemperatureInDegreesCelsius, name, status, &value);
}
// The twelve getters from here differ only in the selector. It has to follow the service's order,
// so a new ID needs its place there and not a number computed from the ID.
void get640(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 0, v, s); }
void get641(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 1, v, s); }
void get642(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 2, v, s); }
void get643(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 3, v, s); }
void get644(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 4, v, s); }
void get645(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 5, v, s); }
void get646(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 6, v, s); }
void get647(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 7, v, s); }
void get648(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 8, v, s); }
void get649(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 9, v, s); }
// The selector runs on from 9 to 10 across the gap between 0x649 and 0x650.
void get650(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 10, v, s); }
void get651(const tCaseInsensitiveWString& n, double& v, tStatus2& s) { getReadOnlyProperty(n, 11, v, s); }
void get18E4(const tCaseInsensitiveWString& name, std::int32_t& value, tStatus2& status) {
  // The service writes a copy, which goes back only after the call.
  std::int32_t copy = value;
  // The copy starts with the caller's value, so if the entry is not reached, writing it back
  // changes nothing.
  forwardForName(&tImmediateSwitchProxy::getSwitchChannelUsage, name, status, &copy);
  value = copy;
}
void set18E4(const tCaseInsensitiveWString& name, const std::int32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::setSwitchChannelUsage, name, status, value);
}
void get18E5(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getWireMode, name, status, &value);
}
void get2F9E(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::getAnlgBusSharingEnable, name, status, &value);
}
// Written with the host suffix cut off like its getter, so a name that works for reading also
// reaches the same device for writing.
void set2F9E(const tCaseInsensitiveWString& name, const std::uint32_t& value, tStatus2& status) {
  forwardForName(&tImmediateSwitchProxy::setAnlgBusSharingEnable, name, status, value);
}

}  // namespace nQWMSAI100
