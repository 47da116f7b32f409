#pragma once

/// The logging attributes of a task that the file writer and the logging primitives name in their errors.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ENUMERATION(kEnumLoggingMode, 11973)
QW_ENUM_VALUE(kEnumLoggingMode, kLoggingModeOff, 10231, "Off")
QW_ENUM_VALUE(kEnumLoggingMode, kLoggingModeLogAndRead, 15842, "LogAndRead")
QW_ENUM_VALUE(kEnumLoggingMode, kLoggingModeLog, 15844, "Log")
QW_ENUMERATION(kEnumLoggingFileOperation, 11975)
QW_ENUM_VALUE(kEnumLoggingFileOperation, kLoggingOperationOpen, 10437, "Open")
QW_ENUM_VALUE(kEnumLoggingFileOperation, kLoggingOperationOpenOrCreate, 15846, "OpenOrCreate")
QW_ENUM_VALUE(kEnumLoggingFileOperation, kLoggingOperationCreateOrReplace, 15847, "CreateOrReplace")
QW_ENUM_VALUE(kEnumLoggingFileOperation, kLoggingOperationCreate, 15848, "Create")
QW_ATTRIBUTE(kAttrLoggingFilePath, 11972, "LoggingFilePath", kAttributeTypeString, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLoggingMode, 11973, "LoggingMode", kAttributeTypeI32, inGroups(kAttributeGroupTask), kEnumLoggingMode, kSingleValued)
QW_ATTRIBUTE(kAttrLoggingFileOperation, 11975, "LoggingFileOperation", kAttributeTypeI32, inGroups(kAttributeGroupTask), kEnumLoggingFileOperation, kSingleValued)
QW_ATTRIBUTE(kAttrLoggingWriteSize, 12227, "LoggingFileWriteSize", kAttributeTypeU64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
// clang-format on
