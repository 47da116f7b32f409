#pragma once

/// The sensors on the TEDS channels of the simulated devices: each channel carries one 1-Wire memory,
/// whose family follows the channel's index among the device's TEDS channels (0x2D, 0x14, 0x23, 0x43, and
/// again), with a ROM identifier that passes its CRC and memory of its family's size, blank at first. The
/// 8-byte register of family 0x14 locks when it is written. What is written stays with the device while
/// the library runs. Thread-safe.

#include <cstdint>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWSIMDEV100 {

using nQWSDX100::tStatus2;

// -50150 for a size that is not the sensor's or a count beyond it, and for a register of a family
// without one; -200823 for a write into a locked register.
void readSensorMemory(const tSSGUID& device, std::uint32_t channel, std::uint32_t byteCount,
                      std::uint32_t memorySize, std::uint8_t* buffer, tStatus2& status);
void writeSensorMemory(const tSSGUID& device, std::uint32_t channel, std::uint32_t byteCount,
                       std::uint32_t memorySize, const std::uint8_t* buffer, tStatus2& status);
void readSensorRomID(const tSSGUID& device, std::uint32_t channel, std::uint8_t* romID, tStatus2& status);
void readSensorRegister(const tSSGUID& device, std::uint32_t channel, std::uint8_t* bytes, tStatus2& status);
void writeSensorRegister(const tSSGUID& device, std::uint32_t channel, const std::uint8_t* bytes,
                         tStatus2& status);
std::uint32_t isSensorRegisterLocked(const tSSGUID& device, std::uint32_t channel, tStatus2& status);

/// The library's start makes the sensors' table before any client asks; its stop forgets every sensor.
void startSensors();
void forgetSensors();

}  // namespace nQWSIMDEV100
