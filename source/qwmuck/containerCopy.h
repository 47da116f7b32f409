#pragma once

/// Joining, splitting and trimming strings. The joins put ", " (or a given separator) between the items as
/// they are; the wide split trims and drops empty items, the narrow split appends and keeps them. Every
/// operation does nothing when the status already holds an error.

#include <string>
#include <vector>

#include "qwmuck/parseUtilities.h"

namespace nQWMUCK100 {

using tNarrowVector = std::vector<std::string>;

void cpListToStringW(const tNameList& names, tCaseInsensitiveWString& text, tStatus2& status);
void cpVectorToStringWc(const tNameVector& names, const tCaseInsensitiveWString& separator,
                        tCaseInsensitiveWString& text, tStatus2& status);
void cpVectorToStringMb(const tNarrowVector& items, std::string& text, tStatus2& status);

/// Empties `names`, then adds the items between separators (matched as a whole), trimmed of space, tab
/// and line feed; empty items are dropped.
void cpStringWcToVector(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& separator,
                        tNameVector& names, tStatus2& status);
void cpStringWcToVector(const tCaseInsensitiveWString& text, tNameVector& names, tStatus2& status);
/// Appends every item between commas, trimmed of space, tab and line feed, empty ones included.
void cpStringMbToVector(const std::string& text, tNarrowVector& items, tStatus2& status);

/// Trims space, tab, carriage return, line feed, form feed and vertical tab from both ends.
void filterWhiteSpaceW(tCaseInsensitiveWString& text, tStatus2& status);
/// Trims space, tab and line feed from both ends.
void filterWhiteSpacemb(std::string& text, tStatus2& status);

}  // namespace nQWMUCK100
