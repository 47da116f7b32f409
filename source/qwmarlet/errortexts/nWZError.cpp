#include "qwmarlet/errortexts/nWZError.h"

#include <charconv>
#include <new>
#include <optional>

#include "os/files.h"
#include "qwkvra/status/files.h"
#include "qwmarlet/files/nFilesystem.h"
#include "qwmarlet/zya/nString.h"

namespace nWZError = nQWKVRF100::nQWMARLET_1_0::nWZError;
namespace nFilesystem = nQWKVRF100::nQWMARLET_1_0::nFilesystem;
namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;
using nQWKVRF100::nQWAOSK000::tStatusRecord;

namespace {

constexpr std::u16string_view kInstallerKey = u"SOFTWARE\\Quorwell\\Common\\Installer";
constexpr std::u16string_view kSharedFolderValue = u"QWSHAREDDIR64";
constexpr std::u16string_view kErrorFolderName = u"Errors\\";
constexpr std::u16string_view kTextPattern = u"*.txt";
constexpr std::u16string_view kOlderPattern = u"*.err";

/// Tags are recognised at the start of a line, ignoring case. The declaration is compared without its ">",
/// so that further attributes pass.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\"";
constexpr std::string_view kDocumentTag = "<qwdocument>";
constexpr std::string_view kDocumentEndTag = "</qwdocument>";
constexpr std::string_view kEntryTag = "<qwerror code=\"";
constexpr std::string_view kEntryEndTag = "</qwerror>";
constexpr std::string_view kCommentTag = "<qwcomment>";
constexpr std::string_view kCommentEndTag = "</qwcomment>";

struct tLanguageRow {
  std::u16string_view folder;
  nString::tLanguage textLanguage;
};

constexpr tLanguageRow kLanguages[] = {
    {u"English", nString::kLanguageEnglish}, {u"French", nString::kLanguageFrench},
    {u"German", nString::kLanguageGerman},   {u"Japanese", nString::kLanguageJapanese},
    {u"Korean", nString::kLanguageKorean},   {u"ChineseS", nString::kLanguageSimplifiedChinese},
};

const tLanguageRow& rowOf(nWZError::tLanguage language) {
  return language < std::size(kLanguages) ? kLanguages[language] : kLanguages[nWZError::kEnglish];
}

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

/// The lines of a file, each with its line feed when it has one.
class tLines {
 public:
  explicit tLines(std::string_view text) : _rest(text) {}

  std::optional<std::string_view> next() {
    if (_rest.empty()) return std::nullopt;
    std::size_t end = _rest.find('\n');
    end = end == std::string_view::npos ? _rest.size() : end + 1;
    std::string_view line = _rest.substr(0, end);
    _rest.remove_prefix(end);
    return line;
  }

 private:
  std::string_view _rest;
};

/// The signed decimal number at the start of `text`, after blanks.
std::optional<std::int32_t> readCode(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int32_t code = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (error != std::errc()) return std::nullopt;
  return code;
}

void trimLineEnds(std::u16string& text) {
  std::size_t kept = text.find_last_not_of(u"\r\n");
  if (kept != std::u16string::npos) text.resize(kept + 1);
}

/// Reads the text lines of one entry up to its closing tag; false when the file ends first.
bool readEntryText(tLines& lines, nString::tLanguage textLanguage, std::u16string& text,
                   tStatusRecord& status) {
  while (std::optional<std::string_view> line = lines.next()) {
    if (startsWithTag(*line, kEntryEndTag)) return true;
    std::u16string decoded;
    nString::toWide(*line, decoded, textLanguage, status);
    if (status.code < 0) return true;
    text += decoded;
  }
  return false;
}

void readDocument(tLines& lines, nWZError::tLanguage language, nWZError::tErrorTexts& table,
                  tStatusRecord& status) {
  nString::tLanguage textLanguage = nWZError::toTextLanguage(language);
  while (std::optional<std::string_view> line = lines.next()) {
    if (line->front() == '\0') return raise(status, kErrorErrorTextFileDamaged);
    if (startsWithTag(*line, kDocumentEndTag)) return;
    if (startsWithTag(*line, kEntryTag)) {
      std::optional<std::int32_t> code = readCode(line->substr(kEntryTag.size()));
      if (!code) return raise(status, kErrorErrorTextFileDamaged);
      std::u16string text;
      if (!readEntryText(lines, textLanguage, text, status)) return raise(status, kErrorErrorTextFileDamaged);
      if (status.code < 0) return;
      trimLineEnds(text);
      try {
        table.entries.try_emplace(*code, std::move(text));
      } catch (const std::bad_alloc&) {
        table.allocationFailed = true;
      }
    } else if (startsWithTag(*line, kCommentTag)) {
      if (containsTag(line->substr(kCommentTag.size()), kCommentEndTag)) continue;
      while ((line = lines.next()) && !startsWithTag(*line, kCommentEndTag)) {
      }
      if (!line) return;
    }
  }
}

}  // namespace

