#pragma once

/// The result words of the component-object interfaces that the portable configuration offers to and
/// calls on a configuration explorer, and the identifiers of those interfaces.

#include <cstdint>

#include "qwosku/types.h"

inline namespace nQWKVRA100 {

using tInterfaceResult = std::int32_t;

// clang-format off
inline constexpr tInterfaceResult kResultOK = 0;
inline constexpr tInterfaceResult kResultFalse = 1;
inline constexpr tInterfaceResult kResultNoInterface = static_cast<tInterfaceResult>(0x80004002);
inline constexpr tInterfaceResult kResultNullPointer = static_cast<tInterfaceResult>(0x80004003);
inline constexpr tInterfaceResult kResultInvalidArgument = static_cast<tInterfaceResult>(0x80070057);
inline constexpr tInterfaceResult kResultOutOfMemory = static_cast<tInterfaceResult>(0x8007000E);
/// The configuration store's answer for an object that it does not hold.
inline constexpr tInterfaceResult kResultStoreObjectNotFound = static_cast<tInterfaceResult>(0x80040309);

inline constexpr tSSGUID kIIDUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr tSSGUID kIIDEnumQWIM{0x827D9992, 0x2923, 0x4779, {0x8F, 0x59, 0x42, 0x82, 0xFE, 0x78, 0xD4, 0xF5}};
inline constexpr tSSGUID kIIDConflict{0x692E2665, 0x28E0, 0x4928, {0x93, 0xCF, 0x77, 0x67, 0x4C, 0x14, 0xCA, 0x70}};
inline constexpr tSSGUID kIIDConflictChoice{0x2C8EC7F6, 0x65D0, 0x4376, {0xA3, 0xDF, 0x18, 0x4D, 0x91, 0x6B, 0x7D, 0xA9}};
inline constexpr tSSGUID kIIDMovraConflict{0x92AFEFFC, 0x5A01, 0x4907, {0x93, 0x7B, 0xD0, 0xA8, 0xF7, 0xE7, 0xC3, 0x38}};
inline constexpr tSSGUID kIIDMovraConflictChoice{0x58CB6397, 0xEDDD, 0x4D0C, {0x88, 0x0F, 0x5D, 0x90, 0xCD, 0x1E, 0xAF, 0x3E}};
inline constexpr tSSGUID kIIDMovraConflictMissingDependency{0xA202B0FC, 0x5D09, 0x4DB7, {0x89, 0x2E, 0xA0, 0x55, 0xAF, 0xFB, 0xA6, 0xC8}};
// clang-format on

}  // namespace nQWKVRA100
