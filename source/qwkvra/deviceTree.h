#pragma once

/// Numbers of the platform's device tree: the kinds of device, the selectors of device attributes and the
/// kinds of device list.

#include "qwkvra/rows.h"

inline namespace nQWKVRA100 {
/// Four characters, the first in the most significant byte.
using tDeviceKind = std::uint32_t;
/// Names one attribute block of a device.
using tDeviceAttributeSelector = std::uint32_t;
using tDeviceListKind = std::uint32_t;
}  // namespace nQWKVRA100

// clang-format off
QW_NUMBER(tDeviceKind, kDeviceKindSpaceOlv, 0x206F6C76)  // " olv"
QW_NUMBER(tDeviceKind, kDeviceKindMovx, 0x6D6F7678)      // "movx"
QW_NUMBER(tDeviceKind, kDeviceKindUser, 0x75736572)      // "user"
QW_NUMBER(tDeviceKind, kDeviceKindZMOD, 0x7A6D6F64)      // "zmod"

QW_NUMBER(tDeviceAttributeSelector, kDeviceAttributeProductNumber, 2)
QW_NUMBER(tDeviceAttributeSelector, kDeviceAttributeFirstSerial, 3)
QW_NUMBER(tDeviceAttributeSelector, kDeviceAttributeVendorNumber, 19)
QW_NUMBER(tDeviceAttributeSelector, kDeviceAttributeSecondSerial, 12)
QW_NUMBER(tDeviceAttributeSelector, kDeviceAttributeGUID, 0x4944)  // "ID"

QW_NUMBER(tDeviceListKind, kDeviceListAll, 4)
