#pragma once

/// Attributes of devices and device classes that the device clients answer or read, and the bus types
/// that decide which of them a device has.

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/rows.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/storageClasses.h"

// clang-format off
// Driver failures after which a quick reset or self test is tried once more.
QW_NUMBER(tStatusCode, kDriverStatusRetried88900, -88900)
QW_NUMBER(tStatusCode, kDriverStatusRetried88905, -88905)
QW_NUMBER(tAttributeID, kAttrDeviceBusNumber, 9504)
QW_NUMBER(tAttributeID, kAttrDeviceBusEntry9505, 9505)
QW_NUMBER(tAttributeID, kAttrDeviceResource12116, 12116)
QW_NUMBER(tAttributeID, kAttrDeviceResource12117, 12117)
QW_NUMBER(tAttributeID, kAttrFirmwareVersionText, 12224)
QW_NUMBER(tAttributeID, kAttrFirmwareState12225, 12225)
QW_NUMBER(tAttributeID, kAttrFirmwareVersionList, 12427)
QW_NUMBER(tAttributeID, kAttrClassDeviceClientFactoryName, 12198)
QW_NUMBER(tAttributeID, kAttrClassDriverName10819, 10819)
QW_NUMBER(tAttributeID, kAttrClassHasDriverClient10821, kAttrCapability10821)
QW_NUMBER(tAttributeID, kAttrClassRoutesTerminals, 12397)
QW_NUMBER(tAttributeID, kAttrClassRouteLibraryTerminals, 12398)
QW_NUMBER(tAttributeID, kAttrClassAPIInformationName, 12299)
QW_NUMBER(tAttributeID, kAttrDeviceKindText, 12231)

// How a network device is asked for: by the address given, or by its service instance name.
QW_NUMBER(std::uint32_t, kConnectionByAddress, 702)
QW_NUMBER(std::uint32_t, kConnectionByServiceInstance, 703)

// Whether a network device is reserved, and by whom; the second also when the state cannot be read.
QW_NUMBER(std::int32_t, kReservationByThisHost, 7000)
QW_NUMBER(std::int32_t, kReservationNone, 7001)
QW_NUMBER(std::int32_t, kReservationByAnotherHost, 7002)

// Codes whose rows lie with the storage classes, under the names that the device clients give them: the
// device, its class or its driver has no such attribute; the device's class is not installed on the
// remote host of its store.
QW_NUMBER(tStatusCode, kErrorAttributeNotForDevice, kErrorAccessoryWithoutAssociations)
QW_NUMBER(tStatusCode, kErrorRemoteDriverIncompatible, kErrorClassNotInstalledOnHost)
// The device is no network device: it offers no network controller, or has no service instance name.
QW_NUMBER(tStatusCode, kErrorNotANetworkDevice, kErrorBothSimulations)
// clang-format on
