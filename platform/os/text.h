#pragma once

/// Code pages: narrow text in one of the system's code pages to UTF-16 and back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nOS {

using tCodePage = std::uint16_t;

inline constexpr tCodePage kCodePageActive = 0;  ///< stands for the active code page
inline constexpr tCodePage kCodePageJapanese = 932;
inline constexpr tCodePage kCodePageSimplifiedChinese = 936;
inline constexpr tCodePage kCodePageKorean = 949;
inline constexpr tCodePage kCodePageWestern = 1252;
inline constexpr tCodePage kCodePageUtf8 = 65001;

/// The system's active code page. It is UTF-8, so that paths and names survive a round trip.
inline constexpr tCodePage kActiveCodePage = kCodePageUtf8;

bool isKnownCodePage(tCodePage codePage);

/// Decodes `bytes` in `codePage`; a sequence that is not valid there becomes U+FFFD. Empty for an unknown
/// code page.
std::optional<std::u16string> decode(std::string_view bytes, tCodePage codePage);

/// Encodes `text` in `codePage`; a character that the code page lacks, or a lone surrogate, becomes "?"
/// (U+FFFD in UTF-8). Empty for an unknown code page.
std::optional<std::string> encode(std::u16string_view text, tCodePage codePage);

}  // namespace nOS
