#pragma once

/// Status codes of logging to files: the file library's binding, the file writer and the logging
/// primitives.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorFileLibraryUnbound, -2519, "The streaming data file library could not be loaded, or it lacks an entry point.")
QW_STATUS(kErrorFileLibraryNotFreed, -2531, "The system refused to free the streaming data file library.")
QW_STATUS(kErrorLogFileAccessDenied, -201306, "The log file cannot be opened: access to it was denied.")
QW_STATUS(kErrorLogFileNotFound, -201304, "The log file, or the folder that should hold it, does not exist, or the path cannot name a file.")
QW_STATUS(kErrorLogFileInUse, -201302, "The log file is in use by another program or another task.")
QW_STATUS(kErrorLogFileDiskFull, -201305, "There is not enough room on the disk for the log file.")
QW_STATUS(kErrorLogFileDamaged, -201303, "The file is not a log file, or its records are damaged.")
QW_STATUS(kErrorLogFileLibraryMissing, -201310, "The streaming data file library is not installed, or it is not complete.")
QW_STATUS(kErrorLogFileExists, -201311, "The log file exists already, and the logging operation creates a new file only.")
QW_STATUS(kErrorLogFileVersion, -201400, "The installed streaming data file library does not write the log file version that this library needs.")
QW_STATUS(kErrorLogFileFailed, -201309, "The streaming data file library failed; its status is attached.")
QW_STATUS(kErrorLogPulseChannel, -201307, "Pulse measurements cannot be logged.")
QW_STATUS(kErrorLogChannelKindRestricted, -201308, "Channels of this kind can be logged only in tasks that acquire without end.")
QW_STATUS(kErrorLogScaleUnsupported, -201312, "The scaling of the channel cannot be described in a log file.")
QW_STATUS(kErrorReadInLogOnlyMode, -201301, "Data cannot be read while the task logs without reading.")
QW_STATUS(kErrorLoggingPositionFixed, -201300, "The read position of a logged task cannot be changed while it logs.")
QW_STATUS(kErrorLogWriteSizeMisaligned, -201382, "The logging write size is not a multiple of the disk's sector size.")
QW_STATUS(kWarningLogWriteSizeRounded, 200052, "The logging write size was rounded down to a multiple of the disk's sector size; a buffer size that is a multiple of the value given lets it stay as set.")
QW_STATUS(kErrorNewLogFileWithoutPath, -229601, "A new log file was asked for before a new file path was given.")
QW_STATUS(kErrorNewLogFilePathPending, -201403, "A new file path was given, but no new log file was asked for: the block was not logged.")
// clang-format on
