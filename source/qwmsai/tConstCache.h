#pragma once

/// The measurement API's constant strings. Built once when the library is loaded and only read after
/// that, so any thread may read them. A member that could not be built stays empty;
/// verifyCacheCreation reports the first such member.

#include <list>
#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;

class tConstCache {
 public:
  static std::string& emptyStrMB;
  static tCaseInsensitiveWString& emptyStrW;
  static tCaseInsensitiveWString& fwdSlashW;
  static std::string& fwdSlashMB;
  static tCaseInsensitiveWString& numericsW;
  static std::string& numericsMB;
  static tCaseInsensitiveWString& underScoreW;
  static tCaseInsensitiveWString& whiteSpaceW;  ///< space, tab, line feed
  static std::string& whiteSpaceMB;             ///< space, tab, line feed
  static tCaseInsensitiveWString& commaW;
  static std::string& commaMB;
  static tCaseInsensitiveWString& commaSpaceW;
  static std::string& commaSpaceMB;
  static tCaseInsensitiveWString& colonW;
  static tCaseInsensitiveWString& portW;
  static tCaseInsensitiveWString& lineW;
  static tCaseInsensitiveWString& unnamedTaskW;
  static tCaseInsensitiveWString& greaterThanW;
  /// Lives from the start-up list's step to its undoing, like every member.
  static std::list<tCaseInsensitiveWString>& emptyListW;
  /// The all-zero GUID; fixed data, so it needs no building.
  static constexpr tSSGUID emptyGUID{};

  /// Raises -50352 for the first member that could not be built, unless the status holds an error.
  static void verifyCacheCreation(nQWSDX100::tStatus2& status);
};

/// Builds the constant strings; the start-up list runs it at load, shutDown empties them again.
void startUp();
void shutDown();

}  // namespace nQWMSAI100
