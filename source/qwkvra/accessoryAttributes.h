#pragma once

/// Attribute IDs of stored accessories, TEDS interfaces and physical channels, and of the class
/// capabilities that they are checked against.

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(tAttributeID, kAttrAccessoryCJCSetting, 9541)
QW_NUMBER(tAttributeID, kAttrAccessoryGainSettings, 9542)
QW_NUMBER(tAttributeID, kAttrTEDSInterfaceProductType, 9545)
QW_NUMBER(tAttributeID, kAttrTEDSInterfaceProductNumber, 9546)
QW_NUMBER(tAttributeID, kAttrTEDSInterfaceConnector, 9557)
QW_NUMBER(tAttributeID, kAttrTedsBitstream, 8671)
/// The address of a signal-conditioning chassis on its communicating device, which TEDS interfaces share.
// Class capabilities.
QW_NUMBER(tAttributeID, kAttrTracksAccessoryPresence, 12147)
// clang-format on
