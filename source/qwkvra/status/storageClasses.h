#pragma once

/// Status codes of the storage classes: class capabilities, product look-ups, creation and naming of
/// stored hardware, and the session token managers.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorTokenUnknown, -50020, "The token does not name an object of this kind.")
QW_STATUS(kErrorAccessoryWithoutAssociations, -200197, "What was asked for is not offered: the device, its class or its driver lacks the attribute, or the accessory class lists no objects that it goes with.")
QW_STATUS(kErrorProductTypeAmbiguous, -201046, "Several products have this product type and the connector lists none of them.")
QW_STATUS(kErrorPXIPositionInvalid, -201151, "A PXI chassis or slot number must be 1 or more.")
QW_STATUS(kErrorClassNotInstalledOnHost, -201474, "The class is not installed on the host whose configuration store was asked.")
QW_STATUS(kErrorNoMatchingAssociation, -223832, "The class lists no object of the kind that the capability needs.")
QW_STATUS(kErrorClassOfWrongKind, -224507, "The class is not of the kind that this question is about.")
QW_STATUS(kErrorSeveralClassesMatch, -224508, "Several classes answer to the number where one was expected.")
// clang-format on
