/*
 * Reads and writes the JSON layout of a configuration: one object whose members are the header, an
 * object of strings, and for each type word an array of such objects. Reading fetches the whole
 * text, converts it to UTF-8 and walks it in place, with callbacks that fill the header and the
 * object lists, while one tDocument turns pointers into character positions for errors and
 * entries. Writing composes the document in memory and then hands it on as a whole. The text
 * functions at the end choose between file and string storage, and a file is written beside the
 * old one and then put in its place.
 */
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>

#include "os/files.h"
#include "qwjlt/json.h"
#include "qwkvra/status/errorText.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/humanReadable.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/files/nFilesystem.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwms/files/humanReadableFileStrategies.h"
#include "qwms/files/parsedEntries.h"

namespace nQWMS100 {

namespace fs = nQWKVRF100::nQWMARLET_1_0::nFilesystem;
using nQWKVRF100::raise;

namespace {

// Shared by all threads of the process. The atomic increment gives each write its own number, so
// two writes to one target do not use the same temporary name.
std::atomic<std::uint32_t> gTemporaryNumber{0};

std::string utf8(std::u16string_view text, tStatus2& status) {
  std::string narrow;
  nQWMERC100::convertWideStringToUTF8(text, narrow, status);
  return narrow;
}

tCaseInsensitiveWString wide(std::string_view text, tStatus2& status) {
  std::u16string converted;
  nQWMERC100::convertUTF8ToWideString(text, converted, status);
  return tCaseInsensitiveWString(converted);
}

/// Folds a plain status record back into the status by the merge rule.
void fold(const nQWKVRF100::nQWAOSK000::tStatusRecord& record, tStatus2& status) {
  // The first error stays. A warning gives way only to an error: a warning in the status survives
  // a warning in the record but is replaced by a fatal record.
  if (status.isFatal() || (status.isWarning() && !record.isFatal())) return;
  nQWKVRF100::convertStatusRecordToStatus2(record, status);
}

/// Appends the text as a JSON string, escaped as the JSON text library escapes.
void appendString(std::string& document, const std::string& text) {
  document.push_back('"');
  const std::size_t at = document.size();
  // The escaped length is asked for first, so the document grows once and the escaped text is
  // written straight into its end.
  document.resize(at + nQWJLT100::jsonEscapedLength(text.c_str()));
  nQWJLT100::jsonEscapeInto(document.data() + at, text.c_str());
  document.push_back('"');
}

/// {"name":"value",...}
void appendEntries(std::string& document, const tParsedEntries& entries, tStatus2& status) {
  document.push_back('{');
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The comma goes before each entry but the first, so no entries give "{}" and none leaves a
    // comma at the end.
    if (i != 0) document.push_back(',');
    appendString(document, utf8(entries[i].name, status));
    document.push_back(':');
    appendString(document, utf8(entries[i].value, status));
  }
  document.push_back('}');
}

// These four characters are the white space that JSON allows. The terminating null is none of
// them, so the scan stops at the end of the text.
const char* skipWhiteSpace(const char* at) {
  while (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n') ++at;
  return at;
}

/// The document being read: a refusal of its text names the character where the text goes wrong.
struct tDocument {
  // Keeps only the pointer: the text must end in a null and outlive the document.
  explicit tDocument(const char* text) : start(text), _countedTo(text) {}

  const char* start;

  /// The position of `at` in characters from the start of the text. Every entry asks for its own, mostly
  /// further on than the last, so the count goes on from the last place asked for.
  std::uint32_t positionOf(const char* at) const {
    // A place before the last one asked for cannot be reached by counting on, so the count starts
    // again from the beginning.
    if (at < _countedTo) {
      _countedTo = start;
      _counted = 0;
    }
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. In "aéb" the
    // bytes are 61 C3 A9 62, so "b" is at byte 3 but at position 2; positions start at 0.
    for (; _countedTo < at && *_countedTo; ++_countedTo)
      if ((static_cast<unsigned char>(*_countedTo) & 0xC0) != 0x80) ++_counted;
    return _counted;
  }
  /// -52029, naming the position of `at`.
  void refuse(const char* at, tStatus2& status) const {
    raise(status, kErrorUnsupportedFormat, {{kUsageCharacterPosition, positionOf(at)}});
  }

 private:
  // The last place counted to and its count change together. They are mutable so that a constant
  // document can be asked, which also means that one document must not be shared between threads.
  mutable const char* _countedTo;
  mutable std::uint32_t _counted = 0;
};

/// The text of the value that starts at `valueAt`; -52029 for any other value.
void getString(const tDocument& document, const nQWJLT100::tJSONParseResult& value, const char* valueAt,
               tCaseInsensitiveWString& text, tStatus2& status) {
  // Cleared before any check, so a refused value leaves an empty text and not an older one.
  text.clear();
  if (status.isFatal()) return;
  if (value.kind != nQWJLT100::kJSONString) return document.refuse(valueAt, status);
  std::string decoded(value.length + 1, '\0');
  if (!nQWJLT100::jsonUnescapeString(value.at, value.length, decoded.data()))
    return document.refuse(valueAt, status);
  // Cuts the buffer to the decoded length, which is smaller than the raw one when there were
  // escapes.
  decoded.resize(std::strlen(decoded.c_str()));
  text = wide(decoded, status);
}

/// Calls `member(key, value record, value position)` for each member of the object at `at`; -52029 for
/// malformed text. Returns the position behind the object, or null when it was not read to its end.
template <class Member>
const char* walkObject(const tDocument& document, const char* at, tStatus2& status, Member&& member) {
  at = skipWhiteSpace(at);
  if (*at != '{') return document.refuse(at, status), nullptr;
  at = skipWhiteSpace(at + 1);
  // The empty object is handled here alone. After a comma the loop expects another key, so a
  // closing brace there goes to the key parser.
  if (*at == '}') return at + 1;
  for (;;) {
    nQWJLT100::tJSONParseResult key, value;
    const char* valueAt = nQWJLT100::jsonParseKey(at, &key);
    // The parser's own place is the more exact one; the start of the key is used when it gives
    // none.
    if (!valueAt) return document.refuse(key.at ? key.at : at, status), nullptr;
    // The value is parsed to its end before the callback sees it, so the walk goes on from there
    // whatever the callback does with the value.
    const char* end = nQWJLT100::jsonParseValue(valueAt, &value);
    if (!end) return document.refuse(value.at ? value.at : valueAt, status), nullptr;
    tCaseInsensitiveWString name;
    getString(document, key, at, name, status);
    member(name, value, valueAt);
    // The callback reports through the same status, so its error ends the walk, and null tells the
    // caller that the end was not reached.
    if (status.isFatal()) return nullptr;
    at = skipWhiteSpace(end);
    if (*at == '}') return at + 1;
    if (*at != ',') return document.refuse(at, status), nullptr;
    at = skipWhiteSpace(at + 1);
  }
}

// Calls `element(value record, value position)` for each element. It returns no position, because
// the caller's parse of the array has already found its end.
template <class Element>
void walkArray(const tDocument& document, const nQWJLT100::tJSONParseResult& array, const char* arrayAt,
               tStatus2& status, Element&& element) {
  if (array.kind != nQWJLT100::kJSONArray) return document.refuse(arrayAt, status);
  // The record of an array points at its opening bracket, so the first element is looked for one
  // character further on.
  const char* at = skipWhiteSpace(array.at + 1);
  if (*at == ']') return;
  for (;;) {
    nQWJLT100::tJSONParseResult value;
    const char* end = nQWJLT100::jsonParseValue(at, &value);
    if (!end) return document.refuse(value.at ? value.at : at, status);
    element(value, at);
    // The first element that fails stops the array; the elements after it are not visited.
    if (status.isFatal()) return;
    at = skipWhiteSpace(end);
    if (*at == ']') return;
    if (*at != ',') return document.refuse(at, status);
    at = skipWhiteSpace(at + 1);
  }
}

/// The entries of the object; a value that is no string is refused with its position and, once the rest
/// of the object is read, the name of the object (the entry `nameKey` of a `storageClass` object; none for
/// the header).
void readMembers(const tDocument& document, const nQWJLT100::tJSONParseResult& object, const char* objectAt,
                 tStorageClass storageClass, const tCaseInsensitiveWString& nameKey, tParsedEntries& target,
                 tStatus2& status) {
  if (object.kind != nQWJLT100::kJSONObject) return document.refuse(objectAt, status);
  // Kept apart from the walk's status so that a bad value does not end the walk. In
  // {"Slope":2,"Name":"s1"} the 2 is refused, but the walk goes on and finds the name, so the
  // error can say that it was in s1.
  tStatus2 refused;
  walkObject(
      document, object.at, status,
      [&](const tCaseInsensitiveWString& key, const nQWJLT100::tJSONParseResult& value, const char* valueAt) {
        tParsedAttributeNameValue entry;
        entry.name = key;
        // A fresh status for each value: with a shared one, getString would return at once for the
        // values after a refused one, the name among them.
        tStatus2 reading;
        getString(document, value, valueAt, entry.value, reading);
        if (reading.isFatal()) {
          // Only the first refusal is kept, and refused values do not become entries.
          if (refused.isNotFatal()) refused = reading;
          return;
        }
        // A refused entry is named by where its value stands.
        entry.location = std::make_unique<tStatus2Description>();
        nQWKVRF100::tReportValue(document.positionOf(valueAt))
            .addTo(*entry.location, kUsageCharacterPosition, status);
        if (status.isNotFatal()) target.push_back(std::move(entry));
      });
  if (refused.isNotFatal()) return;
  // The first refusal in the text wins over any later one.
  nameRefusedObject(storageClass, target, nameKey, refused);
  // The walk may have met malformed text after the refused value. That error is cleared first,
  // since it would otherwise stand in the way of the earlier refusal.
  nQWKVRF100::clearStatus(status);
  nQWKVRF100::merge(status, refused);
}

}  // namespace

void tHumanReadableFileStrategyJSON::readTextFile(const std::u16string& path, std::u16string& text,
                                                  std::uint32_t& encoding, tStatus2& status) {
  if (status.isFatal()) return;
  std::error_code error;
  // Separates a file that does not exist from one that cannot be read, whose error comes from the
  // record below.
  if (!std::filesystem::exists(fileSystemPath(path, status), error))
    return raise(status, kErrorStorageContentsUnreadable);
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  fs::tTextEncoding found = fs::kTextUtf8;
  fs::readTextFile(path, text, found, record);
  fold(record, status);
  // On failure the caller's encoding is left as it was.
  if (status.isNotFatal()) encoding = found;
}

void tHumanReadableFileStrategyJSON::writeTextFile(const std::u16string& path, const std::u16string& text,
                                                   std::uint32_t encoding, tStatus2& status) {
  if (status.isFatal()) return;
  // A new file beside the old one takes its place only when it is whole; it has its temporary name only
  // for the rename.
  const std::string to = fileSystemPath(path, status);
  // Without a converted path there is neither a target nor a temporary name, so nothing is opened.
  if (status.isFatal()) return;
  // The process number keeps processes apart and the counter keeps writes within one apart. For
  // "/cfg/a.json" in process 4711 the first name is "/cfg/a.json.~4711-0". It is in the target's
  // own directory, so the rename stays within one file system.
  const std::string from = to + ".~" + std::to_string(getpid()) + "-" + std::to_string(gTemporaryNumber++);
  nOS::tReplacementFile file(
      to, [&](int) { return from; }, 1, std::filesystem::path(to).filename().string() + ".~*");
  if (file.open() != 0) return raise(status, kErrorFileOrValueUnavailable);
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  fs::writeText(file.stream(), text, static_cast<fs::tTextEncoding>(encoding), record);
  // Returns before the replacement, so a text that could not be written whole does not take the
  // place of the old file.
  if (record.isFatal()) return fold(record, status);
  // A write that fails only at this point is reported as a short file; another failure to replace
  // the target, as an unavailable one.
  switch (file.replaceTarget()) {
    case nOS::tReplacementFile::tResult::replaced:
      return;
    case nOS::tReplacementFile::tResult::writeFailed:
      return raise(status, kErrorFileWrittenShort);
    default:
      return raise(status, kErrorFileOrValueUnavailable);
  }
}

void tHumanReadableFileStrategyJSON::read(const tURL& url, const tTypeWordTable& typeWords,
                                          const tNameKeyTable& nameKeys,
                                          const tCaseInsensitiveWString& sectionWord,
                                          tParsedObjectsMap& objects, tParsedEntries& header,
                                          std::uint32_t& encoding, tStatus2& status) const {
  if (status.isFatal()) return;
  // The outputs are emptied before the text is fetched, so a failed read does not leave entries
  // from an earlier one.
  prepareObjectLists(nameKeys, objects, header);
  std::u16string text;
  readConfigurationText(url, text, encoding, status);
  if (status.isFatal()) return;
  // The parser works on pointers into this string, so it has to live, unchanged, until the walk
  // and the check behind it are done.
  const std::string text8 = utf8(text, status);
  if (status.isFatal()) return;
  const tDocument document{text8.c_str()};
  const char* end = walkObject(
      document, document.start, status,
      [&](const tCaseInsensitiveWString& key, const nQWJLT100::tJSONParseResult& value, const char* valueAt) {
        // The section word is tried before the type words. The header may be any member of the
        // document, not just the first.
        if (key == sectionWord)
          return readMembers(document, value, valueAt, tStorageClass::FileHeader, {}, header, status);
        const auto found = typeWords.find(key);
        const auto list = found == typeWords.end() ? objects.end() : objects.find(found->second);
        // An unknown word and a known class without a list are refused alike. The position is that
        // of the value: for {"Foo":[]} it is 7, the opening bracket.
        if (list == objects.end()) {
          return raise(status, kErrorTypeWordUnknown,
                       {{kUsageValueText, key}, {kUsageCharacterPosition, document.positionOf(valueAt)}});
        }
        // Lists are made from the name keys, so a class that got this far has its key. The empty
        // key stands by for the other case, and being a named object it lets the choice below
        // yield a reference.
        const auto nameKey = nameKeys.find(found->second);
        const tCaseInsensitiveWString noKey;
        walkArray(document, value, valueAt, status,
                  [&](const nQWJLT100::tJSONParseResult& element, const char* elementAt) {
                    // The object is added to the list before it is read, so a refused one stays
                    // there partly filled. The fatal status tells the caller not to use the lists.
                    readMembers(document, element, elementAt, found->second,
                                nameKey == nameKeys.end() ? noKey : nameKey->second,
                                list->second.emplace_back(), status);
                  });
      });
  // The configuration is one document: a second one, or anything but white space after it, is malformed.
  if (status.isNotFatal() && end && *skipWhiteSpace(end) != '\0')
    return document.refuse(skipWhiteSpace(end), status);
  // Raised for a missing header and for an empty one alike, and only when the text itself was well
  // formed.
  if (status.isNotFatal() && header.empty()) raise(status, kErrorConfigurationVersionMissing);
}

void tHumanReadableFileStrategyJSON::write(const tURL& url, const tClassTypeWordTable& typeWords,
                                           const tNameKeyTable&, const tCaseInsensitiveWString& sectionWord,
                                           const tParsedObjectsMap& objects, const tParsedEntries& header,
                                           std::uint32_t encoding, tStatus2& status) const {
  if (status.isFatal()) return;
  // The header always comes first, even when empty, so each list after it can begin with a comma.
  // The result has the form {"section":{"key":"value"},"word":[{"key":"value"}]}.
  std::string document = "{";
  appendString(document, utf8(sectionWord, status));
  document.push_back(':');
  appendEntries(document, header, status);
  for (const auto& [storageClass, list] : objects) {
    const auto word = typeWords.find(storageClass);
    // A class without objects gets no member at all, and one without a type word has no key to be
    // written under.
    if (list.empty() || word == typeWords.end()) continue;
    document.push_back(',');
    appendString(document, utf8(word->second, status));
    document += ":[";
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i != 0) document.push_back(',');
      // The name needs no special treatment here: it is already among the object's entries under
      // its name key.
      appendEntries(document, list[i], status);
    }
    document.push_back(']');
  }
  document.push_back('}');
  // An incomplete document is dropped here, before the file or the string is touched.
  if (status.isFatal()) return;
  std::u16string text;
  nQWMERC100::convertUTF8ToWideString(document, text, status);
  writeConfigurationText(url, text, encoding, status);
}

