#pragma once

/// Attribute IDs and values of modular chassis, their modules and distributed acquisition devices with
/// their banks.

#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/rows.h"

// clang-format off
/// The module family that a chassis class takes (string).
QW_NUMBER(tAttributeID, kAttrChassisModuleFamily, 12203)
/// The module families that a module class belongs to (strings); an empty entry belongs to every family.
QW_NUMBER(tAttributeID, kAttrModuleFamilies, 12204)
/// The number of synchronisation ports of a module class.
QW_NUMBER(tAttributeID, kAttrModulePortCount, 12295)
/// The class names of the objects that detect the cabling of a module class's synchronisation ports
/// (strings); the first is used.
QW_NUMBER(tAttributeID, kAttrSyncDetectionClassNames, 12315)
// A module's port links are stored attributes, in qwkvra/attributes/hardwareObjects.h.
/// The bank classes of a distributed acquisition device class, in bank order (GUIDs).
QW_NUMBER(tAttributeID, kAttrTerravoxBankClasses, 12655)
/// The number of banks of a distributed acquisition device class.
QW_NUMBER(tAttributeID, kAttrTerravoxBankCount, 12658)
QW_NUMBER(std::uint32_t, kFirstModuleSlot, 1)
// clang-format on
