#pragma once

/// The bus types whose devices carry bus resources of their own; the storage class readers and the
/// device clients decide with it.

#include <cstdint>

#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"

namespace nQWDCL100 {

constexpr bool isSelectedBusType(std::int32_t busType) {
  switch (busType) {
    case kBusTypePCI:
    case kBusTypePXI:
    case kBusTypeDiscovered12585:
    case kBusTypeNetworkSide:
    case kBusTypeDiscovered12587:
    case kBusTypePCIExpress:
    case kBusTypeModularChassis:
    case kBusTypePXIExpress:
    case kBusTypeSwitch:
    case kBusTypeConnectorModule:
    case kBusTypeEmbeddedChassis:
    case kBusTypeDistributed:
      return true;
    default:
      return false;
  }
}

}  // namespace nQWDCL100
