#pragma once

/// Status codes of channel lists, range syntax, name rules and physical-channel names.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorPhysicalChannelsOnSeveralDevices, -200086, "The physical channels lie on more than one device; they must all lie on the same device.")
QW_STATUS(kErrorPhysicalChannelNotOnDevice, -200170, "The physical channel does not exist on its device, or its name does not begin with the device name and a slash.")
QW_STATUS(kErrorNameEmpty, -200467, "The name is empty.")
QW_STATUS(kErrorRangeSyntax, -200498, "A range is not a prefix with a first number, a colon and a last number.")
QW_STATUS(kErrorNameInvalidCharacter, -200552, "The name holds a character that names of this kind may not hold.")
QW_STATUS(kErrorNameStartsWithSpace, -200553, "The name begins with a space.")
QW_STATUS(kErrorNameEndsWithSpace, -200554, "The name ends with a space.")
QW_STATUS(kErrorNameStartsWithUnderscore, -200555, "The name begins with an underscore.")
QW_STATUS(kErrorRangeTooLarge, -200592, "A range names too many items: its bounds lie too far apart.")
QW_STATUS(kErrorRangeBoundTooLarge, -200605, "A bound of a range is a number larger than a range may hold.")
QW_STATUS(kErrorNameTooLong, -201337, "The name is too long for a name of this kind.")
QW_STATUS(kErrorPortNameInvalid, -201449, "The name is not a device, a slash, the word port and a port number.")
