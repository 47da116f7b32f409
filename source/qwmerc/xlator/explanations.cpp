/*
 * Finds the text that describes a status code in tagged files on disk and returns it as a UTF-8
 * block from the caller's allocator. defaultGetStaticDesc drives the search: it builds the
 * explanation folder's path, has findExplanation look in the language's subfolder and then in the
 * folder itself, and turns to English if that gives nothing. Each file passes through the tag
 * scanner, whose visitor collects the lines of the wanted code. A negative code in the error
 * record makes the later steps return early.
 */
#include "qwmerc/xlator/explanations.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "os/loader.h"
#include "os/text.h"
#include "qwaosk/directory.h"
#include "qwaosk/registry.h"
#include "qwkvra/status/errorText.h"
#include "qwkvra/status/translators.h"
#include "qwmarlet/errortexts/tagScanner.h"
#include "qwmarlet/zya/nString.h"

namespace nQWKVRF100::qwxlator {

using nQWJLT100::jsonAppendIntGrowing;
using nQWJLT100::jsonAppendObjectGrowing;
using nQWJLT100::jsonAppendStringGrowing;
using nQWJLT100::jsonAppendUIntGrowing;
using nQWJLT100::jsonGrowContext;
using nQWJLT100::tJSONGrowContext;
namespace nWZError = nQWMARLET_1_0::nWZError;

namespace {

constexpr const char* kExplanationFolder = "\\errors";
// A language word of 0x0102 gives index 2, German, through this mask, and flavour 1 after the
// shift by 8 and the flavour mask.
constexpr std::uint32_t kLanguageMask = 0xFF;
constexpr std::uint32_t kFlavourShift = 8;
constexpr std::uint32_t kFlavourMask = 0xF;
constexpr std::uint32_t kEnglishIndex = 0;
/// The decoders of these code pages have no character for U+FFFD, so it marks a byte they refused.
constexpr char16_t kRefused = u'\xFFFD';

/// The rules of explanation files: codes as "%i" reads them, comments always reaching a later end tag.
constexpr nWZError::tScanRules kExplanationRules{nWZError::tCodeSyntax::prefixed, false};

/// Raises `code` and opens the debug object "qwxlator_debug"; returns the position inside it, or null.
char* raiseWithDebug(tErrorTextRecord& record, tStatusCode code,
                     std::source_location where = std::source_location::current()) {
  // The default argument takes the source location of the call to raiseWithDebug. A helper that
  // raises for its own caller therefore has to pass its where on, or the record would point into
  // the helper.
  char* at = nQWJLT100::jsonRaiseError(record, code, nullptr, where);
  return at ? jsonAppendObjectGrowing(at, "qwxlator_debug", jsonGrowContext(record)) : nullptr;
}

void raiseInvalidLanguage(tErrorTextRecord& record, std::uint32_t languageIndex,
                          std::source_location where = std::source_location::current()) {
  const tJSONGrowContext grow = jsonGrowContext(record);
  char* at = raiseWithDebug(record, kErrorInvalidParameter, where);
  at = jsonAppendStringGrowing(at, "wzerrorsparser", "invalid language", grow);
  jsonAppendUIntGrowing(at, "lang", languageIndex, grow);
}

/// -52006 with "internal_error" from errno and a debug object holding the message and the path.
void raiseNotFoundWithErrno(tErrorTextRecord& record, int error, const char* key, const char* message,
                            const char* path, std::source_location where = std::source_location::current()) {
  const tJSONGrowContext grow = jsonGrowContext(record);
  char* at = nQWJLT100::jsonRaiseError(record, kErrorResourceNotFound, nullptr, where);
  // The errno object goes in before the debug object is opened, because after that the position
  // lies inside the debug object and later fields land there.
  at = appendErrnoError(at, error, grow);
  at = jsonAppendObjectGrowing(at, "qwxlator_debug", grow);
  at = jsonAppendStringGrowing(at, key, message, grow);
  jsonAppendStringGrowing(at, "path", path, grow);
}

void raiseBadFile(tErrorTextRecord& record, const char* message,
                  std::source_location where = std::source_location::current()) {
  jsonAppendStringGrowing(raiseWithDebug(record, kErrorResourceNotFound, where), "debug", message,
                          jsonGrowContext(record));
}

/// Collects the lines of the first definition of the wanted code.
class tExplanationCollector final : public nWZError::iEntryVisitor {
 public:
  tExplanationCollector(std::int32_t code, TextBuffer& text, tErrorTextRecord& record)
      : _code(code), _text(text), _record(record) {}

