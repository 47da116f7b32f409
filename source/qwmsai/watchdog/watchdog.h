#pragma once

/// Watchdog timer tasks: a device task whose one expert is the watchdog expert that the device's class
/// names, its timeout, the states that the device's lines take when the timer expires, and the two control
/// actions that the expert carries out. Every function takes the status last and does nothing when it
/// already holds an error. Only WatchdogControl1620 takes the task's lock; the others run on the caller's
/// thread without one. The enumeration values are handed to the expert as they are.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmsai/channels/channelEnumerations.h"
#include "qwsdxu/tStatus2.h"
#include "qwtvcu/tTVCConfiguration.h"

inline namespace nQWKVRA100 {
using tWatchdogAOExpirState = std::int32_t;
using tWatchdogCOExpirState = std::int32_t;
}  // namespace nQWKVRA100

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;
class iTaskRegistrar;

using tLineStrings = std::vector<tCaseInsensitiveWString>;

/// Creates and registers a watchdog task for the device of this machine's hardware configuration under
/// `name` and stores its handle in `*out` (null on failure). -200604 for a null `out`; -200662, naming the
/// device's GUID, when the device's class names no watchdog expert.
void CreateWatchdogTimerTask(tTask** out, tCaseInsensitiveWString& name,
                             const tCaseInsensitiveWString& device, iTaskRegistrar* registrar,
                             tStatus2& status);
/// The same, then the timeout on the task's device and one digital-output expiration state per line
/// string, as far as both vectors go. When a write fails the task stays, and the caller destroys it.
void CreateWatchdogTimerTask1620(tTask** out, tCaseInsensitiveWString& name,
                                 const tCaseInsensitiveWString& device, iTaskRegistrar* registrar,
                                 double timeout, const tLineStrings& lines, const std::vector<tLevel>& states,
                                 tStatus2& status);
/// Runs control action 0 or 1 of the task's watchdog expert: -200635 for a task without one, -200538 for
/// another action.
void WatchdogControl(tTask* task, std::uint32_t action, tStatus2& status);
/// The same under the task's lock; with a negative gate only action 1 runs, and any other returns at once.
void WatchdogControl1620(tTask* task, std::uint32_t action, std::int32_t gate, tStatus2& status);
/// The expiration states (and values) of the lines of each line string, as far as every vector goes;
/// lines set before a failing one keep their new states.
void CfgWatchdogAOExpirStates(tTask* task, const tLineStrings& lines, const std::vector<double>& values,
                              const std::vector<tWatchdogAOExpirState>& states, tStatus2& status);
void CfgWatchdogCOExpirStates(tTask* task, const tLineStrings& lines,
                              const std::vector<tWatchdogCOExpirState>& states, tStatus2& status);
void CfgWatchdogDOExpirStates(tTask* task, const tLineStrings& lines, const std::vector<tLevel>& states,
                              tStatus2& status);

/// The object-broker class name of the watchdog expert of the device's class, read through the store of
/// the configuration's host.
void getWatchdogExpertClassName(nQWTVC100::tTVCConfiguration& configuration, const tSSGUID& device,
                                std::string& className, tStatus2& status);
/// The common body of both control functions.
void controlWatchdog(tTask* task, std::uint32_t action, tStatus2& status);
/// Writes the timeout on every device of the task; the task must be verified again when one changed.
void setWatchdogTimeout(tTask* task, const double& timeout, tStatus2& status);

}  // namespace nQWMSAI100
