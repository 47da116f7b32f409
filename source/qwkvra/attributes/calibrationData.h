#pragma once

/// The keys of the calibration data maps that a calibration step hands to a device, which a device's
/// refusal names: the value of an adjustment (also the temperature that a session records), the value of a
/// set-up, and the others that the calibration functions send. They belong to no stored object; the keys
/// that are also channel settings have their rows with those settings.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kCalKeyAdjustmentValue, 8960, "CalibrationValue", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeySetupValue, 12400, "CalibrationSetupValue", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyCoupling, 100, "CalibrationCoupling", kAttributeTypeI32, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyValue280, 280, "CalibrationValue280", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyValue6147, 6147, "CalibrationValue6147", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyRangeFirst, 6165, "CalibrationRangeFirst", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyFirstValue, 6168, "CalibrationFirstValue", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyValue6170, 6170, "CalibrationValue6170", kAttributeTypeU32, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyWaveformFirst, 6507, "CalibrationWaveformFirst", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyAdjustmentKind, 8553, "CalibrationAdjustmentKind", kAttributeTypeI32, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyText8600, 8600, "CalibrationText8600", kAttributeTypeString, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeySecondAdjustmentValue, 8961, "CalibrationSecondAdjustmentValue", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyProcedure, 8962, "CalibrationProcedure", kAttributeTypeI32, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyOutputRange, 10609, "CalibrationOutputRange", kAttributeTypeI32, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyValue10718, 10718, "CalibrationValue10718", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyValues10724, 10724, "CalibrationValues10724", kAttributeTypeF64List, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyMode, 10757, "CalibrationMode", kAttributeTypeI32, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyUpdateValue, 10758, "CalibrationUpdateValue", kAttributeTypeI32, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyAdjustmentPoints, 10759, "CalibrationAdjustmentPoints", kAttributeTypeF64List, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeySubMode, 10880, "CalibrationSubMode", kAttributeTypeI32, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyWaveformSecond, 12197, "CalibrationWaveformSecond", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyValues12294, 12294, "CalibrationValues12294", kAttributeTypeF64List, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyValue12389, 12389, "CalibrationValue12389", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyValue12390, 12390, "CalibrationValue12390", kAttributeTypeF64, inGroups(), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kCalKeyResult12412, 12412, "CalibrationResult12412", kAttributeTypeU32, inGroups(), kNoEnumeration, kSingleValued)
// clang-format on