// The encoding is set only for a file that was read; for string storage it keeps the value the
// caller gave it.
void readConfigurationText(const tURL& url, std::u16string& text, std::uint32_t& encoding, tStatus2& status) {
  if (status.isFatal()) return;
  const tURL::tBackingStoreType type = url.getBackingStoreType(status);
  if (status.isFatal()) return raise(status, kErrorUnsupported);
  if (type == tURL::kFile) {
    std::u16string path;
    url.getFileNamePortion(path, status);
    return tHumanReadableFileStrategyJSON::readTextFile(path, text, encoding, status);
  }
  if (type != tURL::kStringStorage) return raise(status, kErrorUnsupported);
  url.getStringBackingContents(text, status);
  // Only an empty string is caught here. An empty text from a file goes on to the parser, which
  // finds no opening brace and refuses it at position 0.
  if (status.isNotFatal() && text.empty()) raise(status, kErrorStorageContentsUnreadable);
}

// The counterpart of readConfigurationText. The encoding matters for a file only; a string takes
// the wide text as it is.
void writeConfigurationText(const tURL& url, const std::u16string& text, std::uint32_t encoding,
                            tStatus2& status) {
  if (status.isFatal()) return;
  const tURL::tBackingStoreType type = url.getBackingStoreType(status);
  if (status.isFatal()) return raise(status, kErrorUnsupported);
  if (type == tURL::kFile) {
    std::u16string path;
    url.getFileNamePortion(path, status);
    return tHumanReadableFileStrategyJSON::writeTextFile(path, text, encoding, status);
  }
  if (type != tURL::kStringStorage) return raise(status, kErrorUnsupported);
  url.setStringBackingContents(text, status);
}

}  // namespace nQWMS100
