#pragma once

/// Status codes of the measurement interface's task handles, task locks and timing sources, and of
/// creating, controlling, saving and checking tasks.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorTaskNotRegistered, -200088, "The task does not exist: no live task has this handle, or no task of this name was saved.")
QW_STATUS(kErrorTaskInterfaceMissing, -200092, "The task has no channels, reader or writer for this operation.")
QW_STATUS(kErrorTimingSourceUnknown, -200738, "No timing source of this name exists.")
QW_STATUS(kErrorTimingSourceWrongKind, -200739, "The timing source is not of the kind that this attribute belongs to.")
QW_STATUS(kErrorNoValidTimestampWait, -209833, "The task cannot wait for a valid timestamp.")
QW_STATUS(kErrorTaskHasTimingSource, -209870, "The task already has a timing source, or the timing source name is taken by another task.")
QW_STATUS(kErrorTaskNameTaken, -200089, "A task of that name already exists, live or stored.")
QW_STATUS(kErrorTaskNameTakenOnOtherStorage, -209850, "A task of that name already exists on another storage.")
QW_STATUS(kErrorAutoCreateNameMissing, -200429, "No task name or global channel names were given.")
QW_STATUS(kErrorNeitherTaskNorChannel, -200428, "The name is neither a stored task nor a stored global channel.")
QW_STATUS(kErrorControlActionInvalid, -200538, "The control action is not valid.")
QW_STATUS(kErrorNoWaitForNextSampleClock, -200863, "The device cannot wait for the next sample clock.")
QW_STATUS(kErrorImportHoldsOtherObjects, -224513, "The configuration text holds objects other than one task, its channels and their scales.")
QW_STATUS(kErrorImportTaskCount, -224514, "The configuration text must hold exactly one task.")
QW_STATUS(kErrorImportTaskNotUnnamed, -224515, "The task of the configuration text must be named <unnamedTask>.")
QW_STATUS(kErrorGlobalChannelUnknown, -200882, "No stored global channel has that name, or a copy would take the name of its source.")
QW_STATUS(kErrorTimingContextInvalid, -200482, "The name is not a timing context of the task.")
// clang-format on
