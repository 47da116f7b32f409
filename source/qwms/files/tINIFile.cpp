#include "qwms/files/tINIFile.h"

#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmerc/strings/stringPacks.h"

namespace nQWMS100 {

namespace ini = nQWKVRF100::nQWMARLET_1_0;
using nQWKVRF100::raise;

namespace {

constexpr std::int32_t kNoBadLine = -1;
/// INI library results without a name in its header.
constexpr std::int32_t kIniSplitChunkFailed1 = -5021;
constexpr std::int32_t kIniSplitChunkFailed2 = -5022;
constexpr std::int32_t kIniSplitChunkFailed3 = -5023;
constexpr std::int32_t kIniPathTooLong = -24;

std::string utf8(const tCaseInsensitiveWString& text, tStatus2& status) {
  std::string narrow;
  nQWMERC100::convertWideStringToUTF8(std::u16string_view(text.data(), text.size()), narrow, status);
  return narrow;
}

tCaseInsensitiveWString wide(std::string_view text, tStatus2& status) {
  std::u16string converted;
  nQWMERC100::convertUTF8ToWideString(text, converted, status);
  return tCaseInsensitiveWString(converted);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The in-memory line source: a position in NUL-ended text.
struct tTextReader {
  const char* position;
  std::int32_t line = 0;  ///< the lines passed so far, blank ones included
  bool inLine = false;    ///< a piece of the current line has been handed out
};

}  // namespace

std::string unescapeIniValue(std::string_view value) {
  if (value.find('\\') == std::string_view::npos) return std::string(value);
  std::string result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      result.push_back(value[i]);
      continue;
    }
    if (i + 1 >= value.size()) return std::string(value);
    const char next = value[++i];
    if (next == 't')
      result.push_back('\t');
    else if (next == 'n')
      result.push_back('\n');
    else if (next == '"')
      result.push_back('"');
    else if (next == '\\')
      result.push_back('\\');
    else if (next == 'x' && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 &&
             hexDigit(value[i + 2]) >= 0) {
      result.push_back(static_cast<char>(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2])));
      i += 2;
    } else
      return std::string(value);
  }
  return result;
}

void tINIFile::checkResult(std::int32_t result, tStatus2& status) {
  if (status.isFatal() || result >= 0) return;
  switch (result) {
    case ini::kIniWideText:
      return raise(status, kErrorTextEncodingNotSupported);
    case ini::kIniNoTemporaryName:
    case ini::kIniCannotOpenOutput:
    case -5:
      return raise(status, kErrorIniFileNotWritable);
    case ini::kIniOutOfMemory:
      return raise(status, kErrorOutOfMemory);
    case ini::kIniTargetNotWritable:
    case ini::kIniBadPathOrReplace:
    case kIniPathTooLong:
    case ini::kIniCannotOpenInput:
      return raise(status, kErrorFileOrValueUnavailable);
    case ini::kIniWriteFailed:
      return raise(status, kErrorFileWrittenShort);
    case ini::kIniReadFailed:
      return raise(status, kErrorIniFileReadFailed);
    case kIniSplitChunkFailed1:
    case kIniSplitChunkFailed2:
    case kIniSplitChunkFailed3:
      return raise(status, kErrorNumberInTextUnconvertible);
    default:
      return raise(status, kErrorConfigurationLineMalformed);
  }
}

void tINIFile::_reportBadLine(tStatus2& status) {
  const std::int32_t line = ini::iniFirstBadLine(_handle);
  if (status.isNotFatal() && line != kNoBadLine)
    raise(status, kErrorConfigurationLineMalformed, {{kUsageLineNumber, static_cast<std::uint32_t>(line)}});
}

void tINIFile::loadFile(const std::u16string& path, tStatus2& status) {
  if (status.isFatal()) return;
  ini::iniSetReadOptions(_handle, true, 1);
  const std::string narrow = utf8(tCaseInsensitiveWString(path), status);
  if (status.isFatal()) return;
  checkResult(ini::iniLoadFile(_handle, narrow.c_str()), status);
  _reportBadLine(status);
}

