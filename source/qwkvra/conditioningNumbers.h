#pragma once

/// Numbers of the signal-conditioning rules: the module models that they name by product number, and
/// the limits of addresses and indexes.

#include <cstdint>

#include "qwkvra/attributes/conditioning.h"
#include "qwkvra/rows.h"

// clang-format off
// The digitizing module model, and the models whose jumpered settings are stored.
QW_NUMBER(std::uint32_t, kLMBRDigitizingModuleProduct, 809)
QW_NUMBER(std::uint32_t, kLMBRModuleProduct770, 770)
QW_NUMBER(std::uint32_t, kLMBRModuleProduct772, 772)
QW_NUMBER(std::uint32_t, kLMBRModuleProduct774, 774)
QW_NUMBER(std::uint32_t, kLMBRModuleProduct776, 776)
QW_NUMBER(std::uint32_t, kLMBRModuleProduct836, 836)
/// The highest address of a chassis on its communicating object.
QW_NUMBER(std::uint32_t, kLMBRHighestChassisAddress, 31)
/// Daisy-chain indexes lie below this.
QW_NUMBER(std::uint32_t, kLMBRDaisyChainLimit, 8)
/// Stands in for an address or slot that cannot be read, so that it never equals a real one.
QW_NUMBER(std::uint32_t, kLMBRUnreadableNumber, 65535)
// clang-format on
