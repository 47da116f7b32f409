#pragma once

/// Attribute IDs of stored accessories, TEDS interfaces and physical channels, and of the class
/// capabilities that they are checked against.

#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(tAttributeID, kAttrTedsBitstream, 8671)
/// The address of a signal-conditioning chassis on its communicating device, which TEDS interfaces share.
// Class capabilities.
QW_NUMBER(tAttributeID, kAttrTracksAccessoryPresence, 12147)
// clang-format on
