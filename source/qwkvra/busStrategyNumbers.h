#pragma once

/// Values that the bus strategies of the configuration store write for networked objects.

#include "qwkvra/rows.h"

// clang-format off
QW_NUMBER(std::int32_t, kAddressMode15955, 15955)
QW_NUMBER(std::int32_t, kAddressMode15956, 15956)
QW_NUMBER(std::int32_t, kNetworkPreferenceUnset, 15958)
// clang-format on
