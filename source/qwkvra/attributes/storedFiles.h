#pragma once

/// The attributes of the header of a configuration text, and the attributes of devices that the text
/// names.

#include "qwkvra/attributeRows.h"
#include "qwkvra/attributes/general.h"

// clang-format off
QW_ENUMERATION(kEnumNumberFormatSeparator, 10700)
QW_ENUM_VALUE(kEnumNumberFormatSeparator, kSeparatorDecimal, 0, "DecimalSeparator")
QW_ENUM_VALUE(kEnumNumberFormatSeparator, kSeparatorList, 1, "ListSeparator")
QW_ENUM_VALUE(kEnumNumberFormatSeparator, kSeparatorGroup, 2, "GroupSeparator")
QW_ATTRIBUTE(kAttrMajorVersion, 4722, "MajorVersion", kAttributeTypeU32, inGroups(kAttributeGroupFileHeader), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrMinorVersion, 6435, "MinorVersion", kAttributeTypeU32, inGroups(kAttributeGroupFileHeader), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrNumberFormatSeparator, 10700, "NumberFormatSeparator", kAttributeTypeI32, inGroups(kAttributeGroupFileHeader), kEnumNumberFormatSeparator, kSingleValued)
QW_ATTRIBUTE(kAttrSerialNumber, 1586, "SerialNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrDeviceName, 9553, "DeviceName", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSecondaryObjectName, 9551, "SecondaryObjectName", kAttributeTypeString, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrChassisName, 9552, "ChassisName", kAttributeTypeString, inGroups(kAttributeGroupChassis), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPhysicalChannelName, 10702, "PhysicalChannelObjectName", kAttributeTypeString, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixName, 12128, "TrellixName", kAttributeTypeString, inGroups(kAttributeGroupTrellix), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrProductName, 1585, "ProductType", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrProductNumber, 8989, "ProductNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSimulated, 8906, "IsSimulated", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kEnumBoolean, kSingleValued)
// clang-format on
