#pragma once

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorLoadedChannelUnnamed, -201085, "The channel depends on another channel but does not name it.")
QW_STATUS(kErrorExpertChannelKindMissing, -201445, "The channel names the channels it depends on but not what kind of dependency it is.")
QW_STATUS(kErrorTwoDependenciesExpected, -201446, "This kind of channel depends on exactly two other channels.")
QW_STATUS(kErrorThreeDependenciesExpected, -201447, "This kind of channel depends on exactly three other channels.")
QW_STATUS(kErrorTaskChannelCannotBeLocked, -229772, "A channel of a task cannot be locked on its own; lock the task instead.")
QW_STATUS(kErrorTaskChannelCannotBeProtected, -229773, "A channel of a task cannot be protected against deletion on its own; protect the task instead.")
QW_STATUS(kErrorTaskChannelGlobalOnlySetting, -229774, "The setting is only for global channels, not for a channel of a task.")
QW_STATUS(kErrorTaskChannelAuthor, -201038, "A channel of a task has no author of its own; the task's author applies.")
QW_STATUS(kErrorTaskChannelGlobalOnlySetting8979, -229775, "This setting is only for global channels, not for a channel of a task.")
// clang-format on