  bool beginEntry(std::int32_t code) override { return code == _code; }
  bool addLine(std::string_view line) override {
    return appendText(_text, line.data(), line.data() + line.size(), _record);
  }
  // Drops the line breaks at the end of the text but keeps those inside: in a text of three
  // letters and a line feed the last other character is at 2, so positions 3 up to 4 are erased.
  // Returning false stops the scan, so a second definition of the code in the same file is not
  // read.
  bool endEntry(std::int32_t) override {
    const std::int64_t last = findLastNotLineBreak(_text);
    eraseText(_text, static_cast<std::size_t>(last + 1), _text.length, _record);
    _found = true;
    return false;
  }
  bool found() const { return _found; }

 private:
  std::int32_t _code;
  TextBuffer& _text;
  tErrorTextRecord& _record;
  bool _found = false;
};

bool isExplanationFile(const nQWAOSK000::tDirectoryEntry& entry) {
  return entry.isPlainFile &&
         (std::strcmp(entry.extension, "txt") == 0 || std::strcmp(entry.extension, "err") == 0);
}

void clearText(TextBuffer& text) {
  text.length = 0;
  if (text.data) text.data[0] = 0;
}

}  // namespace

char* appendErrnoError(char* position, int error, const tJSONGrowContext& grow) {
  return nQWJLT100::jsonAppendInternalError(position, "errno", static_cast<std::uint32_t>(error),
                                            nOS::errorText(error).c_str(), grow);
}

// The name goes out as a plain pointer and findExplanation measures it with strlen, so the folder
// names in the table must be NUL-terminated. An index past the table raises an error and gives an
// empty string, not null.
const char* getLanguageFolderName(std::uint32_t languageIndex, tErrorTextRecord& record) {
  std::span<const nWZError::tLanguageRow> rows = nWZError::languageRows();
  if (languageIndex >= rows.size()) {
    raiseInvalidLanguage(record, languageIndex);
    return "";
  }
  return rows[languageIndex].narrowFolder.data();
}

std::uint32_t getCodePageSelector(std::uint32_t languageIndex, tErrorTextRecord& record) {
  std::span<const nWZError::tLanguageRow> rows = nWZError::languageRows();
  if (languageIndex >= rows.size()) {
    raiseInvalidLanguage(record, languageIndex);
    return rows[kEnglishIndex].textLanguage;
  }
  return rows[languageIndex].textLanguage;
}

// Returns 0 or a status code and raises nothing for the caller: errors of the text helpers go to a
// local record, and only the returned code reports them. An empty text gives 0 and leaves the
// output as it was.
std::int32_t convertMultiByteToUTF8(const TextBuffer& text, std::uint32_t selector, TextBuffer& output) {
  if (text.length == 0) return 0;
  tErrorTextRecord local{0, 0, nullptr, nullptr};
  const std::string_view bytes(text.data, text.length);
  // Where char is signed, a byte such as 0xE9 is -23 and would pass for ASCII without the cast.
  // Pure ASCII text is copied byte for byte and skips the decoder.
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return assignText(output, text.data, text.length, local) ? 0 : kErrorMemoryFull;
  std::optional<std::u16string> wide;
  try {
    wide = nOS::decode(bytes, nQWMARLET_1_0::nString::getCodePage(selector));
  } catch (const std::bad_alloc&) {
    return kErrorMemoryFull;
  }
  if (!wide || wide->find(kRefused) != std::u16string::npos) return kErrorCodePageConversion;
  clearText(output);
  if (!appendUTF16AsUTF8(wide->data(), wide->data() + wide->size(), output, local)) return kErrorMemoryFull;
  return 0;
}

void convertToUTF8(const TextBuffer& text, std::uint32_t selector, TextBuffer& output,
                   tErrorTextRecord& record) {
  if (record.code < 0) return;
  const std::int32_t result = convertMultiByteToUTF8(text, selector, output);
  if (result != 0) nQWJLT100::jsonRaiseError(record, result, "err");
}

void getExplanationFolder(TextBuffer& folder, tErrorTextRecord& record) {
  std::string shared;
  nQWAOSK000::getSharedDirectory(shared, record);
  if (!assignText(folder, shared.data(), shared.size(), record)) return;
  // Trimmed before the append, since whatever trails the shared directory's name would otherwise
  // end up in the middle of the path.
  trimText(folder, record);
  appendText(folder, kExplanationFolder, kExplanationFolder + std::strlen(kExplanationFolder), record);
}

// Leaves the definition in text, or an empty text if this file lacks the code; the record tells
// that apart from a failure. The text is cleared even before the error check, so the caller does
// not see what an earlier file left.
void readExplanationFile(const nQWAOSK000::tDirectoryEntry& entry, std::int32_t code, TextBuffer& text,
                         tErrorTextRecord& record) {
  clearText(text);
  if (record.code < 0) return;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nQWAOSK000::openFileForReading(entry.path),
                                                       &std::fclose);
  if (!file) {
    const tJSONGrowContext grow = jsonGrowContext(record);
    char* at = raiseWithDebug(record, kErrorResourceNotFound);
    at = jsonAppendStringGrowing(at, "debug", "Could not open status explanations file", grow);
    jsonAppendStringGrowing(at, "path", entry.path, grow);
    return;
  }
  nWZError::tFileLines lines(file.get());
  tExplanationCollector collector(code, text, record);
  const nWZError::tScanOutcome outcome = nWZError::scanTaggedFile(lines, kExplanationRules, collector);
  switch (outcome.end) {
    case nWZError::tScanEnd::badCode: {
      const tJSONGrowContext grow = jsonGrowContext(record);
      char* at = raiseWithDebug(record, kErrorResourceNotFound);
      at = jsonAppendStringGrowing(at, "debug", "Could not successfully read the status data!", grow);
      jsonAppendIntGrowing(at, "sscanf", outcome.conversion, grow);
      break;
    }
    case nWZError::tScanEnd::unterminatedEntry:
      raiseBadFile(record, "Bad explanation file. Could not find the end of the status code definition !");
      break;
    case nWZError::tScanEnd::nulLine:
      raiseBadFile(record, "Bad explanation file. Unidentified section heading !");
      break;
    default:
      break;
  }
  // Only a whole definition counts.
  if (record.code < 0 || !collector.found()) clearText(text);
}

