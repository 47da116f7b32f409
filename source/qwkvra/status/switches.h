#pragma once

/// Status codes of switch carriers, cards and devices and of trigger-bus cables in storage.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorCableDeviceTaken, -201029, "The device is already joined by another trigger-bus cable.")
QW_STATUS(kErrorCableDeviceUnsupported, -201030, "The device does not support trigger-bus cables.")
QW_STATUS(kErrorSwitchTopologyNotListed, -201356, "The switch card's topology is not one that its class offers.")
QW_STATUS(kErrorSwitchDeviceWithoutCards, -201357, "The switch device has no cards.")
QW_STATUS(kErrorSwitchSimulationDiffers, -201358, "The switch's simulation setting differs from that of the object it belongs to.")
QW_STATUS(kErrorSwitchCardsInSeveralCarriers, -201359, "The cards of one switch device sit in different carriers.")
QW_STATUS(kErrorSwitchSlotOutOfRange, -201360, "The switch card's slot is not a slot of its carrier.")
// Findings of the simulated switch library.
QW_STATUS(kErrorSwitchTopologyDiffersFromDevice, -201362, "A card of the simulated switch has another topology than its switch device.")
QW_STATUS(kErrorSwitchCardNotPlaceable, -201363, "A card of the simulated carrier names a slot that the carrier does not have.")
// clang-format on