void tINIFile::parseText(const std::string& text, tStatus2& status) {
  if (status.isFatal()) return;
  ini::iniSetReadOptions(_handle, true, 1);
  tTextReader reader{text.c_str()};
  checkResult(ini::iniParseWithReader(_handle, &tINIFile::readLine, &reader), status);
  _reportBadLine(status);
}

void tINIFile::addSection(const tCaseInsensitiveWString& section, tStatus2& status) {
  if (status.isFatal()) return;
  const std::string name = utf8(section, status);
  if (status.isFatal()) return;
  checkResult(ini::iniAddSection(_handle, name.c_str()), status);
}

void tINIFile::setValue(const tCaseInsensitiveWString& section, const tCaseInsensitiveWString& key,
                        const tCaseInsensitiveWString& value, tStatus2& status) {
  if (status.isFatal()) return;
  const std::string s = utf8(section, status), k = utf8(key, status), v = utf8(value, status);
  if (status.isFatal()) return;
  checkResult(ini::iniPutValue(_handle, s.c_str(), k.c_str(), v.c_str(), 0, true), status);
}

void tINIFile::getValue(const tCaseInsensitiveWString& section, const tCaseInsensitiveWString& key,
                        tCaseInsensitiveWString& value, tStatus2& status) {
  value.clear();
  if (status.isFatal()) return;
  const std::string s = utf8(section, status), k = utf8(key, status);
  const char* text = nullptr;
  const std::int32_t result = ini::iniGetRawValue(_handle, s.c_str(), k.c_str(), text);
  checkResult(result, status);
  if (result == 1 && text) value = wide(unescapeIniValue(text), status);
}

void tINIFile::getSectionNames(std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  names.clear();
  const std::int32_t count = ini::iniSectionCount(_handle);
  for (std::int32_t position = 1; position <= count && status.isNotFatal(); ++position) {
    const char* name = nullptr;
    if (ini::iniSectionNameAt(_handle, position, name)) names.push_back(wide(name, status));
  }
}

void tINIFile::getKeyNames(const tCaseInsensitiveWString& section,
                           std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  names.clear();
  const std::string s = utf8(section, status);
  const std::int32_t count = ini::iniKeyCount(_handle, s.c_str());
  for (std::int32_t position = 1; position <= count && status.isNotFatal(); ++position) {
    const char* name = nullptr;
    if (ini::iniKeyNameAt(_handle, s.c_str(), position, name)) names.push_back(wide(name, status));
  }
}

std::uint32_t tINIFile::getKeyLine(const tCaseInsensitiveWString& section, const tCaseInsensitiveWString& key,
                                   tStatus2& status) {
  const std::string s = utf8(section, status), k = utf8(key, status);
  return static_cast<std::uint32_t>(ini::iniKeyLine(_handle, s.c_str(), k.c_str()));
}

std::int32_t tINIFile::readLine(void* context, char* buffer, std::uint32_t capacity, bool& ended,
                                bool& complete, std::int32_t& lineNumber) {
  auto& reader = *static_cast<tTextReader*>(context);
  ended = complete = false;
  // Line feeds at the start of a line are blank lines; after a piece that filled the buffer, the next line
  // feed ends that line instead.
  if (!reader.inLine)
    while (*reader.position == '\n') {
      ++reader.position;
      ++reader.line;
    }
  lineNumber = reader.line;
  if (capacity < 1) return 0;
  std::uint32_t copied = 0;
  while (copied < capacity && *reader.position != '\0' && *reader.position != '\n')
    buffer[copied++] = *reader.position++;
  buffer[copied] = '\0';
  if (copied == capacity && *reader.position != '\0' && *reader.position != '\n') {
    reader.inLine = true;
    return 0;
  }
  if (*reader.position == '\n')
    ++reader.position;
  else if (copied == 0 && !reader.inLine) {
    ended = true;
    return 0;
  }
  reader.inLine = false;
  complete = true;
  lineNumber = ++reader.line;
  return 0;
}

std::int32_t tINIFile::writeLine(void* context, const char* line) {
  auto& text = *static_cast<std::string*>(context);
  text += line;
  text += '\n';
  return 0;
}

}  // namespace nQWMS100
