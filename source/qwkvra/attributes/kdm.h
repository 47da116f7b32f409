#pragma once

/// The attributes of stored signal-conditioning carriers and the modules in their slots.

#include "qwkvra/attributeRows.h"
#include "qwkvra/attributes/general.h"

// clang-format off
// The carrier.
QW_ATTRIBUTE(kAttrKDMCarrierProductType, 9533, "CarrierProductType", kAttributeTypeString, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrKDMCarrierProductNumber, 9534, "CarrierProductNumber", kAttributeTypeU32, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrKDMCarrierDevice, 9535, "CarrierCabledDevice", kAttributeTypeString, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrKDMCarrierConnector, 9558, "CarrierDeviceConnector", kAttributeTypeU32, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrKDMCarrierSimulated, 10687, "CarrierIsSimulated", kAttributeTypeU32, inGroups(kAttributeGroupChassis), kEnumBoolean, kSingleValued)
QW_ATTRIBUTE(kAttrKDMCarrierType, 10941, "CarrierType", kAttributeTypeI32, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)

// The module.
QW_ATTRIBUTE(kAttrKDMModuleCarrier, 9524, "ModuleCarrierName", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrKDMModuleSlot, 9525, "CarrierSlot", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
// clang-format on
