#pragma once

/// The numbers of the scalers: raw sample types, scaled data formats and their report values, and the
/// codes of the sensors, bridges and rosettes that the sensor stages know.

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/scaledFormats.h"
#include "qwkvra/rows.h"

namespace nQWMSRL100 {

/// The type of one raw sample in a stream buffer.
enum tDataType : std::int32_t {
  kDataTypeU8 = 0,
  kDataTypeI8 = 1,
  kDataTypeU16 = 2,
  kDataTypeI16 = 3,
  kDataTypeU32 = 4,
  kDataTypeI32 = 5,
  kDataTypeU64 = 6,
  kDataTypeF64 = 9,
  kDataTypeI24 = 12,
};

/// The representation of the values on the client side of a scaler chain.
enum tScaledDataFormat : std::int32_t {
  kFormatF64 = 2,                 ///< engineering units, 8 bytes
  kFormatPortU8 = 3,              ///< digital port value, 1 byte
  kFormatPortU32 = 4,             ///< digital port value, 4 bytes
  kFormatRawI16 = 5,              ///< raw sample, signed 16 bits
  kFormatRawI32 = 6,              ///< raw sample, signed 32 bits
  kFormatRawU32 = 7,              ///< raw sample or count, unsigned 32 bits
  kFormatPulseDutyFrequency = 8,  ///< duty cycle and frequency, two doubles
  kFormatPulseHighLowTime = 9,    ///< high and low time, two doubles
  kFormatPulseTicks = 10,         ///< high and low ticks, two unsigned 32-bit counts
  kFormatRawU16 = 11,             ///< raw sample, unsigned 16 bits
  kFormatPortU16 = 12,            ///< digital port value, 2 bytes
  kFormatTimestamp = 13,          ///< fixed-point seconds, 16 bytes
  kFormat64Bit = 14,              ///< 64-bit integer
  kFormatLines = 17,              ///< one byte per digital line
  kFormatWaveformLines = 18,      ///< one byte per line of the waveform line list
};

/// Bit 6 of a sample format bitmap.
enum tSampleJustification : std::uint32_t {
  kRightJustified = 0,
  kLeftJustified = 1,
};

/// The direction of a thermocouple stage.
enum tScalingDirection : std::uint32_t {
  kVoltageToTemperature = 0,
  kTemperatureToVoltage = 1,
};

}  // namespace nQWMSRL100

// clang-format off
// Sample format bitmap: the significant-bit count and the justification bit.
QW_NUMBER(std::uint32_t, kSampleBitsMask, 0x3F)
QW_NUMBER(std::uint32_t, kSampleJustificationShift, 6)

// The enumeration attribute under which the formats are reported: none; their values are those of
// kEnumScaledDataFormat (qwkvra/attributes/scaledFormats.h).
QW_NUMBER(std::int32_t, kScaledFormatReportProperty, 0)

// Thermocouple types.
QW_NUMBER(std::uint32_t, kThermocoupleB, kThermocoupleTypeB)
QW_NUMBER(std::uint32_t, kThermocoupleE, kThermocoupleTypeE)
QW_NUMBER(std::uint32_t, kThermocoupleJ, kThermocoupleTypeJ)
QW_NUMBER(std::uint32_t, kThermocoupleK, kThermocoupleTypeK)
QW_NUMBER(std::uint32_t, kThermocoupleN, kThermocoupleTypeN)
QW_NUMBER(std::uint32_t, kThermocoupleR, kThermocoupleTypeR)
QW_NUMBER(std::uint32_t, kThermocoupleS, kThermocoupleTypeS)
QW_NUMBER(std::uint32_t, kThermocoupleT, kThermocoupleTypeT)

// Lead-wire configurations of resistive sensors, and the excitation of a thermistor.
QW_NUMBER(std::int32_t, kTwoWire, 2)
QW_NUMBER(std::int32_t, kThreeWire, 3)
QW_NUMBER(std::int32_t, kFourWire, 4)
QW_NUMBER(std::uint32_t, kExcitationVoltageThroughResistor, 10322)


// The rosette types and what is derived from their gages are values of attributes/channelsTasksScales.h.

// Mappings of a sensor data sheet from electrical value x to reading y.
QW_NUMBER(std::int32_t, kTEDSMappingLinear, 0)       // m x + b
QW_NUMBER(std::int32_t, kTEDSMappingInverseOffset, 1) // m / (b + x)
QW_NUMBER(std::int32_t, kTEDSMappingInverse, 2)      // m / x + b
QW_NUMBER(std::int32_t, kTEDSMappingReciprocal, 3)   // 1 / (m / x + b)
// clang-format on
