#pragma once

/// Status codes to message texts in one of six languages, from the error-text files in the shared folder's
/// "Errors" folder: one sub-folder per language, and common texts in "Errors" itself. A table reads all of
/// its files once, on its first lookup. The tables have no lock: their owner serialises the calls.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qwmarlet/tStatusRecord.h"

namespace nQWKVRF100::nQWMARLET_1_0::nWZError {

using nQWAOSK000::tStatusRecord;

/// Any other value stands for English.
enum tLanguage : std::uint32_t {
  kEnglish = 0,
  kFrench = 1,
  kGerman = 2,
  kJapanese = 3,
  kKorean = 4,
  kSimplifiedChinese = 5,
};

/// The texts read so far, by code. A text that could not be stored for want of memory is left out and
/// noted in `allocationFailed`.
struct tErrorTexts {
  std::map<std::int32_t, std::u16string> entries;
  bool allocationFailed = false;
};

/// The language's folder name under the error folder ("English", ..., "ChineseS").
std::u16string_view getLanguageFolderName(tLanguage language);
/// The text language whose code page decodes the language's files.
std::uint32_t toTextLanguage(tLanguage language);

/// The shared folder from the registry followed by "\Errors\".
std::u16string getErrorFolder(tStatusRecord& status);

/// Appends the "*.txt", then the "*.err" files of the language folder, then those of the error folder.
void listErrorFiles(tLanguage language, std::vector<std::u16string>& files, tStatusRecord& status);

/// Reads one error-text file into `table`; a code already there keeps its text. A file that does not
/// begin with the declaration and the document tag is skipped.
void parseErrorFile(std::u16string_view path, tLanguage language, tErrorTexts& table, tStatusRecord& status);

/// The texts of one language, read on the first lookup. A failed load is repeated by the next lookup.
class tErrorTextTableBase {
 public:
  explicit tErrorTextTableBase(tLanguage language) : _language(language) {}
  virtual ~tErrorTextTableBase() = default;
  tErrorTextTableBase(const tErrorTextTableBase&) = delete;
  tErrorTextTableBase& operator=(const tErrorTextTableBase&) = delete;

  /// The code's text, valid until the table is destroyed; null on failure (-200235 for an unknown code).
  const char16_t* getErrorText(std::int32_t code, tStatusRecord& status);

  virtual void listErrorFiles(std::vector<std::u16string>& files, tStatusRecord& status) const = 0;

  tLanguage language() const { return _language; }

 private:
  tErrorTexts _texts;
  bool _loaded = false;
  tLanguage _language;
};

/// Over the common error folder.
class tErrorTextTable : public tErrorTextTableBase {
 public:
  using tErrorTextTableBase::tErrorTextTableBase;
  void listErrorFiles(std::vector<std::u16string>& files, tStatusRecord& status) const override;
};

/// Over a caller's folder, which holds the language folders and ends with a path separator; the folder
/// itself is not searched.
class tFolderErrorTextTable : public tErrorTextTableBase {
 public:
  tFolderErrorTextTable(std::u16string folder, tLanguage language)
      : tErrorTextTableBase(language), _folder(std::move(folder)) {}
  void listErrorFiles(std::vector<std::u16string>& files, tStatusRecord& status) const override;

 private:
  std::u16string _folder;
};

}  // namespace nQWKVRF100::nQWMARLET_1_0::nWZError
