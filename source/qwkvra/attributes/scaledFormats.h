#pragma once

/// The scaled data formats as reports name them. A report gives them under no attribute (property 0), and
/// the string packs name the values of such an item from this enumeration.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ENUMERATION(kEnumScaledDataFormat, 16110)
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatF64, 16111, "Float64")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatPortU8, 16112, "PortUnsigned8")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatPortU16, 16113, "PortUnsigned16")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatPortU32, 16114, "PortUnsigned32")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatRawU16, 16115, "RawUnsigned16")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatRawI16, 16116, "RawSigned16")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatRawU32, 16117, "RawUnsigned32")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatRawI32, 16118, "RawSigned32")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormat64Bit, 16119, "Integer64")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatTimestamp, 16120, "Timestamp")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatPulseDutyFrequency, 16121, "PulseFrequencyAndDutyCycle")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatPulseHighLowTime, 16122, "PulseHighAndLowTime")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatPulseTicks, 16123, "PulseHighAndLowTicks")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatLines, 16124, "LinesAsBytes")
QW_ENUM_VALUE(kEnumScaledDataFormat, kReportFormatWaveformLines, 16125, "WaveformLinesAsBytes")
// clang-format on
