#pragma once

/// The numbers of the string packs that word a report: the string tables, the auxiliary terms of the
/// report layout, and the language codes that name a pack by interface flavour and language.

#include <cstdint>

inline namespace nQWKVRA100 {

using tStringTableID = std::int32_t;
using tAuxiliaryTerm = std::int32_t;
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

inline constexpr tAuxiliaryTerm kTermListSeparator = 0;
inline constexpr tAuxiliaryTerm kTermMessageHeader = 3;
inline constexpr tAuxiliaryTerm kTermSecondaryTextHeader = 4;
inline constexpr tAuxiliaryTerm kTermFileHeader = 5;
inline constexpr tAuxiliaryTerm kTermLineHeader = 6;
inline constexpr tAuxiliaryTerm kTermStatusCodeHeader = 7;
inline constexpr tAuxiliaryTerm kTermExtraTextHeader = 8;
inline constexpr tAuxiliaryTerm kTermUnknownDevice = 9;
inline constexpr tAuxiliaryTerm kTermAllowedValuesHeader = 12;
inline constexpr tAuxiliaryTerm kTermRangeSeparator = 14;
inline constexpr tAuxiliaryTerm kTermIntervalHeader = 15;
inline constexpr tAuxiliaryTerm kTermNoValueAllowed = 17;
inline constexpr tAuxiliaryTerm kTermCallStackHeader = 18;
inline constexpr tAuxiliaryTerm kTermConflictingAttributesHeader = 19;
inline constexpr tAuxiliaryTerm kTermLabelSuffix = 20;
inline constexpr tAuxiliaryTerm kTermMinimumHeader = 21;
inline constexpr tAuxiliaryTerm kTermMaximumHeader = 22;
inline constexpr tAuxiliaryTerm kTermComponentHeader = 23;
inline constexpr tAuxiliaryTerm kTermEmptyText = 24;
inline constexpr tAuxiliaryTerm kTermEmptyList = 26;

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