// Reads the files in the order the directory yields them, and the first one with a non-empty
// definition wins. An error raised while reading a file ends the search too, and the files after
// it are not read.
void searchExplanationFolder(const char* folder, std::int32_t code, TextBuffer& text,
                             tErrorTextRecord& record) {
  if (record.code < 0) return;
  auto* iterator = static_cast<nQWAOSK000::tDirectoryIterator*>(
      allocateOrFail(sizeof(nQWAOSK000::tDirectoryIterator), record));
  auto* entry = iterator ? static_cast<nQWAOSK000::tDirectoryEntry*>(
                               allocateOrFail(sizeof(nQWAOSK000::tDirectoryEntry), record))
                         : nullptr;
  if (!iterator || !entry) {
    std::free(iterator);
    jsonAppendStringGrowing(raiseWithDebug(record, kErrorMemoryFull), "qwxlator", "failed to allocate memory",
                            jsonGrowContext(record));
    return;
  }
  // allocateOrFail gives raw memory, so the iterator is constructed in place here and destroyed by
  // hand below, before std::free releases its block.
  new (iterator) nQWAOSK000::tDirectoryIterator();
  if (nQWAOSK000::openDirectory(iterator, folder) != 0) {
    raiseNotFoundWithErrno(record, errno, "debug", "open dir failed", folder);
  } else {
    while (iterator->hasEntry && record.code >= 0) {
      if (nQWAOSK000::readDirectoryEntry(iterator, entry) != 0) {
        raiseNotFoundWithErrno(record, errno, "qwxlator", "get file info failed", folder);
        break;
      }
      if (isExplanationFile(*entry)) {
        readExplanationFile(*entry, code, text, record);
        if (record.code < 0 || text.length > 0) break;
      }
      if (nQWAOSK000::nextDirectoryEntry(iterator) != 0) break;
    }
  }
  // Reached after a failed open as well, so closeDirectory has to cope with an iterator that was
  // constructed but never opened.
  nQWAOSK000::closeDirectory(iterator);
  iterator->~tDirectoryIterator();
  std::free(iterator);
  std::free(entry);
}

