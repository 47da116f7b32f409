#pragma once

/// The tag format of error-text and explanation files, read line by line: a declaration and a document
/// tag on the first two lines, then definitions "<qwerror code="N">" whose following lines, up to a line
/// that starts with "</qwerror>", are the text of code N. Tags are recognised at the start of a line,
/// ignoring case. The readers of the format differ only in the rules below.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nQWKVRF100::nQWMARLET_1_0::nWZError {

/// One language of the text files: its folder under the error folder and the language whose code page
/// decodes them (nString::tLanguage).
struct tLanguageRow {
  std::u16string_view folder;
  std::string_view narrowFolder;
  std::uint32_t textLanguage;
};

/// English, French, German, Japanese, Korean and simplified Chinese, by language index.
std::span<const tLanguageRow> languageRows();

/// Where the lines of a file come from: each with its line feed when it has one.
class iLineSource {
 public:
  virtual ~iLineSource() = default;
  virtual std::optional<std::string_view> nextLine() = 0;
};

/// The lines of a text held in memory, whole.
class tTextLines final : public iLineSource {
 public:
  explicit tTextLines(std::string_view text) : _rest(text) {}
  std::optional<std::string_view> nextLine() override;

 private:
  std::string_view _rest;
};

/// The lines of an open file in chunks of at most 1023 bytes, a longer line giving several; a carriage
/// return before the line feed is dropped. A line that starts with a NUL byte is that byte alone.
class tFileLines final : public iLineSource {
 public:
  explicit tFileLines(std::FILE* file) : _file(file) {}
  std::optional<std::string_view> nextLine() override;

 private:
  std::FILE* _file;
  char _line[1024];
};

enum class tCodeSyntax {
  decimal,   ///< an optional sign and decimal digits
  prefixed,  ///< like "%i": octal after a 0, hexadecimal after 0x
};

struct tScanRules {
  tCodeSyntax codeSyntax = tCodeSyntax::decimal;
  /// Whether "<qwcomment>" and "</qwcomment>" on one line make a comment of that line alone; otherwise a
  /// comment always reaches a later line that starts with the end tag.
  bool commentMayEndOnItsLine = true;
};

/// What the scan met, through the reader's own handling.
class iEntryVisitor {
 public:
  virtual ~iEntryVisitor() = default;
  /// A definition starts; true when its lines are wanted.
  virtual bool beginEntry(std::int32_t code) = 0;
  /// One line of a wanted definition; false stops the scan.
  virtual bool addLine(std::string_view line) = 0;
  /// The end tag of a wanted definition; false stops the scan.
  virtual bool endEntry(std::int32_t code) = 0;
};

enum class tScanEnd {
  notADocument,       ///< the first two lines are not the declaration and the document tag
  ended,              ///< the end of the file or of the document
  stopped,            ///< the visitor stopped it
  badCode,            ///< a definition's code cannot be read
  unterminatedEntry,  ///< the file ends inside a definition
  nulLine,            ///< a line outside any definition starts with a NUL byte
};

struct tScanOutcome {
  tScanEnd end = tScanEnd::ended;
  /// With badCode: what the "%i" conversion gave (0 nothing read, -1 nothing there).
  std::int32_t conversion = 0;
};

tScanOutcome scanTaggedFile(iLineSource& lines, const tScanRules& rules, iEntryVisitor& visitor);

}  // namespace nQWKVRF100::nQWMARLET_1_0::nWZError
