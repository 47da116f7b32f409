#pragma once

/// The class capabilities of signal-conditioning carriers and modules, the slot types that a module
/// class names, and the carrier types of the hardware configuration.

#include <cstdint>

#include "qwkvra/attributes/kdm.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {
/// The slot type of a module class, compared with capability 10839.
using tKDMConnectorType = std::int32_t;
}  // namespace nQWKVRA100

// clang-format off
// Capabilities of a carrier class.
QW_NUMBER(tAttributeID, kCapKDMCarrierHasPresenceTags, 10820)
QW_NUMBER(tAttributeID, kCapKDMCarrierSlotCount, 10845)
/// One entry per slot each: the slot takes a module of slot type 1, 2, 4 and 8; slot type 16 (which is also
/// where the power module may sit) is 10844.
QW_NUMBER(tAttributeID, kCapKDMSlotsForType1, 10840)
QW_NUMBER(tAttributeID, kCapKDMSlotsForType2, 10841)
QW_NUMBER(tAttributeID, kCapKDMSlotsForType4, 10842)
QW_NUMBER(tAttributeID, kCapKDMSlotsForType8, 10843)
QW_NUMBER(tAttributeID, kCapKDMSlotsForType16, kAttrPowerModuleSlots)
// Capabilities of a module class.
QW_NUMBER(tAttributeID, kCapKDMModuleSlotType, kAttrKDMModuleProperty10839)
/// What the power module delivers, or what another module draws, on each of the two supplies.
QW_NUMBER(tAttributeID, kCapKDMModuleSupplyA, 10929)
QW_NUMBER(tAttributeID, kCapKDMModuleSupplyB, 10930)
/// The three analog-input support figures; the dual-stage rules test them against 0 and 1.
QW_NUMBER(tAttributeID, kCapKDMModuleAISupport1, 10931)
QW_NUMBER(tAttributeID, kCapKDMModuleAISupport2, 10932)
QW_NUMBER(tAttributeID, kCapKDMModuleAISupport3, 10933)

// Module slot types.
QW_NUMBER(std::int32_t, kKDMSlotType1, 1)
QW_NUMBER(std::int32_t, kKDMSlotType2, 2)
QW_NUMBER(std::int32_t, kKDMSlotType4, 4)
QW_NUMBER(std::int32_t, kKDMSlotType8, 8)
/// Fits every slot.
QW_NUMBER(std::int32_t, kKDMSlotTypeAny, 15)
QW_NUMBER(std::int32_t, kKDMSlotType16, 16)
/// The carrier type that the bag leaves out.
QW_NUMBER(std::int32_t, kKDMCarrierTypeDefault, 1)
/// Slots above this, up to twice it, are the second stage of the dual-stage carrier.
QW_NUMBER(std::uint32_t, kKDMFirstStageSlots, 8)
// clang-format on
