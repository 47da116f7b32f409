#pragma once

/// The values that a calibration step hands to a device under keys of its calibration data map, which a
/// device's refusal names: the value of an adjustment (also the temperature that a session records) and
/// the value of a set-up. They belong to no stored object.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kCalKeyAdjustmentValue, 8960, "CalibrationValue", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeySetupValue, 12400, "CalibrationSetupValue", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
// clang-format on
