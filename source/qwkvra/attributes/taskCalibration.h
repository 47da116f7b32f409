#pragma once

/// Channel and timing settings that the task-based calibrations read and write: the classes that calibrate
/// a channel, its shunt and gain adjustment, its device scaling and the devices' rate limit.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrShuntCalibrationEnable, 148, "ShuntCalibrationEnable", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrGainAdjustment, 6463, "GainAdjustment", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrDeviceScalingCoefficients, 6448, "DeviceScalingCoefficients", kAttributeTypeF64List, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChannelSetting6166, 6166, "ChannelSetting6166", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrExcitationWeighting10681, 10681, "ExcitationWeighting10681", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrExcitationActualValue, 6275, "ExcitationActualValue", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrBridgeNullingClass, 8770, "BridgeNullingClass", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrBridgeNullingSecondClass, 8771, "BridgeNullingSecondClass", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntCalibrationClass, 10829, "ShuntCalibrationClass", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntCalibrationSecondClass, 10830, "ShuntCalibrationSecondClass", kAttributeTypeString, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrDeviceRateLimit, 8904, "DeviceRateLimit", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntResistanceSet12152, 12152, "ShuntResistance12152", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntResistanceActual12153, 12153, "ShuntResistanceActual12153", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntSelect8661, 8661, "ShuntSelect8661", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntSource12490, 12490, "ShuntSource12490", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntSource12535, 12535, "ShuntSource12535", kAttributeTypeI32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntResistanceSet12154, 12154, "ShuntResistance12154", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrShuntResistanceActual12155, 12155, "ShuntResistanceActual12155", kAttributeTypeF64, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrLeadOffsetNullingSetting12146, 12146, "LeadOffsetNullingState", kAttributeTypeU32, inGroups(kAttributeGroupChannel), kNoEnumeration, kSingleValued)
// clang-format on
