#pragma once

/// The attributes and class capabilities of switch carriers, switch cards and switch devices, and of
/// trigger-bus cables.

#include "qwkvra/attributes/storedFiles.h"  // the names of cables and switches
#include "qwkvra/classReaderNumbers.h"      // the carrier and device names of a card
#include "qwkvra/rows.h"
#include "qwkvra/storageAttributes.h"  // slots and flags of switches

// clang-format off
// Stored attributes.
QW_NUMBER(tAttributeID, kAttrQLNKCableDevices, 9543)
QW_NUMBER(tAttributeID, kAttrQLNKCableReservation, 9544)
QW_NUMBER(tAttributeID, kAttrSwitchTopology, 6461)
QW_NUMBER(tAttributeID, kAttrTrellixCarrierCards, 12119)
// Class capabilities.
QW_NUMBER(tAttributeID, kAttrTrellixSlotCount, 12112)
QW_NUMBER(tAttributeID, kAttrTrellixTopologies, 12113)
QW_NUMBER(tAttributeID, kAttrTrellixStateCheckClass, 12186)
// clang-format on
