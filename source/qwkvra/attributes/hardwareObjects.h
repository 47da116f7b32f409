#pragma once

/// The attributes of stored accessories, trigger-bus cables, TEDS interfaces, sensor records of physical
/// channels, modules of modular chassis, switch objects and banks of distributed devices, and what buses
/// record of a device.

#include "qwkvra/attributeRows.h"
#include "qwkvra/attributes/general.h"

// clang-format off
// Accessories: the composed name is product type, device and connector.
QW_ATTRIBUTE(kAttrAccessoryAttribute9537, 9537, "AccessoryProductType", kAttributeTypeString, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAccessoryAttribute9538, 9538, "AccessoryProductNumber", kAttributeTypeU32, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAccessoryAttribute9539, 9539, "AccessoryDevice", kAttributeTypeString, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAccessoryAttribute9540, 9540, "AccessoryConnector", kAttributeTypeU32, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAccessoryCJCSetting, 9541, "AccessoryCJCSetting", kAttributeTypeU32, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAccessoryGainSettings, 9542, "AccessoryGainSettings", kAttributeTypeF64List, inGroups(kAttributeGroupCable), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrAccessorySerialNumber, 12163, "AccessorySerialNumber", kAttributeTypeU32, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrAccessoryNotPresent, 12164, "AccessoryIsNotPresent", kAttributeTypeU32, inGroups(kAttributeGroupCable), kEnumBoolean, kSingleValued)

// Trigger-bus cables.
QW_ATTRIBUTE(kAttrQLNKCableDevices, 9543, "CableDevices", kAttributeTypeStringList, inGroups(kAttributeGroupCable), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrQLNKCableReservation, 9544, "CableReservation", kAttributeTypeU32, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrQLNKCableSimulated, 10683, "CableIsSimulated", kAttributeTypeU32, inGroups(kAttributeGroupCable), kEnumBoolean, kSingleValued)

// TEDS interfaces: the device they talk through, and the channels that each of their connectors serves.
QW_ATTRIBUTE(kAttrTEDSInterfaceProductType, 9545, "TEDSInterfaceProductType", kAttributeTypeString, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTEDSInterfaceProductNumber, 9546, "TEDSInterfaceProductNumber", kAttributeTypeU32, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTEDSInterfaceAddress, 9547, "TEDSInterfaceAddress", kAttributeTypeU32, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTEDSInterfaceDevice, 9548, "TEDSInterfaceDevice", kAttributeTypeString, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTEDSInterfaceChannels, 9549, "TEDSInterfaceChannels", kAttributeTypeStringList, inGroups(kAttributeGroupCable), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrTEDSInterfaceConnector, 9557, "TEDSInterfaceConnector", kAttributeTypeU32, inGroups(kAttributeGroupCable), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTEDSInterfaceSimulated, 10684, "TEDSInterfaceIsSimulated", kAttributeTypeU32, inGroups(kAttributeGroupCable), kEnumBoolean, kSingleValued)

// Physical channels: the sensor record read from the channel's TEDS, one byte in each element.
QW_ATTRIBUTE(kAttrTedsBitstream, 8671, "TEDSBitStream", kAttributeTypeU32List, inGroups(kAttributeGroupPhysicalChannel), kNoEnumeration, kPossiblyMultiValued)

// Modules of modular chassis; a port link is "None" or another module's port name, one per port.
QW_ATTRIBUTE(kAttrZMODModuleChassis, 10679, "ModuleChassis", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrZMODModuleSlot, 10680, "ModuleSlot", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrModulePortLinks, 12296, "ModulePortLinks", kAttributeTypeStringList, inGroups(kAttributeGroupDevice), kNoEnumeration, kPossiblyMultiValued)

