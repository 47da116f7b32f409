#pragma once

/// The wide-text face of the INI library for the INI file strategy: names and values cross as UTF-8, the
/// library's results become status codes, and INI text can be read from and written to memory. The handle
/// belongs to the caller. Not thread-safe.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/ini/ini.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// A value as written: escapes undone when every backslash in it starts a well-formed escape (\t, \n, \",
/// \\ or \x and two hexadecimal digits); any other value, such as a hand-written path, literally.
std::string unescapeIniValue(std::string_view value);

class tINIFile {
 public:
  explicit tINIFile(nQWKVRF100::nQWMARLET_1_0::tIniHandle* handle) : _handle(handle) {}

  /// -50204 for a file that cannot be opened; -201060 with the line (usage 8) for a malformed line.
  void loadFile(const std::u16string& path, tStatus2& status);
  /// Parses NUL-ended UTF-8 text; reports like loadFile.
  void parseText(const std::string& text, tStatus2& status);
  /// Appends the section, empty; the values set next for its name go into it.
  void addSection(const tCaseInsensitiveWString& section, tStatus2& status);
  /// Stored escaped.
  void setValue(const tCaseInsensitiveWString& section, const tCaseInsensitiveWString& key,
                const tCaseInsensitiveWString& value, tStatus2& status);
  /// The empty value for a key that is not there.
  void getValue(const tCaseInsensitiveWString& section, const tCaseInsensitiveWString& key,
                tCaseInsensitiveWString& value, tStatus2& status);
  void getSectionNames(std::vector<tCaseInsensitiveWString>& names, tStatus2& status);
  void getKeyNames(const tCaseInsensitiveWString& section, std::vector<tCaseInsensitiveWString>& names,
                   tStatus2& status);
  /// 0xFFFFFFFF when the key is not there.
  std::uint32_t getKeyLine(const tCaseInsensitiveWString& section, const tCaseInsensitiveWString& key,
                           tStatus2& status);
  /// The library's result as a status code.
  static void checkResult(std::int32_t result, tStatus2& status);

  /// The line source and sink for text in memory.
  static std::int32_t readLine(void* context, char* buffer, std::uint32_t capacity, bool& ended,
                               bool& complete, std::int32_t& lineNumber);
  static std::int32_t writeLine(void* context, const char* line);

 private:
  void _reportBadLine(tStatus2& status);
  nQWKVRF100::nQWMARLET_1_0::tIniHandle* _handle;
};

}  // namespace nQWMS100
