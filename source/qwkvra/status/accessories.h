#pragma once

/// Status codes of TEDS bit-streams and virtual TEDS files, and the findings about stored accessories, TEDS
/// interfaces, physical channels and boot loaders.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorTedsMalformed, -200753, "The TEDS data is malformed or ends before one of its fields.")
QW_STATUS(kErrorVirtualTedsFileUnreadable, -200784, "The virtual TEDS file cannot be opened.")
QW_STATUS(kErrorVirtualTedsTemplatesInvalid, -200826, "The TEDS data is not valid: its templates cannot be read.")
QW_STATUS(kErrorVirtualTedsPathEmpty, -200827, "The virtual TEDS file gives no TEDS data: none was named, or its templates cannot be read.")
QW_STATUS(kErrorVirtualTedsNotSupported, -200791, "The device does not support virtual TEDS on its channels.")
QW_STATUS(kErrorConnectorOutOfRange, -201045, "The device has no accessory connector of that number.")
QW_STATUS(kErrorAccessoryConnectorTaken, -201047, "Another accessory is plugged into the same connector of the device.")
QW_STATUS(kErrorAccessorySettingUnsupported, -201048, "The accessory's class does not support one of its settings.")
QW_STATUS(kErrorTEDSCommunicationUnsupported, -201051, "The device cannot read TEDS through that connector.")
QW_STATUS(kErrorTEDSInterfaceTooManyChannels, -201052, "The TEDS interface lists more channels than its class serves.")
QW_STATUS(kErrorTEDSChannelServedTwice, -201053, "Another TEDS interface already serves the channel.")
QW_STATUS(kErrorTEDSInterfaceAddressOutOfRange, -201243, "The address of the TEDS interface lies outside 0 to 23.")
QW_STATUS(kErrorBootLoaderNumberInUse, -229791, "Another boot loader of the destination has this identification number.")
// clang-format on
