#pragma once

/// Storing a live task or one of its channels, rendering a task as configuration text, deleting stored
/// tasks and global channels, copying a global channel under new names, and the logging settings of a
/// task. The save, delete and copy functions take no task lock and rely on the store's writer lock; the
/// logging functions hold the task lock while they set. Every function takes the status last and does
/// nothing when it already holds an error. An empty storage URL text is this machine's configuration
/// store.

#include <cstdint>
#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/tURL.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

/// Saves the task under `saveAs`, or under its own name when that is empty. -200092 for a task that
/// cannot be saved.
void MAPISaveTask(tTask* task, const tCaseInsensitiveWString& saveAs, const tCaseInsensitiveWString& author,
                  std::uint32_t overwrite, std::uint32_t allowEditing, std::uint32_t allowDeletion,
                  std::uint32_t savedFromInterface, tStatus2& status);
/// Saves one channel as a stored global channel under `saveAs`, or under the channel's name.
void MAPISaveChannel(tTask* task, const tCaseInsensitiveWString& channel,
                     const tCaseInsensitiveWString& saveAs, const tCaseInsensitiveWString& author,
                     std::uint32_t overwrite, std::uint32_t allowEditing, std::uint32_t allowDeletion,
                     std::uint32_t savedFromInterface, tStatus2& status);
/// The task with its channels, and the custom scales they use from the storage of `scales`, as the text
/// of an INI or JSON store.
void MAPISaveTaskToString(const nQWMS100::tURL& scales, tTask* task, const tCaseInsensitiveWString& saveAs,
                          nQWMS100::tURL::tFileFormat format, std::u16string& text, tStatus2& status);
void MAPISaveTaskToUTF8INIString(const nQWMS100::tURL& scales, tTask* task,
                                 const tCaseInsensitiveWString& saveAs, nQWMS100::tURL::tFileFormat format,
                                 std::u16string& text, tStatus2& status);
/// Deletes the listed stored tasks with their own channels. When one of them is not stored, -200088
/// names it and nothing is deleted.
void MAPIDeleteTaskConfig(const tCaseInsensitiveWString& tasks, tStatus2& status);
void MAPIDeleteTaskConfig(const tCaseInsensitiveWString& tasks, const tCaseInsensitiveWString& storageURL,
                          tStatus2& status);
/// Deletes the listed stored global channels; -200882 names the first that does not exist. The first
/// text has no effect.
void MAPIDeleteChannelConfig(const tCaseInsensitiveWString& unused, const tCaseInsensitiveWString& channels,
                             tStatus2& status);
void MAPIDeleteChannelConfig(const tCaseInsensitiveWString& unused, const tCaseInsensitiveWString& channels,
                             const tCaseInsensitiveWString& storageURL, tStatus2& status);
/// Stores a copy of the global channel `source` under each new name, on the physical channel of the same
/// place in the second list, as far as both lists go. -200882 for a missing source or a new name equal
/// to it; nothing is stored after an error.
void MAPICloneGlobalChannel(const tCaseInsensitiveWString& source, const tCaseInsensitiveWString& newNames,
                            const tCaseInsensitiveWString& physicalChannels,
                            const tCaseInsensitiveWString& storageURL, tStatus2& status);
/// The file the task logs to while it runs, how and with what file operation, and its group name (the
/// task's name when empty).
void MAPIConfigureLogging(tTask* task, const tCaseInsensitiveWString& filePath, std::int32_t mode,
                          const tCaseInsensitiveWString& groupName, std::int32_t operation, tStatus2& status);
/// Moves a running task's logging on to a new file. A file that the task's logging file operation could
/// not open or make is refused as verification refuses it, and the run goes on in its file; a path that
/// ends with a slash names the folder of the next spanned files.
void MAPIStartNewFile(tTask* task, const tCaseInsensitiveWString& filePath, tStatus2& status);

}  // namespace nQWMSAI100
