#pragma once

/// The attributes, class capabilities and values that the class readers and writers of stored objects
/// compare. Attributes that the string table lists are in qwkvra/attributes.

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/conditioning.h"
#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/attributes/kdm.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/capabilityAttributes.h"  // the capabilities that the capability queries also use
#include "qwkvra/rows.h"
#include "qwkvra/specificationTypes.h"  // the scale types

// clang-format off
// Channel types and the values of their settings.
// Timing of tasks.
QW_NUMBER(tAttributeID, kAttrScaleForbidden6390, 6390)

// Attributes of stored hardware objects.
QW_NUMBER(tAttributeID, kAttrDeviceDependencies, 10744)
QW_NUMBER(tAttributeID, kAttrNetworkName10891, kAttrNetworkName)
QW_NUMBER(tAttributeID, kAttrNetworkAddress10892, kAttrNetworkAddress)
QW_NUMBER(tAttributeID, kAttrNetworkAddress10893, kAttrSecondNetworkAddress)
QW_NUMBER(tAttributeID, kAttrDeviceAttribute11983, 11983)

// Class capabilities of the product catalogue.
QW_NUMBER(tAttributeID, kCapSupportedOnPlatform0, 10791)
QW_NUMBER(tAttributeID, kCapSupportedOnPlatform1, 10794)
QW_NUMBER(tAttributeID, kCapSupportedOnPlatform2, 10797)
QW_NUMBER(tAttributeID, kCapSupportedOnPlatform3, 10800)
QW_NUMBER(tAttributeID, kCapSupportedOnPlatform4, 10803)
QW_NUMBER(tAttributeID, kCapSupportedOnPlatform5, 10806)
QW_NUMBER(tAttributeID, kCapSupportedOnPlatform6, 12392)
QW_NUMBER(tAttributeID, kCapSupportedOnPlatform7, 12395)
QW_NUMBER(tAttributeID, kCapPostSaveDriver, 10817)
QW_NUMBER(tAttributeID, kCapLMBRDigitization, 10850)
QW_NUMBER(tAttributeID, kCapInvalidCode, 12306)
QW_NUMBER(tAttributeID, kCapReportedInvalid, 12307)
QW_NUMBER(tAttributeID, kCapInvalidText, 12663)
// Values of those capabilities.
QW_NUMBER(std::int32_t, kDependencySchemeDependentDevices, 15982)
QW_NUMBER(std::int32_t, kIdentifierSchemeNone, 16039)
QW_NUMBER(std::int32_t, kIdentifierSchemeUnique16041, 16041)
// The host platforms from which on no capability attribute exists.
QW_NUMBER(std::uint32_t, kFirstPlatformWithoutCapabilities, 9)
// clang-format on
