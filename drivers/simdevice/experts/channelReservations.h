#pragma once

/// The physical channels of simulated devices, the terminals that their signals are exported to and their
/// watchdog timers, that tasks of this process hold between their reserve and the step that gives their
/// resources back. Tasks of other processes are not seen. Thread-safe.

#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {
class iTaskFacade;
}

namespace nQWSIMDEV100 {

using nQWKVRS100::tCaseInsensitiveWString;

/// The name of the task behind `facade` that the reservations name, and its host when it runs on another
/// (else empty); both empty for a facade that does not describe its task.
void describeHoldingTask(nQWMEL200::iTaskFacade* facade, std::u16string& task, std::u16string& host);
using nQWSDX100::tStatus2;

/// Holds each of `channels` of `device` on `host` (empty: this one) for `holder`, whose task is named
/// `task`, in place of what the holder held before; a channel that the holder already holds stays its
/// own. -229640 naming the first channel that another holder has, and that holder's task, and then
/// nothing changes.
void reservePhysicalChannels(const void* holder, std::u16string_view host, const tSSGUID& device,
                             const std::vector<tCaseInsensitiveWString>& channels, std::u16string_view task,
                             tStatus2& status);
/// Gives back everything that `holder` holds; nothing for a holder that holds nothing.
void releasePhysicalChannels(const void* holder);

/// Holds each of the switch channels `channels` of this machine ("SW1/ch0", "SW1/com0") for `holder`, a
/// scan of the task named `task`, in place of what the holder held before. -229640 naming the first channel
/// that another holder has, and that holder's task, and then nothing changes.
void reserveSwitchChannels(const void* holder, const std::vector<tCaseInsensitiveWString>& channels,
                           std::u16string_view task, tStatus2& status);
/// Gives back every switch channel that `holder` holds.
void releaseSwitchChannels(const void* holder);

/// A terminal that a task exports a signal to.
struct tExportTerminal {
  /// The device's name and the terminal's, without a leading "/" ("Dev1/PFI5").
  tCaseInsensitiveWString terminal;
  /// As the task names it.
  std::u16string named;
  tAttributeID exports = 0;
  /// The terminal of the exported signal on the task's device ("/Dev1/ai/StartTrigger"), which drives it.
  std::u16string source;
};

/// Holds each of `terminals` on `host` (empty: this one) for `holder`, a device expert of the task
/// `owner` whose name is `task`, in place of what the holder held before; the other experts of the same
/// task may share a terminal. -229640 naming the first terminal that another task holds as the task names
/// it (usage 2), the attribute that exports to it and the other task's name, and then nothing changes.
void reserveExportTerminals(const void* holder, const void* owner, std::u16string_view host,
                            const std::vector<tExportTerminal>& terminals, std::u16string_view task,
                            tStatus2& status);
/// Gives back every terminal that `holder` holds.
void releaseExportTerminals(const void* holder);
/// Whether a task of this host holds `terminal` ("/Dev2/PFI0", or without its leading "/") for an export:
/// the source that then drives it, as its tExportTerminal names it.
bool findExportInto(std::u16string_view terminal, std::u16string& source);

/// -229640 naming the device (`deviceName`, usage 1) and the task that holds it when a holder other than
/// `holder` holds the watchdog timer of `device` on `host`; otherwise, with `take`, the timer is the
/// holder's, for its task named `task`.
void holdWatchdogTimer(const void* holder, std::u16string_view host, const tSSGUID& device,
                       std::u16string_view deviceName, std::u16string_view task, bool take, tStatus2& status);
/// Gives back the timer that `holder` holds.
void releaseWatchdogTimer(const void* holder);

/// Whether a task of this host holds a physical channel or the watchdog timer of `device`: the name of
/// the first such task, and the channel that it holds (empty for the timer).
bool findTaskHoldingDevice(const tSSGUID& device, std::u16string& task, std::u16string& channel);

}  // namespace nQWSIMDEV100
