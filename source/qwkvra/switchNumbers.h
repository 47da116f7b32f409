#pragma once

/// The attributes and class capabilities of switch carriers, switch cards and switch devices, and of
/// trigger-bus cables.

#include "qwkvra/attributes/hardwareObjects.h"
#include "qwkvra/attributes/storedFiles.h"  // the names of cables and switches
#include "qwkvra/classReaderNumbers.h"      // the carrier and device names of a card
#include "qwkvra/rows.h"
#include "qwkvra/storageAttributes.h"  // slots and flags of switches

// clang-format off
// Stored attributes.
// Class capabilities.
QW_NUMBER(tAttributeID, kAttrTrellixSlotCount, 12112)
QW_NUMBER(tAttributeID, kAttrTrellixTopologies, 12113)
QW_NUMBER(tAttributeID, kAttrTrellixStateCheckClass, 12186)
// clang-format on
