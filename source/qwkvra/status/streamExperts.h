#pragma once

/// Status codes of a channel task's stream experts: reads and writes of the task's streams, the channels
/// a read delivers, the read and write settings and the channels' custom properties.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorTaskHasNoInput, -200460, "The task reads no input: it has no input channel or no input stream is reserved.")
QW_STATUS(kErrorTaskHasNoOutput, -200459, "The task writes no output: it has no output channel or no output stream is reserved.")
QW_STATUS(kErrorTaskHasNoCounterOutput, -201291, "The task has no counter output to write to.")
QW_STATUS(kErrorWriteChannelTypeMissing, -200526, "The task has no output channel of the kind that the write asks for.")
QW_STATUS(kErrorReadChannelCountMismatch, -200523, "The number of channels of the read differs from the number that the data holds.")
QW_STATUS(kErrorWriteChannelCountMismatch, -200524, "The number of channels of the write differs from the number that the data holds.")
QW_STATUS(kErrorChannelToReadNotReadable, -229682, "A channel named for reading cannot be read.")
QW_STATUS(kErrorCustomPropertyNameInvalid, -229681, "A custom channel property must have a name that begins with the custom prefix and is not reserved.")
QW_STATUS(kErrorReadSettingNeedsReservedTask, -200457, "The read setting can be applied or read back only while the task's input is reserved.")
QW_STATUS(kErrorWriteSettingNeedsReservedTask, -200456, "The write setting can be applied or read back only while the task's output is reserved.")
QW_STATUS(kErrorReadValueNeedsBuffer, -200455, "This read value is known only for a buffered input.")
QW_STATUS(kErrorWriteValueNeedsBuffer, -200454, "This write value is known only for a buffered output.")
QW_STATUS(kErrorDefaultReadCountUnknown, -200340, "A read of the default number of samples is not possible for this input; give the number of samples.")
QW_STATUS(kErrorWriteRelativeToUnknown, -50012, "The write position setting holds a value that the buffered output does not know.")
QW_STATUS(kErrorCompressionModesDiffer, -200959, "The channels of the task must use the same sample packing and packed sample size.")
QW_STATUS(kErrorCompressionSettingsDiffer, -200955, "Packed samples need the same raw sample size, justification and resolution on every channel.")
QW_STATUS(kErrorCompressionNotPossible, -200956, "The samples of this channel cannot be packed.")
QW_STATUS(kErrorCompressionResolutionTooSmall, -200957, "The packed sample size is larger than the resolution of the channel.")
QW_STATUS(kErrorLoggingOutputTask, -201332, "An output task cannot log its data.")
QW_STATUS(kErrorLoggingNeedsBuffer, -201299, "Logging without reading needs a buffered input.")
QW_STATUS(kErrorLoggingSettingConflict, -201298, "This setting cannot be used together with the logging mode of the task.")
QW_STATUS(kErrorLoggingWriteSizeTooLarge, -201383, "The file write size is larger than a quarter of the input buffer, or one write would not fit in memory.")
QW_STATUS(kErrorLoggingSamplesPerFileNotMultiple, -201402, "The number of samples per log file must be a multiple of the file write size.")
// clang-format on
