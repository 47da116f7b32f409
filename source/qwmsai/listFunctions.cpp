#include "qwmsai/listFunctions.h"

#include <new>

#include "qwkvra/status/all.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"

namespace nQWMSAI100 {
namespace {

using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kJoinSeparator;

/// Runs `operation` unless the status holds an error; a failed allocation becomes -50352.
template <class Operation>
void guarded(tStatus2& status, Operation&& operation) {
  if (status.isFatal()) return;
  try {
    operation();
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace

void parseColonSyntaxStringToListW(const tCaseInsensitiveWString& text,
                                   const tCaseInsensitiveWString& separator, tNameList& names,
                                   tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::parseColonSyntaxStringToListW(text, separator, names, status); });
}

void parseColonSyntaxStringToListW(const tCaseInsensitiveWString& text, tNameList& names, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::parseColonSyntaxStringToListW(text, names, status); });
}

void parseStringToChannelListW(const tCaseInsensitiveWString& text, tNameList& names, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::parseStringToChannelListW(text, names, status); });
}

void parseColonSyntaxStringToVectorW(const tCaseInsensitiveWString& text,
                                     const tCaseInsensitiveWString& separator, tNameVector& names,
                                     tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::parseColonSyntaxStringToVectorW(text, separator, names, status); });
}

void parseColonSyntaxStringToVectorW(const tCaseInsensitiveWString& text, tNameVector& names,
                                     tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::parseColonSyntaxStringToVectorW(text, names, status); });
}

void parseStringToChannelVectorW(const tCaseInsensitiveWString& text, tNameVector& names, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::parseStringToChannelVectorW(text, names, status); });
}

void combineStringUsingRangeSyntaxW(tCaseInsensitiveWString& text, tStatus2& status) {
  guarded(status, [&] {
    try {
      nQWMUCK100::combineStringUsingRangeSyntaxW(text, status);
    } catch (const std::bad_alloc&) {
      text.clear();  // a failed compression leaves the text empty
      throw;
    }
  });
}

void combineChannelListUsingRangeSyntaxW(tCaseInsensitiveWString& text, tStatus2& status) {
  combineStringUsingRangeSyntaxW(text, status);
}

void cpListToStringW(const tNameList& names, tCaseInsensitiveWString& text, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::cpListToStringW(names, text, status); });
}

void cpVectorToStringWc(const tNameVector& names, tCaseInsensitiveWString& text, tStatus2& status) {
  guarded(status, [&] {
    nQWMUCK100::cpVectorToStringWc(names, tCaseInsensitiveWString(kJoinSeparator), text, status);
  });
}

void cpStringWcToVector(const tCaseInsensitiveWString& text, tNameVector& names, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::cpStringWcToVector(text, names, status); });
}

void cpStringWcToVector(const tCaseInsensitiveWString& text, const tCaseInsensitiveWString& separator,
                        tNameVector& names, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::cpStringWcToVector(text, separator, names, status); });
}

void cpVectorToStringMb(const tNarrowVector& items, std::string& text, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::cpVectorToStringMb(items, text, status); });
}

void cpStringMbToVector(const std::string& text, tNarrowVector& items, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::cpStringMbToVector(text, items, status); });
}

// Trimming runs whatever the status holds: callers clean up names on their error paths too.
void filterWhiteSpaceW(tCaseInsensitiveWString& text, tStatus2& status) {
  tStatus2 trimming;
  guarded(trimming, [&] { nQWMUCK100::filterWhiteSpaceW(text, trimming); });
  nQWKVRF100::merge(status, trimming);
}

void filterWhiteSpacemb(std::string& text, tStatus2& status) {
  tStatus2 trimming;
  guarded(trimming, [&] { nQWMUCK100::filterWhiteSpacemb(text, trimming); });
  nQWKVRF100::merge(status, trimming);
}

void parseNameToComponentsW(const tCaseInsensitiveWString& name, tCaseInsensitiveWString& device,
                            tCaseInsensitiveWString& remainder, tStatus2& status) {
  guarded(status, [&] { nQWMUCK100::parseNameToComponentsW(name, device, remainder, status); });
}

}  // namespace nQWMSAI100
