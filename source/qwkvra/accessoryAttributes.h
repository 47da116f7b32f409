#pragma once

/// Attribute IDs of stored accessories, TEDS interfaces and physical channels, and of the class
/// capabilities that they are checked against.

#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/rows.h"

// clang-format off
// Class capabilities.
QW_NUMBER(tAttributeID, kAttrTracksAccessoryPresence, 12147)
// clang-format on
