/*
 * Reads the tagged text format line by line and reports each definition to a visitor, which
 * decides what to do with the text. The scan pulls lines from a source, either a text in memory or
 * an open file, and first checks the two opening lines. For each definition it then calls
 * beginEntry, addLine per line and endEntry, the last two only if the entry is wanted. Both
 * sources return non-empty lines, which the scan relies on when it looks at a line's first
 * character.
 */
#include "qwmarlet/errortexts/tagScanner.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "qwmarlet/zya/nString.h"

namespace nQWKVRF100::nQWMARLET_1_0::nWZError {

namespace {

/// The declaration is compared without its ">", so that further attributes pass.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"";
constexpr std::string_view kDocumentTag = "<qwdocument>";
constexpr std::string_view kDocumentEndTag = "</qwdocument>";
// The tag ends with the opening quote, so the rest of the line starts with the code itself.
constexpr std::string_view kEntryTag = "<qwerror code=\"";
constexpr std::string_view kEntryEndTag = "</qwerror>";
constexpr std::string_view kCommentTag = "<qwcomment>";
constexpr std::string_view kCommentEndTag = "</qwcomment>";

// The row position is the language index, so the order must match the language values; the first
// row also serves as the fallback for unknown ones.
constexpr tLanguageRow kLanguages[] = {
    {u"English", "English", nString::kLanguageEnglish},
    {u"French", "French", nString::kLanguageFrench},
    {u"German", "German", nString::kLanguageGerman},
    {u"Japanese", "Japanese", nString::kLanguageJapanese},
    {u"Korean", "Korean", nString::kLanguageKorean},
    {u"ChineseS", "ChineseS", nString::kLanguageSimplifiedChinese},
};

// Only ASCII letters change, whatever the locale, so bytes of multi-byte text are compared as they
// are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool startsWithTag(std::string_view line, std::string_view tag) {
  return line.size() >= tag.size() && equalIgnoringCase(line.substr(0, tag.size()), tag);
}

bool containsTag(std::string_view text, std::string_view tag) {
  for (std::size_t at = 0; at + tag.size() <= text.size(); ++at)
    if (equalIgnoringCase(text.substr(at, tag.size()), tag)) return true;
  return false;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

/// The code after the entry tag; `conversion` as "%i" would count it.
std::optional<std::int32_t> readCode(std::string_view text, tCodeSyntax syntax, std::int32_t& conversion) {
  if (syntax == tCodeSyntax::decimal) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t code = 0;
    // Parsing stops at the first character that is not a digit, so the closing quote and bracket
    // are ignored. A number beyond 32 bits is an error here, not a wrapped value.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    conversion = error == std::errc() ? 1 : 0;
    if (error != std::errc()) return std::nullopt;
    return code;
  }
  // strtoll needs a terminating NUL, which a view into a line does not promise.
  std::string copy(text);
  std::size_t first = 0;
  while (first < copy.size() && isBlank(copy[first])) ++first;
  // Nothing but blanks gives -1, as scanf does at the end of its input; text that is not a number
  // gives 0 below.
  if (first == copy.size()) {
    conversion = -1;
    return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  // Base 0 lets the prefix choose: "10" is 10, "010" is 8 and "0x10" is 16.
  const long long value = std::strtoll(copy.c_str() + first, &end, 0);
  if (end == copy.c_str() + first) {
    conversion = 0;
    return std::nullopt;
  }
  // For example, 4294967295 becomes -1.
  conversion = 1;
  // As the conversion stores into an int: the low 32 bits.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(value)));
}

}  // namespace

std::span<const tLanguageRow> languageRows() { return kLanguages; }

std::optional<std::string_view> tTextLines::nextLine() {
  if (_rest.empty()) return std::nullopt;
  std::size_t end = _rest.find('\n');
  // The line feed belongs to the line; a last line without one runs to the end of the text.
  end = end == std::string_view::npos ? _rest.size() : end + 1;
  std::string_view line = _rest.substr(0, end);
  _rest.remove_prefix(end);
  return line;
}

std::optional<std::string_view> tFileLines::nextLine() {
  if (!_file || !std::fgets(_line, sizeof _line, _file)) return std::nullopt;
  std::size_t length = std::strlen(_line);
  // fgets read a line whose first byte is NUL, so strlen sees nothing. Returning that one byte
  // keeps the line non-empty and lets the scan recognise it.
  if (length == 0) return std::string_view(_line, 1);
  // "ab\r\n" of length 4 becomes "ab\n" of length 3.
  if (length >= 2 && _line[length - 2] == '\r' && _line[length - 1] == '\n') {
    _line[length - 2] = '\n';
    _line[--length] = 0;
  }
  return std::string_view(_line, length);
}

tScanOutcome scanTaggedFile(iLineSource& lines, const tScanRules& rules, iEntryVisitor& visitor) {
  std::optional<std::string_view> line = lines.nextLine();
  if (!line || !startsWithTag(*line, kDeclaration)) return {tScanEnd::notADocument};
  line = lines.nextLine();
  if (!line || !startsWithTag(*line, kDocumentTag)) return {tScanEnd::notADocument};
  while ((line = lines.nextLine())) {
    // This check covers lines between definitions only; inside one, such a line goes to the
    // visitor like any other.
    if (line->front() == '\0') return {tScanEnd::nulLine};
    if (startsWithTag(*line, kDocumentEndTag)) return {tScanEnd::ended};
    if (startsWithTag(*line, kEntryTag)) {
      tScanOutcome outcome{tScanEnd::badCode};
      std::optional<std::int32_t> code =
          readCode(line->substr(kEntryTag.size()), rules.codeSyntax, outcome.conversion);
      if (!code) return outcome;
      const bool wanted = visitor.beginEntry(*code);
      bool closed = false;
      // An unwanted entry is still read to its end tag, so that its text is not taken for tags of
      // the document.
      while ((line = lines.nextLine())) {
        if (startsWithTag(*line, kEntryEndTag)) {
          closed = true;
          break;
        }
        if (wanted && !visitor.addLine(*line)) return {tScanEnd::stopped};
      }
      if (!closed) return {tScanEnd::unterminatedEntry};
      if (wanted && !visitor.endEntry(*code)) return {tScanEnd::stopped};
    } else if (startsWithTag(*line, kCommentTag)) {
      // The search starts after the opening tag and accepts the end tag anywhere in the rest of
      // the line.
      if (rules.commentMayEndOnItsLine && containsTag(line->substr(kCommentTag.size()), kCommentEndTag))
        continue;
      while ((line = lines.nextLine()) && !startsWithTag(*line, kCommentEndTag)) {
      }
      // A comment that is still open at the end of the file ends the scan normally, unlike an open
      // definition.
      if (!line) return {tScanEnd::ended};
    }
  }
  return {tScanEnd::ended};
}

}  // namespace nQWKVRF100::nQWMARLET_1_0::nWZError
