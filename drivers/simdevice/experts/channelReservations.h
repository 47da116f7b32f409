#pragma once

/// The physical channels of simulated devices, and the terminals that their signals are exported to, that
/// tasks of this process hold between their reserve and the step that gives their resources back. Tasks of
/// other processes are not seen. Thread-safe.

#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSIMDEV100 {

using nQWKVRS100::tCaseInsensitiveWString;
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

/// A terminal that a task exports a signal to.
struct tExportTerminal {
  /// The device's name and the terminal's, without a leading "/" ("Dev1/PFI5").
  tCaseInsensitiveWString terminal;
  /// As the task names it.
  std::u16string named;
  tAttributeID exports = 0;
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

}  // namespace nQWSIMDEV100
