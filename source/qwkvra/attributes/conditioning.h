#pragma once

/// The attributes of stored signal-conditioning chassis and modules, their communication and digitization
/// modes and the settings that jumpers fix on some module models.

#include "qwkvra/attributeRows.h"
#include "qwkvra/attributes/general.h"

// clang-format off
QW_ENUMERATION(kEnumLMBRChassisCommMode, 9531)
QW_ENUM_VALUE(kEnumLMBRChassisCommMode, kLMBRCommDirect, 13606, "Direct")
QW_ENUM_VALUE(kEnumLMBRChassisCommMode, kLMBRCommThroughSlot, 13607, "ThroughSlot")
QW_ENUM_VALUE(kEnumLMBRChassisCommMode, kLMBRCommThroughModule, 13608, "ThroughModule")
QW_ENUMERATION(kEnumLMBRModuleDigitizationMode, 9512)
QW_ENUM_VALUE(kEnumLMBRModuleDigitizationMode, kLMBRDigitizeMultiplexed, 13600, "Multiplexed")
QW_ENUM_VALUE(kEnumLMBRModuleDigitizationMode, kLMBRDigitizeParallel, 13601, "Parallel")
QW_ENUMERATION(kEnumLMBRCabledChannelOffset, 9513)
QW_ENUM_VALUE(kEnumLMBRCabledChannelOffset, kLMBROffsetIndex0, 13602, "Offset0")
QW_ENUM_VALUE(kEnumLMBRCabledChannelOffset, kLMBROffsetIndex2, 13603, "Offset2")
QW_ENUM_VALUE(kEnumLMBRCabledChannelOffset, kLMBROffsetIndex1, 13604, "Offset1")
QW_ENUM_VALUE(kEnumLMBRCabledChannelOffset, kLMBROffsetIndex3, 13605, "Offset3")
QW_ENUMERATION(kEnumLMBRExcitationType, 9517)
QW_ENUM_VALUE(kEnumLMBRExcitationType, kLMBRExcitationCurrent, 10134, "Current")
QW_ENUM_VALUE(kEnumLMBRExcitationType, kLMBRExcitationVoltage, 10322, "Voltage")

// The chassis.
QW_ATTRIBUTE(kAttrLMBRChassisProductType, 9526, "ChassisProductType", kAttributeTypeString, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRChassisProductNumber, 9527, "ChassisProductNumber", kAttributeTypeU32, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRChassisAddress, 9528, "ChassisAddress", kAttributeTypeU32, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRChassisCommunicator, 9529, "CommunicatingDevice", kAttributeTypeString, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRChassisCommSlot, 9530, "CommunicationSlot", kAttributeTypeU32, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRChassisCommMode, 9531, "CommunicationMode", kAttributeTypeI32, inGroups(kAttributeGroupChassis), kEnumLMBRChassisCommMode, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRChassisSimulated, 10686, "ChassisIsSimulated", kAttributeTypeU32, inGroups(kAttributeGroupChassis), kEnumBoolean, kSingleValued)

// The module.
QW_ATTRIBUTE(kAttrLMBRModuleChassis, 9508, "ModuleChassisName", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRModuleSlot, 9509, "ChassisSlot", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRModuleCabledDevice, 9510, "CabledDevice", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRModuleFurtherName, 9511, "DigitizingDevice", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRModuleDigitizationMode, 9512, "DigitizationMode", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kEnumLMBRModuleDigitizationMode, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRModuleCabledOffset, 9513, "CabledChannelOffset", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kEnumLMBRCabledChannelOffset, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRModuleDaisyChainIndex, 10939, "DaisyChainIndex", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedFilter774, 9514, "JumperedFilter", kAttributeTypeF64, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedFilterOn774, 9515, "JumperedFilterEnabled", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kEnumBoolean, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedGains770, 9516, "JumperedGains", kAttributeTypeF64List, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedExcitationTypes770, 9517, "JumperedExcitationTypes", kAttributeTypeI32List, inGroups(kAttributeGroupDevice), kEnumLMBRExcitationType, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedExcitations770, 9550, "JumperedExcitations", kAttributeTypeF64List, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedFilters770, 9518, "JumperedFilters", kAttributeTypeF64List, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedGains772, 9519, "JumperedGainsB", kAttributeTypeF64List, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedFilters772, 9520, "JumperedFiltersB", kAttributeTypeF64List, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedGains836, 9521, "JumperedGainsC", kAttributeTypeF64List, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedFilters836, 9522, "JumperedFiltersC", kAttributeTypeF64List, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLMBRJumperedGains776, 9523, "JumperedGainsD", kAttributeTypeF64List, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
// clang-format on
