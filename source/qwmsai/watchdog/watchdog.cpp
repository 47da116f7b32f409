/*
 * Creates watchdog tasks and applies their timeout, expiration states and control actions. A
 * creation call resolves the device in the local configuration, puts its watchdog expert into a
 * one-device path and passes that to the device-task creation; the 1620 form then writes the
 * timeout and line states to the new task. The Cfg calls expand line strings into names and write
 * through the device attribute templates, whereas the control calls go straight to the expert. The
 * caller's status runs through these steps, and an error in it stops the later writes.
 */
#include "qwmsai/watchdog/watchdog.h"

#include <algorithm>
#include <new>

#include "qwkvra/attributes/all.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/deviceSettings.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/nString.h"
#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/listFunctions.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/tasks/taskCreation.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

constexpr std::uint32_t kLocalHost = 0;

/// Walks the vectors in step to the end of the shortest, or to the first error, with each line string
/// expanded into its names. A line string that names no line is refused (-200626 naming it, its entry
/// and the expiration attribute `id`): the device templates read an empty list as every line named so far.
template <class F>
void forEachLineString(const tLineStrings& lines, std::size_t count, tAttributeID id, tStatus2& status,
                       F&& write) {
  // The shorter input sets the count, and the surplus of the longer one is ignored without an
  // error: three line strings with two states write entries 0 and 1. The test of `status` before
  // each entry also ends the loop when `write` has failed, because the callbacks report into the
  // same object.
  for (std::size_t i = 0; i < std::min(lines.size(), count) && status.isNotFatal(); ++i) {
    tNameList names;
    parseColonSyntaxStringToListW(lines[i], names, status);
    // A parse error keeps its own code; this one is for a string that parses well and still yields
    // no name.
    if (status.isNotFatal() && names.empty())
      return raise(status, kErrorChannelStringEmpty,
                   {{kUsagePhysicalChannel, lines[i]},
                    {kUsageLineEntryIndex, static_cast<std::uint32_t>(i)},
                    {kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
    // Also reached after a parse error, so `write` must hand `status` on to operations that do
    // nothing once it holds an error.
    write(names, i);
  }
}

/// The device task of one device path whose only expert is the device's watchdog expert.
void createWatchdogTask(tTask** out, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& device,
                        iTaskRegistrar* registrar, tStatus2& status) {
  if (status.isFatal()) return;
  // Once `out` has passed this test the handle is cleared before any other work, so the early
  // returns below leave a null handle, which CreateWatchdogTimerTask1620 tests for.
  if (!out) return raise(status, kErrorNullPointer);
  *out = nullptr;
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigInstance(kLocalHost, status);
  if (status.isFatal() || !configuration) return;
  // The GUID found here serves the expert, the class name look-up and the error text; the device
  // string itself is used again only as the name of the path.
  const tSSGUID deviceGUID =
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, status);
  if (status.isFatal()) return;
  nQWMAS100::tExpertConfiguration expert(status);
  expert.setExpertCapabilitiesGUID(nQWOBK100::tGUID(deviceGUID), status);
  std::string className;
  tStatus2 lookUp;
  getWatchdogExpertClassName(*configuration, deviceGUID, className, lookUp);
  // The look-up's own reason is not the caller's: the device simply has no watchdog.
  if (lookUp.isFatal() || className.empty())
    return raise(status, kErrorWatchdogExpertMissing, {{kUsageDevice, deviceGUID}});
  // Only a failed allocation becomes a status here; any other exception travels on to the
  // guardClientCall of the public functions.
  try {
    expert.setExpertName(className, status);
    // The expert stands for the device as a whole: its physical channel gets the device's GUID as
    // component and no line or channel name.
    nQWMEL200::tPhysicalChannelConfiguration channel;
    channel.setComponentGUID(nQWOBK100::tGUID(deviceGUID), status);
    expert.setPhysicalChannelConfiguration(channel, status);
    nQWMAS100::tDevicePathSpecification path(status);
    // Pushed only after its name, GUIDs and channel are set, since the list stores a copy that
    // later changes to `expert` would not reach.
    path.getExpertConfigurationListRef(status).push_back(expert);
    path.setName(device, status);
    const std::vector<nQWMAS100::tDevicePathSpecification> devices{path};
    // The setters above report through `status` alone, so this one test keeps a half-filled path
    // from becoming a registered task.
    if (status.isFatal()) return;
    MAPICreateDeviceTask(out, name, devices, registrar, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

// Reads a string attribute by host URL and device GUID, then narrows it for setExpertName.
// `className` is left as it was when the read fails, so a caller that tests for an empty name must
// pass in an empty string, as createWatchdogTask does.
void getWatchdogExpertClassName(nQWTVC100::tTVCConfiguration& configuration, const tSSGUID& device,
                                std::string& className, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string host;
  configuration.getHostname(host);
  const nQWMS100::tURL url(host, status);
  tCaseInsensitiveWString name;
  nQWMS100::tCapabilitiesAccessorUtilities::getStringFromSDCUsingDeviceGUID(
      url, device, kAttrWatchdogExpertClassName, name, status);
  if (status.isNotFatal()) nQWKVRF100::nQWMARLET_1_0::nString::toNarrow(name.view(), className, status);
}

void CreateWatchdogTimerTask(tTask** out, tCaseInsensitiveWString& name,
                             const tCaseInsensitiveWString& device, iTaskRegistrar* registrar,
                             tStatus2& status) {
  guardClientCall(status, [&] { createWatchdogTask(out, name, device, registrar, status); });
}

void CreateWatchdogTimerTask1620(tTask** out, tCaseInsensitiveWString& name,
                                 const tCaseInsensitiveWString& device, iTaskRegistrar* registrar,
                                 double timeout, const tLineStrings& lines, const std::vector<tLevel>& states,
                                 tStatus2& status) {
  guardClientCall(status, [&] {
    createWatchdogTask(out, name, device, registrar, status);
    // Covers a null `out` as well as a creation that produced no task; the writes below
    // dereference the handle.
    if (!out || !*out) return;
    // A failed write leaves the task to the caller, who holds its handle.
    setWatchdogTimeout(*out, timeout, status);
    // Comes after the timeout, so a refused timeout leaves all line states unwritten: the loop
    // tests `status` before its first entry.
    forEachLineString(lines, states.size(), kAttrWatchdogDigitalOutputExpirationState, status,
                      [&](const tNameList& names, std::size_t i) {
                        setDeviceMultiAttributeI32(**out, names, kAttrWatchdogDigitalOutputExpirationState,
                                                   states[i], status);
                      });
  });
}

// Gathers the timeout attributes of the task's devices, sets the user value on each and reports
// the combined change once. A null task returns without an error here, while controlWatchdog
// raises one.
void setWatchdogTimeout(tTask* task, const double& timeout, tStatus2& status) {
  if (status.isFatal() || !task) return;
  nQWMAS100::tAttributeVector attributes;
  getDeviceAttributePtrVtr(*task, kAttrWatchdogTimeout, attributes, status);
  bool changed = false;
  for (nQWMEL200::iAttribute* attribute : attributes) {
    if (status.isFatal()) break;
    // `|=` always evaluates the call, where a short-circuiting `||` would skip the remaining
    // devices after the first change. Results of false, true, false leave `changed` true.
    changed |=
        nAttributeAccess::setUserValue<double, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
            attribute, timeout, status);
  }
  // Also reached after a break, when `changed` covers the devices up to the failing one.
  nAttributeAccess::markChanged(*task, changed, status);
  // A timeout that the device cannot keep names the task, as a refused timing setting does.
  nameTaskOfRefusal(*task, status);
}

void controlWatchdog(tTask* task, std::uint32_t action, tStatus2& status) {
  if (status.isFatal()) return;
  if (!task) return raise(status, kErrorTaskNotRegistered);
  // The query is given the error for a task without a watchdog expert, so a null result needs no
  // raise of its own.
  auto* expert = queryTaskInterface<nQWMEL200::iWatchdogExpert>(*task, status, kErrorTaskWithoutWatchdog);
  if (!expert) return;
  // `action` is unsigned, so a caller's -1 arrives as 4294967295 and is refused by the default
  // branch.
  switch (action) {
    case 0:
      return expert->controlWatchdogAction0(status);
    case 1:
      return expert->controlWatchdogAction1(status);
    default:
      return raise(status, kErrorControlActionInvalid, {{kUsageRequestedValue, action}});
  }
}

void WatchdogControl(tTask* task, std::uint32_t action, tStatus2& status) {
  // `use` lives until the function returns and so spans the guarded call.
  tTaskUse use(task, status);
  if (!use) return;
  guardClientCall(status, [&] { controlWatchdog(task, action, status); });
}

void WatchdogControl1620(tTask* task, std::uint32_t action, std::int32_t gate, tStatus2& status) {
  // Tested before the lock and without touching `status`: gate -1 with action 7 returns silently,
  // while gate 0 with action 7 gets as far as the invalid-action error.
  if (gate < 0 && action != 1) return;
  // Held until return, so the whole control action runs under the lock.
  tTaskLock lock(task, status);
  if (!lock.isHeld()) return;
  guardClientCall(status, [&] { controlWatchdog(task, action, status); });
}

void CfgWatchdogAOExpirStates(tTask* task, const tLineStrings& lines, const std::vector<double>& values,
                              const std::vector<tWatchdogAOExpirState>& states, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  guardClientCall(status, [&] {
    // Three vectors limit the count here: four line strings, two values and three states give two
    // entries, which keeps both indexed reads in range.
    forEachLineString(lines, std::min(values.size(), states.size()), kAttrWatchdogAnalogOutputExpirationValue,
                      status, [&](const tNameList& names, std::size_t i) {
                        // The value first: the device may refuse it, and a refused setting must leave
                        // the lines' states as they were. The states it takes as they are.
                        setDeviceMultiAttributeF64(*task, names, kAttrWatchdogAnalogOutputExpirationValue,
                                                   values[i], status);
                        setDeviceMultiAttributeI32(*task, names, kAttrWatchdogAnalogOutputExpirationState,
                                                   states[i], status);
                      });
  });
}

void CfgWatchdogCOExpirStates(tTask* task, const tLineStrings& lines,
                              const std::vector<tWatchdogCOExpirState>& states, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  guardClientCall(status, [&] {
    // One state goes to all lines that the string at the same index expands to.
    forEachLineString(lines, states.size(), kAttrWatchdogCounterOutputExpirationState, status,
                      [&](const tNameList& names, std::size_t i) {
                        setDeviceMultiAttributeI32(*task, names, kAttrWatchdogCounterOutputExpirationState,
                                                   states[i], status);
                      });
  });
}

void CfgWatchdogDOExpirStates(tTask* task, const tLineStrings& lines, const std::vector<tLevel>& states,
                              tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  guardClientCall(status, [&] {
    // The same attribute and write as in CreateWatchdogTimerTask1620, so states given at creation
    // can be set again later.
    forEachLineString(lines, states.size(), kAttrWatchdogDigitalOutputExpirationState, status,
                      [&](const tNameList& names, std::size_t i) {
                        setDeviceMultiAttributeI32(*task, names, kAttrWatchdogDigitalOutputExpirationState,
                                                   states[i], status);
                      });
  });
}

}  // namespace nQWMSAI100
