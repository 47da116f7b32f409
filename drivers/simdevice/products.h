#pragma once

/// The classes of the catalogue's simulated products that the examples and a client make devices of, and
/// the flag that makes a new device simulated. The catalogue (share/qwkvrf/products.json) lists every
/// product with its class.

#include <cstdint>

#include "qwosku/types.h"

namespace nQWSIMDEV100 {

/// Passed as the `simulated` argument of createInstanceOfProduct and createProduct.
inline constexpr std::uint32_t kSimulated = 1;

/// QW PCI-7732, the simulated multifunction device (analog, digital and counter inputs and outputs).
inline constexpr tSSGUID kSimulatedMultifunctionDevice{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
/// QW PCI-7760, a device that shares its timebase with others of its kind in one task.
inline constexpr tSSGUID kSynchronisedDevice{
    0x3F6C2A91, 0x7B4E, 0x5D18, {0xA2, 0xC9, 0x60, 0xE4, 0xB1, 0xD7, 0xF3, 0x05}};
/// QW zMOD-9174, a four-slot modular chassis, and two of its modules: ZM-9263 (four analog outputs) and
/// ZM-9201 (eight analog inputs).
inline constexpr tSSGUID kFourSlotChassis{
    0x4B7A2C90, 0x3E15, 0x5D68, {0x9A, 0x41, 0x0C, 0x6E, 0x2F, 0x8B, 0x17, 0xD3}};
inline constexpr tSSGUID kAnalogOutputModule{
    0xA5E0471C, 0x9B6D, 0x5F23, {0x84, 0xCA, 0xE6, 0x19, 0x3B, 0x7D, 0x0F, 0x28}};
inline constexpr tSSGUID kAnalogInputModule{
    0x6D13B8E7, 0x2C94, 0x5A0F, {0x97, 0xE3, 0x5B, 0x28, 0xD1, 0xF0, 0x4C, 0x6A}};
/// QW PXI-2800 switch carrier, QW PXI-2810 switch card and QW SW-2810 switch.
inline constexpr tSSGUID kSwitchCarrier{
    0x5B3E8C14, 0x72A9, 0x5D06, {0x9F, 0x41, 0xC8, 0x2D, 0x6A, 0x17, 0xE3, 0xB0}};
inline constexpr tSSGUID kSwitchCard{
    0xA6D20F93, 0x3E57, 0x5B8C, {0x8D, 0x14, 0xF0, 0x7B, 0x92, 0x5C, 0x61, 0xE4}};
inline constexpr tSSGUID kSwitchDevice{
    0xE48C71B5, 0x0D26, 0x5A3F, {0xB7, 0xE9, 0x3C, 0x5A, 0x18, 0xF4, 0x02, 0xD7}};

}  // namespace nQWSIMDEV100
