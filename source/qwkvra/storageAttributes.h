#pragma once

/// Attribute IDs of stored hardware objects and of their classes' capabilities, and the driver-wait modes
/// of a store writer.

#include "qwkvra/attributes/conditioning.h"     // signal-conditioning chassis and modules
#include "qwkvra/attributes/hardwareObjects.h"  // accessories, cables, TEDS interfaces, modules, switches
#include "qwkvra/attributes/kdm.h"              // signal-conditioning carriers and modules
#include "qwkvra/attributes/objects.h"          // the names of channels, tasks and scales
#include "qwkvra/attributes/sensors.h"          // the virtual-sensor flag of physical channels
#include "qwkvra/attributes/storedFiles.h"      // device names and serial numbers
#include "qwkvra/rows.h"

// clang-format off
// Names, serial numbers and slots of stored objects.
QW_NUMBER(tAttributeID, kAttrNotPresent, 10685)
QW_NUMBER(tAttributeID, kAttrClassGUID, 10688)
QW_NUMBER(tAttributeID, kAttrPhysicalChannelIsVirtual, kAttrTedsIsVirtual)
QW_NUMBER(tAttributeID, kAttrBootLoaderIdentifier, 12130)
QW_NUMBER(tAttributeID, kAttrIVISimulated, 12180)
QW_NUMBER(tAttributeID, kAttrDefaultClass, 12308)
QW_NUMBER(tAttributeID, kAttrNameListCombinedID, 12309)
QW_NUMBER(tAttributeID, kAttrBootLoaderAddress, 12359)
QW_NUMBER(tAttributeID, kAttrDeviceAttribute12360, 12360)
QW_NUMBER(tAttributeID, kAttrDeviceAttribute12361, 12361)
// Attributes that identify a device found by the operating system.
// Class capabilities of the product catalogue.
QW_NUMBER(tAttributeID, kAttrProductType, 10690)
QW_NUMBER(tAttributeID, kAttrProductDisplayType, 10691)
QW_NUMBER(tAttributeID, kAttrListedName, 10692)
QW_NUMBER(tAttributeID, kAttrSDCCategory, 10695)
QW_NUMBER(tAttributeID, kAttrDeviceCategory, 10696)
QW_NUMBER(tAttributeID, kAttrSimulatable, 10801)
QW_NUMBER(tAttributeID, kAttrStorageClassOfClass, 10865)
QW_NUMBER(tAttributeID, kAttrIsBootLoader, 10864)
QW_NUMBER(tAttributeID, kAttrAccessoryConnectors, 10837)
QW_NUMBER(tAttributeID, kAttrConnectorCount, 10848)
QW_NUMBER(tAttributeID, kAttrTEDSConnectors, 10851)
QW_NUMBER(tAttributeID, kAttrPhysicalChannelTEDS, 10928)
QW_NUMBER(tAttributeID, kAttrVendorName, 12261)
QW_NUMBER(tAttributeID, kAttrVendorNumber, 12262)
QW_NUMBER(tAttributeID, kAttrNetworkDevice, 12202)

// Whether a writer of the store waits, as it ends, for the drivers of the devices that it added.
QW_NUMBER(std::uint32_t, kWaitForAddedDeviceDrivers, 5000)
QW_NUMBER(std::uint32_t, kDoNotWaitForAddedDeviceDrivers, 5001)
// clang-format on