void findExplanation(const TextBuffer& explanationFolder, std::int32_t code, std::uint32_t languageIndex,
                     TextBuffer& text, tErrorTextRecord& record) {
  clearText(text);
  if (record.code < 0) return;
  const char* languageFolder = getLanguageFolderName(languageIndex, record);
  if (record.code < 0) return;
  TextBuffer path;
  assignText(path, explanationFolder.c_str(), explanationFolder.length, record);
  appendByte(path, '\\', record);
  appendText(path, languageFolder, languageFolder + std::strlen(languageFolder), record);
  if (record.code < 0) return;
  searchExplanationFolder(path.c_str(), code, text, record);
  // The folder itself is tried only if the search of the language's subfolder raised no error and
  // found no text; a subfolder that cannot be opened ends the search for this language.
  if (record.code < 0 || text.length > 0) return;
  searchExplanationFolder(explanationFolder.c_str(), code, text, record);
}

char* defaultGetStaticDesc(Xlator*, std::int32_t code, tLanguageWord language, tAllocator allocator,
                           void* context, tErrorTextRecord* record) {
  if (!record || record->code < 0) return nullptr;
  TextBuffer folder;
  getExplanationFolder(folder, *record);
  if (record->code < 0) return nullptr;

  // A record apart from the caller's, so that a failure in the requested language can be forgotten
  // once English is tried. It is merged into the caller's record only if the last attempt failed.
  nQWJLT100::tOwnedErrorTextRecord attempt;
  std::uint32_t languageIndex = language & kLanguageMask;
  TextBuffer text;
  for (;;) {
    findExplanation(folder, code, languageIndex, text, attempt);
    const bool failed = attempt.code < 0;
    // The loop runs at most twice. For German, index 2, an empty or failed result sets the index
    // to 0, and the second pass ends here whatever it finds.
    if (languageIndex == kEnglishIndex || (!failed && text.length > 0)) break;
    // A language that lacks the code, or fails, gives way to English; its failure is dropped.
    if (failed) {
      // Without this reset the English pass would find nothing, because findExplanation only
      // clears the text and returns while the record holds an error.
      attempt.code = 0;
      if (attempt.text) nQWJLT100::jsonSetText(attempt, "{}");
    }
    languageIndex = kEnglishIndex;
  }
  if (attempt.code < 0) {
    nQWJLT100::jsonMergeErrorRecord(*record, attempt);
    return nullptr;
  }
  if (text.length == 0) {
    const tJSONGrowContext grow = jsonGrowContext(*record);
    char* at = raiseWithDebug(*record, kErrorResourceNotFound);
    at =
        jsonAppendStringGrowing(at, "qwxlator_defaultTranslator", "couldn't find description for code", grow);
    at = jsonAppendIntGrowing(at, "code", code, grow);
    at = jsonAppendUIntGrowing(at, "lang", languageIndex, grow);
    jsonAppendUIntGrowing(at, "ade", (language >> kFlavourShift) & kFlavourMask, grow);
    return nullptr;
  }
  TextBuffer utf8;
  // The index is the one the text was found under, so after a fallback the bytes are decoded with
  // the selector for English.
  convertToUTF8(text, getCodePageSelector(languageIndex, *record), utf8, *record);
  if (record->code < 0) return nullptr;
  // The extra byte holds the NUL, which the copy below takes along, so a text of 3 bytes asks for
  // 4. The block then belongs to the caller, who frees it through the same allocator with size 0.
  auto* block = static_cast<char*>(allocator(nullptr, utf8.length + 1, context, record));
  if (!block) return nullptr;
  std::memcpy(block, utf8.c_str(), utf8.length + 1);
  return block;
}

}  // namespace nQWKVRF100::qwxlator
