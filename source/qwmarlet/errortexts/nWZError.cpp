/*
 * Finds the error-text files of a language, reads them through the tag scanner and answers lookups
 * of a code's text. The first lookup lists the files, then parses each into one map, in the order
 * listed; later lookups use the map alone. Because the first text of a code wins, the listing
 * order decides which file prevails. A status record passes through every step, and a negative
 * code in it stops the work that follows.
 */
#include "qwmarlet/errortexts/nWZError.h"

#include "qwmarlet/errortexts/tagScanner.h"

#include <new>
#include <optional>
#include <span>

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

// The language is the row index, and a value past the last row gives the English row, so callers
// need no range check of their own.
const nWZError::tLanguageRow& rowOf(nWZError::tLanguage language) {
  std::span<const nWZError::tLanguageRow> rows = nWZError::languageRows();
  return language < rows.size() ? rows[language] : rows[nWZError::kEnglish];
}

/// Collects every definition of a file; the first text of a code wins.
class tTableFiller final : public nWZError::iEntryVisitor {
 public:
  tTableFiller(nString::tLanguage textLanguage, nWZError::tErrorTexts& table, tStatusRecord& status)
      : _textLanguage(textLanguage), _table(table), _status(status) {}

  bool beginEntry(std::int32_t) override {
    // The buffer is shared by all entries and may still hold a text that was not stored because
    // its code was already known.
    _text.clear();
    return true;
  }
  bool addLine(std::string_view line) override {
    std::u16string decoded;
    // Each line is decoded on its own with the file language's code page; a decoding error stops
    // the scan and stays in the status for the caller.
    nString::toWide(line, decoded, _textLanguage, _status);
    if (_status.code < 0) return false;
    _text += decoded;
    return true;
  }
  bool endEntry(std::int32_t code) override {
    // Line ends after the last character of text are cut, while those between lines stay:
    // "a\r\nb\r\n" becomes "a\r\nb".
    std::size_t kept = _text.find_last_not_of(u"\r\n");
    if (kept != std::u16string::npos) _text.resize(kept + 1);
    try {
      // An existing code keeps its text. Files of the language folder are listed before the common
      // ones, so the language's own text prevails.
      _table.entries.try_emplace(code, std::move(_text));
    } catch (const std::bad_alloc&) {
      // Lack of memory costs this one text; the flag records it and the scan goes on.
      _table.allocationFailed = true;
    }
    return true;
  }

 private:
  nString::tLanguage _textLanguage;
  nWZError::tErrorTexts& _table;
  tStatusRecord& _status;
  std::u16string _text;
};

}  // namespace

std::u16string_view nWZError::getLanguageFolderName(tLanguage language) { return rowOf(language).folder; }

std::uint32_t nWZError::toTextLanguage(tLanguage language) { return rowOf(language).textLanguage; }

std::u16string nWZError::getErrorFolder(tStatusRecord& status) {
  std::u16string folder;
  nQWKVRF100::nQWMARLET_1_0::readRegistryString(kInstallerKey, kSharedFolderValue, folder, status);
  if (status.code < 0) return {};
  // The separator is added only where it is missing, so "C:\\Shared" and "C:\\Shared\\" both give
  // "C:\\Shared\\Errors\\".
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
  // The lines are views into the content, which must therefore outlive the scan.
  nWZError::tTextLines lines(*content);
  tTableFiller filler(toTextLanguage(language), table, status);
  const nWZError::tScanOutcome outcome = nWZError::scanTaggedFile(lines, {}, filler);
  switch (outcome.end) {
    case nWZError::tScanEnd::badCode:
    case nWZError::tScanEnd::unterminatedEntry:
    case nWZError::tScanEnd::nulLine:
      return raise(status, kErrorErrorTextFileDamaged);
    // A file that is not a document is passed over without an error. After a stop, the filler has
    // already left its error in the status.
    default:
      return;
  }
}

const char16_t* nWZError::tErrorTextTableBase::getErrorText(std::int32_t code, tStatusRecord& status) {
  if (status.code < 0) return nullptr;
  if (!_loaded) {
    // This drops what a failed load left behind. No pointer handed out earlier can dangle, since a
    // text is returned only once a load has succeeded.
    _texts = {};
    std::vector<std::u16string> files;
    listErrorFiles(files, status);
    // A pattern without matches is no error for the listing, so a wholly empty result is reported
    // here.
    if (files.empty() && status.code >= 0) raise(status, kErrorFileOrValueUnavailable);
    for (const std::u16string& file : files) parseErrorFile(file, _language, _texts, status);
    _loaded = status.code >= 0;
  }
  auto found = _texts.entries.find(code);
  if (found == _texts.entries.end() && status.code >= 0) raise(status, kErrorNoErrorText);
  // A missing code was turned into an error just before, so the iterator is followed only when it
  // points to an entry.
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
