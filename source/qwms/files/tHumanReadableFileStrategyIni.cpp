/*
 * Reads and writes the INI layout of a configuration: one header section, and one section per
 * object, titled with the type word and the object's name. Reading loads the file or string into
 * an INI handle, walks its sections by position and puts their keys either into the header entries
 * or into a new object in the list of its class. Writing builds all sections in a fresh handle and
 * turns to the file or string only when that went without an error. The path and list helpers are
 * shared with the JSON strategy, and the null strategy refuses both operations.
 */
#include <filesystem>

#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwms/files/humanReadableFileStrategies.h"
#include "qwms/files/tINIFile.h"

namespace nQWMS100 {

namespace ini = nQWKVRF100::nQWMARLET_1_0;
using nQWKVRF100::raise;

namespace {

// What read reports for a text it has loaded; write does not accept it.
constexpr std::uint32_t kEncodingNone = 0;
constexpr std::uint32_t kEncodingUtf8WithMark = 1;

// Owns the INI handle for one read or write, so that each early return releases it. It must not be
// copied, because both copies would destroy the same handle. A tINIFile built on the handle has to
// be declared after it, so that it goes first.
struct tHandle {
  ini::tIniHandle* handle = ini::iniCreateHandle(false);
  ~tHandle() { ini::iniDestroyHandle(handle); }
};

// Names and words become case-insensitive strings here, which is what lets the section word and
// the type words match in whatever case the text uses.
tCaseInsensitiveWString wide(const char* text, tStatus2& status) {
  std::u16string converted;
  nQWMERC100::convertUTF8ToWideString(text, converted, status);
  return tCaseInsensitiveWString(converted);
}

// The caller owns the result and either moves it into an entry or passes it to a refusal, so that
// an error can name the line.
std::unique_ptr<tStatus2Description> lineLocation(std::int32_t line, tStatus2& status) {
  auto location = std::make_unique<tStatus2Description>();
  nQWKVRF100::tReportValue(static_cast<std::uint32_t>(line)).addTo(*location, kUsageLineNumber, status);
  return location;
}

/// The keys of the section at `position`, taken by position so that a repeated section keeps its own.
void readKeys(ini::tIniHandle* handle, std::int32_t position, tParsedEntries& target, tStatus2& status) {
  const std::int32_t count = ini::iniKeyCountAt(handle, position);
  // Keys count from 1 to the count inclusive, as sections do. The status is tested before each
  // key, so the first failed conversion ends the loop.
  for (std::int32_t key = 1; key <= count && status.isNotFatal(); ++key) {
    const char* name = nullptr;
    const char* value = nullptr;
    std::int32_t line = 0;
    if (!ini::iniKeyAt(handle, position, key, name, value, line)) continue;
    tParsedAttributeNameValue entry;
    entry.name = wide(name, status);
    // The escapes are undone before the conversion, so an entry holds the plain value and not its
    // spelling in the file.
    entry.value = wide(unescapeIniValue(value).c_str(), status);
    entry.location = lineLocation(line, status);
    target.push_back(std::move(entry));
  }
}

void readObjectSection(ini::tIniHandle* handle, std::int32_t position, const tCaseInsensitiveWString& name,
                       const tTypeWordTable& typeWords, const tNameKeyTable& nameKeys,
                       tParsedObjectsMap& objects, tStatus2& status) {
  // The section's own line is taken first: it goes into a refusal of the title, or becomes the
  // place of the name entry.
  std::unique_ptr<tStatus2Description> location =
      lineLocation(ini::iniSectionLineAt(handle, position), status);
  const std::size_t blank = name.find(u' ');
  // A title needs a type word and something after it. "Scale" has no blank, " Scale" starts with
  // one, and "Scale " ends with its first one, so all three are refused.
  if (blank == tCaseInsensitiveWString::npos || blank == 0 || blank + 1 == name.size())
    return raise(status, kErrorSectionNameMalformed, *location);
  const tCaseInsensitiveWString word = name.substr(0, blank);
  // Skips the whole run of blanks after the word. In "Scale  my scale" the first blank is at 5 and
  // the name starts at 7, giving "my scale"; later blanks belong to the name. If only blanks
  // follow, nothing is found and the name is empty.
  const std::size_t start = name.str().find_first_not_of(u' ', blank);
  const tCaseInsensitiveWString objectName =
      start == tCaseInsensitiveWString::npos ? tCaseInsensitiveWString() : name.substr(start);
  const auto type = typeWords.find(word);
  if (type == typeWords.end()) {
    // The unknown word is added to the same location, so the refusal carries both the line and the
    // word.
    nQWKVRF100::tReportValue(word).addTo(*location, kUsageValueText, status);
    return raise(status, kErrorTypeWordUnknown, *location);
  }
  const auto list = objects.find(type->second);
  const auto key = nameKeys.find(type->second);
  // A known word whose class has no list or no name key is passed over with its keys and without
  // an error. The JSON strategy refuses a class without a list instead.
  if (list == objects.end() || key == nameKeys.end()) return;
  tParsedObject& object = list->second.emplace_back();
  // The name comes first, as an ordinary entry under the class's name key, placed at the section's
  // line. This moves the location away, so it has to stay behind the refusals above.
  object.emplace_back(key->second, objectName, std::move(location));
  readKeys(handle, position, object, status);
}

void writeHeaderSection(tINIFile& file, const tCaseInsensitiveWString& sectionWord,
                        const tParsedEntries& header, tStatus2& status) {
  file.addSection(sectionWord, status);
  for (const tParsedAttributeNameValue& entry : header)
    file.setValue(sectionWord, entry.name, entry.value, status);
}

/// "type word, blank, object name", or the bare type word for an object without a name.
void writeObjectSection(tINIFile& file, const tCaseInsensitiveWString& typeWord,
                        const tCaseInsensitiveWString& nameKey, const tParsedObject& object,
                        tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString section = typeWord;
  // Only the first entry under the name key goes into the title. For the word "Scale", the name
  // key "Name" and the entries Name=s1 and Slope=2, the section is "Scale s1" and holds only
  // Slope.
  for (const tParsedAttributeNameValue& entry : object)
    if (entry.name == nameKey) {
      section += u" ";
      section += entry.value;
      break;
    }
  file.addSection(section, status);
  // The name is already in the title and is not repeated as a key; readObjectSection makes the
  // entry again from there.
  for (const tParsedAttributeNameValue& entry : object)
    if (entry.name != nameKey) file.setValue(section, entry.name, entry.value, status);
}

}  // namespace

std::string fileSystemPath(const std::u16string& path, tStatus2& status) {
  std::string narrow;
  nQWMERC100::convertWideStringToUTF8(path, narrow, status);
  return narrow;
}

// Applies to file URLs alone; a string URL returns at once. A directory is refused like a missing
// file, since only a regular file passes, and the error names the path.
void refuseMissingSourceFile(const tURL& url, tStatus2& status) {
  if (status.isFatal() || url.getBackingStoreType(status) != tURL::kFile) return;
  std::u16string path;
  url.getFileNamePortion(path, status);
  // Taking the error code selects the overload that reports a failure there instead of throwing.
  std::error_code error;
  if (status.isNotFatal() && !std::filesystem::is_regular_file(fileSystemPath(path, status), error))
    raise(status, kErrorStorageContentsUnreadable, {{kUsageConfigurationFile, path}});
}

void prepareObjectLists(const tNameKeyTable& nameKeys, tParsedObjectsMap& objects, tParsedEntries& header) {
  objects.clear();
  header.clear();
  // Indexing the map creates an empty list for the class. The readers look classes up with find,
  // so these are the only classes that can receive objects.
  for (const auto& [storageClass, key] : nameKeys) objects[storageClass];
}

void tHumanReadableFileStrategyIni::read(const tURL& url, const tTypeWordTable& typeWords,
                                         const tNameKeyTable& nameKeys,
                                         const tCaseInsensitiveWString& sectionWord,
                                         tParsedObjectsMap& objects, tParsedEntries& header,
                                         std::uint32_t& encoding, tStatus2& status) const {
  if (status.isFatal()) return;
  prepareObjectLists(nameKeys, objects, header);
  tHandle handle;
  if (!handle.handle) return raise(status, kErrorOutOfMemory);
  tINIFile file(handle.handle);
  const tURL::tBackingStoreType type = url.getBackingStoreType(status);
  if (status.isFatal()) return raise(status, kErrorUnsupported);
  if (type == tURL::kFile) {
    std::u16string path;
    url.getFileNamePortion(path, status);
    std::error_code error;
    // Checked before loading, so that a missing file gets its own error code and not one from the
    // INI library.
    if (!std::filesystem::exists(fileSystemPath(path, status), error))
      return raise(status, kErrorStorageContentsUnreadable);
    file.loadFile(path, status);
  } else if (type == tURL::kStringStorage) {
    std::u16string text;
    url.getStringBackingContents(text, status);
    if (status.isFatal()) return;
    // An empty string counts as missing contents, with the same code as a file that does not
    // exist.
    if (text.empty()) return raise(status, kErrorStorageContentsUnreadable);
    std::string narrow;
    nQWMERC100::convertWideStringToUTF8(text, narrow, status);
    file.parseText(narrow, status);
  } else {
    return raise(status, kErrorUnsupported);
  }
  const std::int32_t count = ini::iniSectionCount(handle.handle);
  // After a failed load or parse the status is fatal and no section is visited. The header section
  // may stand anywhere, and a repeated one adds its keys to the same entries.
  for (std::int32_t position = 1; position <= count && status.isNotFatal(); ++position) {
    const char* name = nullptr;
    if (!ini::iniSectionNameAt(handle.handle, position, name)) continue;
    const tCaseInsensitiveWString section = wide(name, status);
    if (section == sectionWord)
      readKeys(handle.handle, position, header, status);
    else
      readObjectSection(handle.handle, position, section, typeWords, nameKeys, objects, status);
  }
  encoding = kEncodingNone;
}

void tHumanReadableFileStrategyIni::write(const tURL& url, const tClassTypeWordTable& typeWords,
                                          const tNameKeyTable& nameKeys,
                                          const tCaseInsensitiveWString& sectionWord,
                                          const tParsedObjectsMap& objects, const tParsedEntries& header,
                                          std::uint32_t encoding, tStatus2& status) const {
  if (status.isFatal()) return;
  // Only UTF-8 with a mark can be written. The caller has to ask for it: the value that read
  // stores is refused here.
  if (encoding != kEncodingUtf8WithMark) return raise(status, kErrorTextEncodingNotSupported);
  tHandle handle;
  if (!handle.handle) return raise(status, kErrorOutOfMemory);
  tINIFile file(handle.handle);
  writeHeaderSection(file, sectionWord, header, status);
  for (const auto& [storageClass, list] : objects) {
    const auto word = typeWords.find(storageClass);
    const auto key = nameKeys.find(storageClass);
    // A class without a type word or a name key cannot be given a section title, so its objects
    // are left out.
    if (word == typeWords.end() || key == nameKeys.end()) continue;
    for (const tParsedObject& object : list)
      writeObjectSection(file, word->second, key->second, object, status);
  }
  // Up to here only the handle has changed, so a failure while building leaves the file or string
  // untouched.
  if (status.isFatal()) return;
  const tURL::tBackingStoreType type = url.getBackingStoreType(status);
  // Set once ahead of both branches, so a file and a string get the same layout.
  ini::iniSetWriteOptions(handle.handle, ini::kIniNoSplitting, 0, true, true, true);
  if (type == tURL::kFile) {
    std::u16string path;
    url.getFileNamePortion(path, status);
    const std::string narrow = fileSystemPath(path, status);
    // A path that failed to convert must not reach the save call.
    if (status.isFatal()) return;
    tINIFile::checkResult(ini::iniSaveFile(handle.handle, narrow.c_str()), status);
  } else if (type == tURL::kStringStorage) {
    std::string text;
    tINIFile::checkResult(ini::iniSaveWithWriter(handle.handle, &tINIFile::writeLine, &text), status);
    std::u16string converted;
    nQWMERC100::convertUTF8ToWideString(text, converted, status);
    // The lines are gathered in a local text first, and the URL gets its new contents only if the
    // conversion succeeded.
    if (status.isNotFatal()) url.setStringBackingContents(converted, status);
  } else {
    raise(status, kErrorUnsupported);
  }
}

// Stands in for a format without a strategy, so callers need no null check. The outputs are not
// emptied, and an error already in the status is kept.
void tHumanReadableFileStrategyNull::read(const tURL&, const tTypeWordTable&, const tNameKeyTable&,
                                          const tCaseInsensitiveWString&, tParsedObjectsMap&, tParsedEntries&,
                                          std::uint32_t&, tStatus2& status) const {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void tHumanReadableFileStrategyNull::write(const tURL&, const tClassTypeWordTable&, const tNameKeyTable&,
                                           const tCaseInsensitiveWString&, const tParsedObjectsMap&,
                                           const tParsedEntries&, std::uint32_t, tStatus2& status) const {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

}  // namespace nQWMS100
