#pragma once

/// The values that the task-based calibrations compare or write: the excitation weighting of the device
/// scaling, the shunt element locations, selects and sources, and the default shunt source.

#include "qwkvra/attributes/channelSettings.h"  // the excitation sources
#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kExcitationWeightingByExcitation, 14663)
QW_NUMBER(std::int32_t, kShuntSelect12513, 12513)
QW_NUMBER(std::int32_t, kShuntSelect12514, 12514)
QW_NUMBER(std::int32_t, kShuntSelect12515, 12515)
QW_NUMBER(std::int32_t, kShuntSourceConfigured, -1)
QW_NUMBER(std::int32_t, kShuntLocation12465, 12465)
QW_NUMBER(std::int32_t, kShuntLocation12466, 12466)
QW_NUMBER(std::int32_t, kShuntLocation12467, 12467)
QW_NUMBER(std::int32_t, kShuntLocation14813, 14813)
// The device-class capability that names the class nulling a thermocouple's lead offset.
QW_NUMBER(tAttributeID, kAttrLeadOffsetNullingClass12222, 12222)
// The states of a channel's lead-offset nulling setting (12146) on the simulated devices.
QW_NUMBER(std::uint32_t, kLeadOffsetNullingSupported, 1)
QW_NUMBER(std::uint32_t, kLeadOffsetNulled, 2)
// clang-format on
