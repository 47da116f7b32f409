#pragma once

/// The attributes of one device or one physical channel outside any task: settings kept with the stored
/// device, facts about its accessories, chassis and banks, its physical channels by use, the measurement
/// and output types that they take, its terminals, and the fields of a channel's sensor data sheet.

#include "qwkvra/attributeRows.h"

// clang-format off
// Settings stored with the device; their meaning belongs to the device library.
QW_ATTRIBUTE(kAttrStoredDeviceSetting12325, 12325, "StoredDeviceSetting12325", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredDeviceSetting12326, 12326, "StoredDeviceSetting12326", kAttributeTypeF64, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredDeviceSetting12327, 12327, "StoredDeviceSetting12327", kAttributeTypeF64, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredDeviceSetting12328, 12328, "StoredDeviceSetting12328", kAttributeTypeF64, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredDeviceSetting12329, 12329, "StoredDeviceSetting12329", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredDeviceSetting12330, 12330, "StoredDeviceSetting12330", kAttributeTypeF64, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrStoredDeviceSetting12331, 12331, "StoredDeviceSetting12331", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
// Facts of the stored device.
QW_ATTRIBUTE(kAttrDeviceProductCategory, 10665, "ProductCategory", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrConnectedAccessoryProductTypes, 12141, "AccessoryProductTypes", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrConnectedAccessoryProductNumbers, 12142, "AccessoryProductNumbers", kAttributeTypeU32List, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrConnectedAccessorySerialNumbers, 12143, "AccessorySerialNumbers", kAttributeTypeU32List, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrEmbeddedChassisModuleChassis, 12641, "EmbeddedChassisModuleChassis", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrEmbeddedChassisModuleSlot, 12642, "EmbeddedChassisModuleSlot", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTerravoxBankNames, 12664, "TerravoxBankNames", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrZMODChassisModules, 10678, "ZMODChassisModules", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceTerminals, 10816, "DeviceTerminals", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
// The device's physical channels by use.
QW_ATTRIBUTE(kAttrDeviceAnalogInputChannels, 8990, "AIPhysicalChannels", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceAnalogInputChannelsOfKind1, 9015, "AIPhysicalChannelsOfKind1", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceAnalogOutputChannels, 8991, "AOPhysicalChannels", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceDigitalInputLines, 8992, "DILines", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceDigitalInputPorts, 8993, "DIPorts", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceDigitalOutputLines, 8994, "DOLines", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceDigitalOutputPorts, 8995, "DOPorts", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceCounterInputChannels, 8996, "CIPhysicalChannels", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceCounterOutputChannels, 8997, "COPhysicalChannels", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceNavigationChannels, 12322, "NavigationPhysicalChannels", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
// The types that the device's channels take.
QW_ATTRIBUTE(kAttrDeviceAnalogInputMeasurementTypes, 12242, "AISupportedMeasurementTypes", kAttributeTypeI32List, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceAnalogOutputTypes, 12243, "AOSupportedOutputTypes", kAttributeTypeI32List, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceCounterInputMeasurementTypes, 12244, "CISupportedMeasurementTypes", kAttributeTypeI32List, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceCounterOutputTypes, 12245, "COSupportedOutputTypes", kAttributeTypeI32List, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrDeviceNavigationMeasurementTypes, 12323, "NavigationSupportedMeasurementTypes", kAttributeTypeI32List, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)
// The types that one physical channel takes.
QW_ATTRIBUTE(kAttrChannelAnalogInputMeasurementTypes, 12247, "PhysicalChannelAISupportedMeasurementTypes", kAttributeTypeI32List, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrChannelAnalogOutputTypes, 12249, "PhysicalChannelAOSupportedOutputTypes", kAttributeTypeI32List, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrChannelCounterInputMeasurementTypes, 12250, "PhysicalChannelCISupportedMeasurementTypes", kAttributeTypeI32List, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrChannelCounterOutputTypes, 12251, "PhysicalChannelCOSupportedOutputTypes", kAttributeTypeI32List, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrChannelNavigationMeasurementTypes, 12343, "PhysicalChannelNavigationSupportedMeasurementTypes", kAttributeTypeI32List, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kPossiblyMultiValued)
// The fields of the basic sensor data sheet (TEDS) of a physical channel.
QW_ATTRIBUTE(kAttrTedsManufacturerID, 8666, "TEDSManufacturerID", kAttributeTypeU32, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTedsModelNumber, 8667, "TEDSModelNumber", kAttributeTypeU32, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTedsSerialNumber, 8668, "TEDSSerialNumber", kAttributeTypeU32, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTedsVersionNumber, 8669, "TEDSVersionNumber", kAttributeTypeU32, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTedsVersionLetter, 8670, "TEDSVersionLetter", kAttributeTypeString, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTedsTemplateIDs, 8847, "TEDSTemplateIDs", kAttributeTypeU32List, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kPossiblyMultiValued)
// clang-format on
