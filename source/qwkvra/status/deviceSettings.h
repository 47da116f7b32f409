#pragma once

/// Status codes of the settings that a device keeps outside any task: sensor data sheets (TEDS) in sensor
/// memory, power-up states and the logic family of digital lines.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorTedsMemoryFamilyUnknown, -200741, "The memory of the sensor on the physical channel is of a kind that cannot hold TEDS.")
QW_STATUS(kErrorTedsMemoryCorrupt, -200742, "The TEDS memory of the sensor on the physical channel could not be read intact, twice.")
QW_STATUS(kErrorTedsRegisterUnavailable, -200822, "The sensor's memory has no register for the basic TEDS.")
QW_STATUS(kErrorTedsRegisterLocked, -200823, "The register of the sensor's memory is locked and cannot be written.")
QW_STATUS(kErrorTedsBasicTedsInLockedRegister, -200824, "The basic TEDS cannot be written into the memory, for the sensor keeps it in its locked register.")
QW_STATUS(kErrorTedsTooLongForMemory, -200825, "The TEDS data does not fit the memory of the sensor.")
QW_STATUS(kErrorPowerUpStatesUnsupported, -200663, "The device does not support power-up states of this kind.")
QW_STATUS(kErrorLogicFamilyDiffers, -224506, "The devices hold different values of the attribute.")
// clang-format on
