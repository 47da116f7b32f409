#pragma once

/// The measurement interface's ways to make a task handle: new tasks (empty, copied from a stored task,
/// holding stored global channels), stored tasks loaded by name, assistant tasks, device tasks, and tasks
/// imported from a configuration text. A task name is unique among live tasks regardless of letter case,
/// and a new task may not take the name of a task stored on its storage. Each function takes the status
/// last, does nothing when it holds an error (unless told otherwise), and stores the handle in `out`:
/// null after a failure, when nothing is registered. A null `out` is -200604. An empty name comes back
/// filled with the default name "_unnamedTask<N>". The optional registrar hears of the registration.
/// Any thread may create tasks.

#include <cstdint>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/tURL.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {
class tDevicePathSpecification;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class iTaskRegistrar;
class tTask;

/// A new channel task on the storage of `storageURL` (empty: this machine's configuration store), empty
/// or a copy of the stored task `savedTask`, with the stored global channels that `channels` lists.
/// -200089 when a live task on the same storage, or a stored task, has the name; -209850 when a live
/// task on another storage has it.
void MAPICreateTask(tTask** out, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
                    const tCaseInsensitiveWString& channels, iTaskRegistrar* registrar,
                    const tCaseInsensitiveWString& storageURL, tStatus2& status);
void MAPICreateTask(tTask** out, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
                    const tCaseInsensitiveWString& channels, iTaskRegistrar* registrar, tStatus2& status);
/// As MAPICreateTask, for a task whose channels come from the simulated dummy expert.
void MAPICreateDummyTask(tTask** out, tCaseInsensitiveWString& name, const tCaseInsensitiveWString& savedTask,
                         const tCaseInsensitiveWString& channels, iTaskRegistrar* registrar,
                         const tCaseInsensitiveWString& storageURL, tStatus2& status);
/// The stored task of that name, or else a new task holding the global channels that the name lists
/// (-200428 for one name that is neither). Always gives a handle: when a live task of that name is on the
/// same storage, that task's handle (shared, not counted); after a failure, or with an error in
/// `prior` (merged into the status first), a failed handle on which every locking call reports the
/// error and which MAPIDestroyTask removes. -209850 for a live task of that name on another storage;
/// -200429 for an empty name unless `allowEmptyName` is set.
void MAPIAutoCreateTask(tTask** out, tCaseInsensitiveWString& name, std::uint32_t allowEmptyName,
                        const tStatus2& prior, iTaskRegistrar* registrar,
                        const tCaseInsensitiveWString& storageURL, tStatus2& status);
/// The stored task of that name from this machine's configuration store; -200088 for an empty name or a
/// name that no stored task has.
void MAPILoadTask(tTask** out, const tCaseInsensitiveWString& name, tStatus2& status);
/// An assistant channel task made from the stored task `savedTask`.
void MAPICreateAssistantTask(tTask** out, tCaseInsensitiveWString& name,
                             const tCaseInsensitiveWString& savedTask, iTaskRegistrar* registrar,
                             const tCaseInsensitiveWString& storageURL, tStatus2& status);
/// A device task over the devices, on this machine's configuration store. A taken name is -200089.
void MAPICreateDeviceTask(tTask** out, tCaseInsensitiveWString& name,
                          const std::vector<nQWMAS100::tDevicePathSpecification>& devices,
                          iTaskRegistrar* registrar, tStatus2& status);
/// The one task of an INI or JSON configuration text, with its channels and their scales, copied into a
/// store of the task's own. The handle takes `name`, or the text's task name when `name` is empty.
/// -224513 for a text with objects of other kinds, -224514 for a text without exactly one task, -201073
/// for a channel of another task, -50256 for a scale that no channel of the task owns; both name the
/// object, and every refusal of an object of the text names its place in the text.
void MAPICreateTaskFromString(tTask** out, const tCaseInsensitiveWString& name,
                              nQWMS100::tURL::tFileFormat format, const std::u16string& text,
                              iTaskRegistrar* registrar, tStatus2& status);
/// The task "<unnamedTask>" of an INI text (-224515 for another name), under `name` followed by the next
/// task number in decimal. As MAPIAutoCreateTask, a failure once the name has passed its checks (those of
/// the text included) gives a failed handle. -200467 for an empty name.
void MAPICreateTaskFromINI(tTask** out, const tCaseInsensitiveWString& name, iTaskRegistrar* registrar,
                           const std::u16string& text, tStatus2& status);

}  // namespace nQWMSAI100
