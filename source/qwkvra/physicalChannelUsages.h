#pragma once

/// The usage types that the hardware configuration gives a physical channel, grouped into the usage bits
/// with which user-interface queries ask for channels, and the bits of a channel's terminal kind.

#include <cstdint>

#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {

/// A span of usage types, both ends included, and its bit; a port gives `portBit` instead when it is not 0.
struct tUsageTypeRow {
  std::uint32_t first;
  std::uint32_t last;
  std::uint32_t bit;
  std::uint32_t portBit = 0;
};

// clang-format off
inline constexpr std::uint32_t kUsageBitsAnalogInput = 0x1;
inline constexpr std::uint32_t kUsageBitsAnalogOutput = 0x2;
inline constexpr std::uint32_t kUsageBitsDigitalInputLine = 0x4;
inline constexpr std::uint32_t kUsageBitsDigitalInputPort = 0x8;
inline constexpr std::uint32_t kUsageBitsDigitalOutputLine = 0x10;
inline constexpr std::uint32_t kUsageBitsDigitalOutputPort = 0x20;
inline constexpr std::uint32_t kUsageBitsCounterInput = 0x40;
inline constexpr std::uint32_t kUsageBitsCounterOutput = 0x80;
inline constexpr std::uint32_t kUsageBitsPulseInput = 0x200;
/// Every usage bit.
inline constexpr std::uint32_t kUsageBitsAny = 0x2FF;

/// The usage types of a digital line or port that reads, and of one that writes.
inline constexpr std::uint32_t kUsageTypeDigitalInput = 1200010420;
inline constexpr std::uint32_t kUsageTypeDigitalOutput = 1300010421;

/// The terminal kinds 0, 1 and 2 of a physical channel, as bits.
inline constexpr std::uint32_t kTerminalKindBits[] = {0x2000, 0x4000, 0x8000};
inline constexpr std::uint32_t kTerminalKindBitsAny = 0xE000;

inline constexpr tUsageTypeRow kUsageTypeRows[] = {
    {1000010134, 1000010134, kUsageBitsAnalogInput}, {1000010136, 1000010136, kUsageBitsAnalogInput},
    {1000010181, 1000010181, kUsageBitsAnalogInput}, {1000010257, 1000010257, kUsageBitsAnalogInput},
    {1000010278, 1000010278, kUsageBitsAnalogInput}, {1000010300, 1000010303, kUsageBitsAnalogInput},
    {1000010311, 1000010311, kUsageBitsAnalogInput}, {1000010322, 1000010323, kUsageBitsAnalogInput},
    {1000010350, 1000010357, kUsageBitsAnalogInput}, {1000014835, 1000014835, kUsageBitsAnalogInput},
    {1000015895, 1000015895, kUsageBitsAnalogInput}, {1000015899, 1000015899, kUsageBitsAnalogInput},
    {1000015902, 1000015902, kUsageBitsAnalogInput}, {1000015905, 1000015905, kUsageBitsAnalogInput},
    {1000015908, 1000015908, kUsageBitsAnalogInput}, {1000015966, 1000015966, kUsageBitsAnalogInput},
    {1000015980, 1000015980, kUsageBitsAnalogInput}, {1000016028, 1000016028, kUsageBitsAnalogInput},
    {1000016104, 1000016106, kUsageBitsAnalogInput},
    {1100010134, 1100010134, kUsageBitsAnalogOutput}, {1100010322, 1100010322, kUsageBitsAnalogOutput},
    {1100014750, 1100014750, kUsageBitsAnalogOutput}, {1100016029, 1100016029, kUsageBitsAnalogOutput},
    {kUsageTypeDigitalInput, kUsageTypeDigitalInput, kUsageBitsDigitalInputLine, kUsageBitsDigitalInputPort},
    {kUsageTypeDigitalOutput, kUsageTypeDigitalOutput, kUsageBitsDigitalOutputLine, kUsageBitsDigitalOutputPort},
    {1400010125, 1400010125, kUsageBitsCounterInput}, {1400010179, 1400010179, kUsageBitsCounterInput},
    {1400010256, 1400010256, kUsageBitsCounterInput}, {1400010267, 1400010267, kUsageBitsCounterInput},
    {1400010289, 1400010289, kUsageBitsCounterInput}, {1400010359, 1400010363, kUsageBitsCounterInput},
    {1400015864, 1400015866, kUsageBitsCounterInput}, {1400015986, 1400015986, kUsageBitsCounterInput},
    {1400016011, 1400016011, kUsageBitsCounterInput}, {1400016030, 1400016030, kUsageBitsCounterInput},
    {1400016070, 1400016070, kUsageBitsCounterInput}, {1400016078, 1400016079, kUsageBitsCounterInput},
    {1500010062, 1500010064, kUsageBitsCounterOutput}, {1500010119, 1500010119, kUsageBitsCounterOutput},
    {1500010268, 1500010269, kUsageBitsCounterOutput}, {1500016031, 1500016031, kUsageBitsCounterOutput},
    {1600015986, 1600015986, kUsageBitsPulseInput}, {1600015997, 1600016001, kUsageBitsPulseInput},
    {1600016003, 1600016004, kUsageBitsPulseInput}, {1600016032, 1600016032, kUsageBitsPulseInput},
};
// clang-format on

}  // namespace nQWKVRA100