// Switch carriers, cards and devices.
/// How long a switch waits after its relays move before it counts them as settled, in seconds.
QW_ATTRIBUTE(kAttrSwitchSettlingTime, 4676, "SettlingTime", kAttributeTypeF64, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSwitchTopology, 6461, "SwitchTopology", kAttributeTypeString, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixCarrierCards, 12119, "CarrierCards", kAttributeTypeStringList, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kNoEnumeration, kPossiblyMultiValued)
QW_ATTRIBUTE(kAttrTrellixCardDevice, 12120, "CardDevice", kAttributeTypeString, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixCardCarrier, 12121, "CardCarrier", kAttributeTypeString, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixCardSlot, 12122, "CardSlot", kAttributeTypeU32, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixAttribute12124, 12124, "SwitchProductType", kAttributeTypeString, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixCardSerialNumber, 12125, "CardSerialNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixSimulated, 12126, "SwitchIsSimulated", kAttributeTypeU32, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kEnumBoolean, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixNotPresent, 12127, "SwitchIsNotPresent", kAttributeTypeU32, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kEnumBoolean, kSingleValued)
QW_ATTRIBUTE(kAttrTrellixIVISimulated, 12181, "SwitchIsIVISimulated", kAttributeTypeU32, inGroups(kAttributeGroupDevice, kAttributeGroupTrellix), kEnumBoolean, kSingleValued)

// What the bus records of a device found by the operating system. The bus types are the hardware
// configuration's: those on which the operating system finds devices by itself (isSelectedBusType), and
// the buses of chassis, carriers, switches and networked devices.
QW_ENUMERATION(kEnumBusType, 8998)
QW_ENUM_VALUE(kEnumBusType, kBusTypePCI, 12582, "PCI")
QW_ENUM_VALUE(kEnumBusType, kBusTypePXI, 12583, "PXI")
QW_ENUM_VALUE(kEnumBusType, kBusTypeSignalConditioningChassis, 12584, "SignalConditioningChassis")
QW_ENUM_VALUE(kEnumBusType, kBusTypeDiscovered12585, 12585, "DiscoveredBus12585")
QW_ENUM_VALUE(kEnumBusType, kBusTypeNetworkSide, 12586, "NetworkSide")
QW_ENUM_VALUE(kEnumBusType, kBusTypeDiscovered12587, 12587, "DiscoveredBus12587")
/// Nothing known of the bus.
QW_ENUM_VALUE(kEnumBusType, kBusTypeUnknown, 12588, "Unknown")
QW_ENUM_VALUE(kEnumBusType, kBusTypePCIExpress, 13612, "PCIExpress")
QW_ENUM_VALUE(kEnumBusType, kBusTypeModularChassis, 14637, "ModularChassis")
QW_ENUM_VALUE(kEnumBusType, kBusTypePXIExpress, 14706, "PXIExpress")
QW_ENUM_VALUE(kEnumBusType, kBusTypeCarrier, 14707, "Carrier")
QW_ENUM_VALUE(kEnumBusType, kBusTypeTCPIP, 14828, "TCPIP")
QW_ENUM_VALUE(kEnumBusType, kBusTypeSwitch, 15870, "Switch")
QW_ENUM_VALUE(kEnumBusType, kBusTypeConnectorModule, 15874, "ConnectorModule")
/// A module inside an embedded-controller chassis.
QW_ENUM_VALUE(kEnumBusType, kBusTypeEmbeddedChassis, 16143, "EmbeddedChassis")
QW_ENUM_VALUE(kEnumBusType, kBusTypeDistributed, 16148, "Distributed")
QW_ATTRIBUTE(kAttrBusType, 8998, "BusType", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kEnumBusType, kSingleValued)
QW_ATTRIBUTE(kAttrBusAttribute8999, 8999, "BusNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrBusAttribute9000, 9000, "BusDeviceNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPXIChassisNumber, 9001, "PXIChassisNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrPXISlotNumber, 9002, "PXISlotNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)

// What the network bus records of a networked device or chassis: its host name, the address and texts of
// its Ethernet and wireless interfaces, and how it takes its address.
QW_ATTRIBUTE(kAttrNetworkNumber10890, 10890, "NetworkSerialNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrNetworkName, 10891, "NetworkHostName", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrNetworkAddress, 10892, "EthernetAddress", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrSecondNetworkAddress, 10893, "WirelessAddress", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrNetworkAttribute12200, 12200, "EthernetSecondText", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrNetworkIdentifier12201, 12201, "EthernetThirdText", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrNetworkAttribute12258, 12258, "WirelessSecondText", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrNetworkAttribute12228, 12228, "AddressModeFlag", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrDeviceAttribute12233, 12233, "StoredAddressModeFlag", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrDeviceAttribute12234, 12234, "StoredAddressMode", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrDeviceAttribute12238, 12238, "AddressPreference", kAttributeTypeI32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)

// Banks of distributed devices: the bank's number from 1 and the device it belongs to.
QW_ATTRIBUTE(kAttrTerravoxBankSlot, 12656, "BankNumber", kAttributeTypeU32, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrTerravoxBankDeviceName, 12657, "BankDevice", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
// clang-format on
