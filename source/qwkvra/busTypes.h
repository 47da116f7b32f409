#pragma once

/// Values of the bus-type enumeration that storage code compares.

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kBusTypeUnknown, 12588)
QW_NUMBER(std::int32_t, kBusTypePXI, 12583)
QW_NUMBER(std::int32_t, kBusTypePXIExpress, 14706)
QW_NUMBER(std::int32_t, kBusTypeTCPIP, 14828)
QW_NUMBER(std::int32_t, kBusTypeEmbeddedChassis, 16143)
QW_NUMBER(std::int32_t, kBusTypePCI, 12582)
QW_NUMBER(std::int32_t, kBusTypePCIExpress, 13612)
// The other buses on which the operating system finds devices by itself.
QW_NUMBER(std::int32_t, kBusTypeDiscovered12585, 12585)
QW_NUMBER(std::int32_t, kBusTypeDiscovered12587, 12587)
// clang-format on
