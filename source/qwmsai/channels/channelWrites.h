#pragma once

/// The typed writes of one setting on a task's channels that channel creation names, each an instance of
/// the attribute access's set on channels: the attribute objects of an ID on the listed channels (all
/// channels for an empty list) are set, inside the channels' attribute transactions, to a user-desired
/// value; the first failure ends the writes and names its channel; a change marks the task's attributes
/// not verified. Every function does nothing when the status already holds an error. Used by the task's
/// one caller thread.

#include <cstdint>
#include <vector>

#include "qwmsai/attributes/attributeTemplates.h"

namespace nQWMAS100 {
class iChannelManager;
}

namespace nQWMSAI100 {

/// The task's channel manager; -200092 when it has none.
nQWMAS100::iChannelManager* getChannelManager(nQWMAS100::iTask& task, tStatus2& status);

inline void setChannelI32(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                          std::int32_t value, tStatus2& status) {
  setChannelAttributeI32(task, channels, id, value, status);
}
inline void setChannelObservableI32(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                                    std::int32_t value, tStatus2& status) {
  setChannelAttributeObservableI32(task, channels, id, value, status);
}
inline void setChannelU32(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                          std::uint32_t value, tStatus2& status) {
  setChannelAttributeU32(task, channels, id, value, status);
}
inline void setChannelF64(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id, double value,
                          tStatus2& status) {
  setChannelAttributeF64(task, channels, id, value, status);
}
inline void setChannelF64Vector(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                                const std::vector<double>& value, tStatus2& status) {
  setChannelAttributeF64Vector(task, channels, id, value, status);
}
inline void setChannelString(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                             const tCaseInsensitiveWString& value, tStatus2& status) {
  setChannelAttributeString(task, channels, id, value, status);
}
/// A text that names channels of the task.
inline void setChannelChannelName(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                                  const tCaseInsensitiveWString& value, tStatus2& status) {
  setChannelAttributeChannelName(task, channels, id, value, status);
}
/// A text that names a scale, set through the observable class first.
inline void setChannelScaleName(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                                const tCaseInsensitiveWString& value, tStatus2& status) {
  setChannelAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy,
                      tAttributeClass::kObservableFirst>(task, channels, id, value, status);
}

}  // namespace nQWMSAI100
