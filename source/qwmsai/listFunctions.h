#pragma once

/// The exported channel-list, name and string functions. Each forwards to the library's own operation;
/// the forms without a separator split at "," and join with ", ". Every function but the two trims does
/// nothing when the status already holds an error, and each reports a failed allocation as -50352.

#include <string>

#include "qwmuck/containerCopy.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMUCK100::tNameList;
using nQWMUCK100::tNameVector;
using nQWMUCK100::tNarrowVector;
using nQWSDX100::tStatus2;

void parseColonSyntaxStringToListW(const tCaseInsensitiveWString& text,
                                   const tCaseInsensitiveWString& separator, tNameList& names,
                                   tStatus2& status);
void parseColonSyntaxStringToListW(const tCaseInsensitiveWString& text, tNameList& names, tStatus2& status);
void parseStringToChannelListW(const tCaseInsensitiveWString& text, tNameList& names, tStatus2& status);
void parseColonSyntaxStringToVectorW(const tCaseInsensitiveWString& text,
                                     const tCaseInsensitiveWString& separator, tNameVector& names,
                                     tStatus2& status);
void parseColonSyntaxStringToVectorW(const tCaseInsensitiveWString& text, tNameVector& names,
                                     tStatus2& status);
void parseStringToChannelVectorW(const tCaseInsensitiveWString& text, tNameVector& names, tStatus2& status);
void combineStringUsingRangeSyntaxW(tCaseInsensitiveWString& text, tStatus2& status);
void combineChannelListUsingRangeSyntaxW(tCaseInsensitiveWString& text, tStatus2& status);

void cpListToStringW(const tNameList& names, tCaseInsensitiveWString& text, tStatus2& status);
void cpVectorToStringWc(const tNameVector& names, tCaseInsensitiveWString& text, tStatus2& status);
void cpStringWcToVector(const tCaseInsensitiveWString& text, tNameVector& names, tStatus2& status);
void cpStringWcToVector(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& separator,
                        tNameVector& names, tStatus2& status);
void cpVectorToStringMb(const tNarrowVector& items, std::string& text, tStatus2& status);
void cpStringMbToVector(const std::string& text, tNarrowVector& items, tStatus2& status);
void filterWhiteSpaceW(tCaseInsensitiveWString& text, tStatus2& status);
void filterWhiteSpacemb(std::string& text, tStatus2& status);
void parseNameToComponentsW(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& device,
                            tCaseInsensitiveWString& remainder, tStatus2& status);

}  // namespace nQWMSAI100
