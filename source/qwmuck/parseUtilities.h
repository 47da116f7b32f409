#pragma once

/// Channel lists for the rest of the library: expansion into a list or a vector of names, compression
/// back into range syntax, and the split of a name into device and remainder. Every operation does
/// nothing when the status already holds an error; on failure the caller's container is left as it was.

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMUCK100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tNameList = std::list<tCaseInsensitiveWString>;
using tNameVector = std::vector<tCaseInsensitiveWString>;

/// Expands `text`, items separated by `separator` (matched as a whole), into `names`.
void parseColonSyntaxStringToListW(const tCaseInsensitiveWString& text,
                                   const tCaseInsensitiveWString& separator, tNameList& names,
                                   tStatus2& status);
/// The same with the separator ",".
void parseColonSyntaxStringToListW(const tCaseInsensitiveWString& text, tNameList& names, tStatus2& status);
void parseStringToChannelListW(const tCaseInsensitiveWString& text, tNameList& names, tStatus2& status);
void parseColonSyntaxStringToVectorW(const tCaseInsensitiveWString& text,
                                     const tCaseInsensitiveWString& separator, tNameVector& names,
                                     tStatus2& status);
void parseColonSyntaxStringToVectorW(const tCaseInsensitiveWString& text, tNameVector& names,
                                     tStatus2& status);
void parseStringToChannelVectorW(const tCaseInsensitiveWString& text, tNameVector& names, tStatus2& status);

/// Rewrites a channel list with runs of consecutive numbered names as ranges: "ai0, ai1, ai2, x" becomes
/// "ai0:2, x". A text that does not expand comes back empty, with the error.
void combineStringUsingRangeSyntaxW(tCaseInsensitiveWString& text, tStatus2& status);

/// Splits `name` at its first '/' (after a leading one) into device and remainder; without a further '/'
/// the device is empty. An empty name changes nothing.
void parseNameToComponentsW(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& device,
                            tCaseInsensitiveWString& remainder, tStatus2& status);

/// The number rule of range bounds, from `position` to the end of `text`.
bool parseTrailingNumber(std::u16string_view text, std::size_t position, std::uint32_t& value,
                         std::uint32_t& width);
/// Appends `value` in decimal, zero-filled to `width`.
void formatZeroPadded(std::uint32_t value, std::uint32_t width, std::u16string& text);

}  // namespace nQWMUCK100
