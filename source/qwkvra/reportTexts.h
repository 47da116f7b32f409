#pragma once

/// The numbers of the string packs that word a report: the string tables, the auxiliary terms of the
/// report layout, and the language codes that name a pack by interface flavour and language.

#include <cstdint>

#include "qwkvra/reportTerms.h"

inline namespace nQWKVRA100 {

using tStringTableID = std::int32_t;
/// Bits 8 to 11 the interface flavour, the low byte the language.
using tLanguageCode = std::uint32_t;

// clang-format off
inline constexpr tStringTableID kTableMessages = 0;        ///< by status code
inline constexpr tStringTableID kTableSecondaryTexts = 1;  ///< by status code
inline constexpr tStringTableID kTableAttributeNames = 2;  ///< by attribute ID
inline constexpr tStringTableID kTableValueNames = 3;      ///< by attribute ID and value
inline constexpr tStringTableID kTableUsageLabels = 4;     ///< by usage
inline constexpr tStringTableID kTableTerms = 5;           ///< by term

/// The sub-index of a look-up that has none.
inline constexpr std::int32_t kNoSubIndex = -1;

inline constexpr tLanguageCode kFlavourMask = 0x0F00;
inline constexpr tLanguageCode kFlavourGraphical = 0x0100;
inline constexpr tLanguageCode kFlavourC = 0x0200;
inline constexpr tLanguageCode kFlavourNET = 0x0300;
inline constexpr tLanguageCode kLanguageMask = 0x00FF;
inline constexpr tLanguageCode kLanguageCodeEnglish = 0;
inline constexpr tLanguageCode kLanguageCodeFrench = 1;
inline constexpr tLanguageCode kLanguageCodeGerman = 2;
inline constexpr tLanguageCode kLanguageCodeJapanese = 3;
inline constexpr tLanguageCode kLanguageCodeKorean = 4;
inline constexpr tLanguageCode kLanguageCodeSimplifiedChinese = 5;
/// What a class name that is no string pack's maps to.
inline constexpr tLanguageCode kLanguageCodeUnknown = 6;
// clang-format on

}  // namespace nQWKVRA100