std::u16string_view nWZError::getLanguageFolderName(tLanguage language) { return rowOf(language).folder; }

std::uint32_t nWZError::toTextLanguage(tLanguage language) { return rowOf(language).textLanguage; }

std::u16string nWZError::getErrorFolder(tStatusRecord& status) {
  std::u16string folder;
  nQWKVRF100::nQWMARLET_1_0::readRegistryString(kInstallerKey, kSharedFolderValue, folder, status);
  if (status.code < 0) return {};
  if (folder.empty() || (folder.back() != u'\\' && folder.back() != u'/')) folder += u'\\';
  return folder + std::u16string(kErrorFolderName);
}

void nWZError::listErrorFiles(tLanguage language, std::vector<std::u16string>& files, tStatusRecord& status) {
  std::u16string folder = getErrorFolder(status);
  if (status.code < 0) return;
  std::u16string languageFolder = folder + std::u16string(getLanguageFolderName(language));
  for (const std::u16string& where : {languageFolder, folder})
    for (std::u16string_view pattern : {kTextPattern, kOlderPattern})
      nFilesystem::listFiles(where, pattern, files, status);
}

void nWZError::parseErrorFile(std::u16string_view path, tLanguage language, tErrorTexts& table,
                              tStatusRecord& status) {
  if (status.code < 0) return;
  std::string narrowPath;
  nString::wideToUtf8(path, narrowPath, status);
  if (status.code < 0) return;
  std::optional<std::string> content = nOS::readFile(narrowPath, true);
  if (!content) return raise(status, kErrorErrorTextFileDamaged);
  tLines lines(*content);
  std::optional<std::string_view> first = lines.next();
  if (!first || !startsWithTag(*first, kDeclaration)) return;
  std::optional<std::string_view> second = lines.next();
  if (!second || !startsWithTag(*second, kDocumentTag)) return;
  readDocument(lines, language, table, status);
}

const char16_t* nWZError::tErrorTextTableBase::getErrorText(std::int32_t code, tStatusRecord& status) {
  if (status.code < 0) return nullptr;
  if (!_loaded) {
    _texts = {};
    std::vector<std::u16string> files;
    listErrorFiles(files, status);
    if (files.empty() && status.code >= 0) raise(status, kErrorFileOrValueUnavailable);
    for (const std::u16string& file : files) parseErrorFile(file, _language, _texts, status);
    _loaded = status.code >= 0;
  }
  auto found = _texts.entries.find(code);
  if (found == _texts.entries.end() && status.code >= 0) raise(status, kErrorNoErrorText);
  return status.code < 0 ? nullptr : found->second.c_str();
}

void nWZError::tErrorTextTable::listErrorFiles(std::vector<std::u16string>& files,
                                               tStatusRecord& status) const {
  nWZError::listErrorFiles(language(), files, status);
}

void nWZError::tFolderErrorTextTable::listErrorFiles(std::vector<std::u16string>& files,
                                                     tStatusRecord& status) const {
  std::u16string languageFolder = _folder + std::u16string(getLanguageFolderName(language()));
  for (std::u16string_view pattern : {kTextPattern, kOlderPattern})
    nFilesystem::listFiles(languageFolder, pattern, files, status);
}
