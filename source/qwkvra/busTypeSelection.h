#pragma once

/// The bus types whose devices carry bus resources of their own; the storage class readers and the
/// device clients decide with it.

#include <cstdint>

#include "qwkvra/busTypes.h"
#include "qwkvra/deviceAttributes.h"

namespace nQWDCL100 {

constexpr bool isSelectedBusType(std::int32_t busType) {
  switch (busType) {
    case kBusType12582:
    case kBusTypePXI:
    case kBusType12585:
    case kBusType12586:
    case kBusType12587:
    case kBusType13612:
    case kBusType14637:
    case kBusTypePXIExpress:
    case kBusType15870:
    case kBusType15874:
    case kBusTypeEmbeddedChassis:
    case kBusType16148:
      return true;
    default:
      return false;
  }
}

}  // namespace nQWDCL100
