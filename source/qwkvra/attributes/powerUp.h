#pragma once

/// The settings that a device keeps for its power-up, held by the device's power-up expert per digital
/// line, per analog output channel or for the whole device.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrPowerUpDigitalState, 8619, "PowerUpDigitalState", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPowerUpOutputType, 12370, "PowerUpOutputType", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPowerUpVoltage, 8919, "PowerUpVoltage", kAttributeTypeF64, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPowerUpCurrent, 8973, "PowerUpCurrent", kAttributeTypeF64, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPowerUpLogicFamily, 10705, "PowerUpLogicFamily", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPowerUpPullUpPullDown, 12205, "PowerUpPullUpPullDown", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
// clang-format on
