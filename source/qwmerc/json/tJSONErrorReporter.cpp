/*
 * Builds a JSON object with the arrays "dynamic" and "debug" for a status, and renders statuses
 * whose description is itself JSON through a message translator. For the first, a reader picked by
 * the description fills both arrays through one cursor over a heap block that can move as it
 * grows. For the second, the working status travels in an error-text record through a translator
 * session and is merged back when the session ends. The session must therefore be finished before
 * the working status is used for the result.
 */
#include "qwmerc/json/tJSONErrorReporter.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/translators.h"
#include "qwmarlet/raise.h"
#include "qwmerc/json/json1Format.h"
#include "qwmerc/json/rawStatusRecord.h"
#include "qwmerc/reporter/reportSwitches.h"
#include "qwmerc/strings/appendText.h"
#include "qwmerc/strings/stringPacks.h"
#include "qwmerc/valueFormatting.h"
#include "qwmerc/xlator/translator.h"
#include "qwsdxu/tJSONStatusDescription.h"

namespace nQWMERC100 {

namespace xl = nQWKVRF100::qwxlator;

namespace {

// The size of the first block only; growDocument doubles it as needed, to 512, 1024 and so on.
constexpr std::size_t kDocumentSize = 256;
constexpr const char* kDefaultTranslator = "qwxlator_default";
constexpr const char* kJson1 = "json1";
constexpr std::uint32_t kJSONReporterPrecision = 6;

/// The document text: a heap block in the layout of the JSON builder, doubled when full.
struct tDocument {
  char* text = nullptr;
  std::size_t size = 0;

  // The block comes from malloc and realloc, so it has to go back through free.
  ~tDocument() { std::free(text); }
};

// The grow callback of the JSON builder. It returns the place in the new block that matches
// `position`, or null when there is no block or no memory. After a failed realloc the old block
// stays in the document, so its text can still be read and is freed as usual.
char* growDocument(char* position, void* context) {
  auto& document = *static_cast<tDocument*>(context);
  if (!position || !document.text) return nullptr;
  // The offset is taken before realloc, which may move the block and leave `position` dangling.
  const std::ptrdiff_t offset = position - document.text;
  const std::size_t size = document.size * 2;
  char* grown = static_cast<char*>(std::realloc(document.text, size));
  if (!grown) return nullptr;
  const std::size_t length = std::strlen(grown);
  // Clears everything behind the text, the old sentinel included, before the new one is set.
  // Growing from 256 to 512 bytes wipes the byte at 255 and puts the sentinel at 511.
  std::memset(grown + length, 0, size - length);
  grown[size - 1] = nQWJLT100::kBufferSentinel;
  document.text = grown;
  document.size = size;
  return grown + offset;
}

std::string termInUTF8(const iStringResource* resource, tAuxiliaryTerm term, tStatus2& working) {
  tTextCollector adder;
  getAuxiliaryTermStringFromStringResource(resource, term, adder, working);
  std::string utf8;
  convertWideStringToUTF8(adder.text, utf8, working);
  return utf8;
}

/// Steps the cursor out of the array that it fills.
void leaveArray(tJson1EntryCursor& cursor) {
  // A null position marks a document that could not grow. It has to stay null, because
  // createReport tests for it at the end and null plus one would hide the failure.
  cursor.position = cursor.position ? cursor.position + 1 : nullptr;
}

void appendSourceEntries(const tStatus2& status, const iStringResource* resource, tJson1EntryCursor& cursor,
                         tStatus2& working) {
  // The line number is turned into text first, so that all three rows can be written by the same
  // loop as header plus value.
  std::u16string line;
  formatUnsignedLong(status.getLine(), line, working);
  std::string lineText;
  convertWideStringToUTF8(line, lineText, working);
  const struct {
    tAuxiliaryTerm term;
    std::string value;
  } rows[] = {
      {kTermComponentHeader, status.getComponent()},
      {kTermFileHeader, status.getFile()},
      {kTermLineHeader, lineText},
  };
  for (const auto& [term, value] : rows) {
    std::string text;
    try {
      text = termInUTF8(resource, term, working) + value;
    } catch (const std::bad_alloc&) {
      noteOutOfMemory(working);
    }
    nJson1Format::appendElaborationEntry(cursor, text, working);
    nJson1Format::appendEmptyEntry(cursor, working);
  }
}

void appendCallStackEntry(const tStatus2& status, const iStringResource* resource, tJson1EntryCursor& cursor,
                          tStatus2& working) {
  // Printing the frames and wording the header work on a copy, so their errors do not spoil the
  // report. Only running out of memory while the text is put together is noted in the working
  // status.
  tStatus2 copy = working;
  const std::vector<std::string> frames = printCallStackFrames(status, copy);
  std::string text;
  try {
    text = termInUTF8(resource, kTermCallStackHeader, copy) + "\n";
    for (const std::string& frame : frames) {
      // A fatal copy stops the list, but the frames added up to then are still written. Two good
      // frames give the header line followed by two lines indented by four spaces.
      if (copy.isFatal()) break;
      text += "    " + frame + "\n";
    }
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(working);
  }
  if (working.isNotFatal()) nJson1Format::appendElaborationEntry(cursor, text, working);
  nJson1Format::appendEmptyEntry(cursor, working);
}

/// What the error-text record held before the first attempt of a translation.
struct tRecordSnapshot {
  std::int32_t code = 0;
  std::string text;
  bool hadText = false;

  // Remembers a null text apart from an empty one, because restore treats the two differently.
  explicit tRecordSnapshot(const nQWJLT100::tErrorTextRecord& record)
      : code(record.code), text(record.text ? record.text : ""), hadText(record.text != nullptr) {}
  // Puts back the code and the text. A record that had no text at first but has gained one gets
  // "{}", so nothing of the failed attempt remains in it.
  void restore(nQWJLT100::tErrorTextRecord& record) const {
    record.code = code;
    if (hadText)
      nQWJLT100::jsonSetText(record, text.c_str());
    else if (record.text)
      nQWJLT100::jsonSetText(record, "{}");
  }
};

/// A translator session over a record that carries the working status.
class tTranslation {
 public:
  // The working status is written into the record before the session is created over it, so the
  // translator calls start from the errors already known.
  explicit tTranslation(const tStatus2& working) {
    createStatusJSON(working, record);
    session = xl::createSession(record);
  }
  // Returns the text through the same reallocText that the translator calls were given to allocate
  // it.
  ~tTranslation() {
    xl::destroySession(session);
    xl::reallocText(text, 0, nullptr, nullptr);
  }
  /// Ends the session and hands the record's outcome to the working status.
  void finish(tStatus2& working) {
    // The session is ended before the record is read back, and the pointer is cleared so that the
    // destructor does not pass on a session already destroyed. The text is left alone:
    // getMessageText still reads it after this call.
    xl::destroySession(session);
    session = nullptr;
    readStatusJSON(record, working);
  }

  nQWJLT100::tOwnedErrorTextRecord record;
  xl::Session* session = nullptr;
  char* text = nullptr;
};

}  // namespace

// The checks and allocations before the first array return an empty string on failure. Later
// errors do not stop the method: it still closes the arrays and returns the text built so far,
// with the error in `working`.
std::string tJSONErrorReporter::createReport(const tStatus2& status, const char* format,
                                             tStatus2& working) const {
  if (working.isFatal()) return {};
  if (!format || std::strcmp(format, kJson1) != 0) {
    nQWKVRF100::raise(working, kErrorUnsupported);
    return {};
  }
  tDocument document;
  document.text = static_cast<char*>(std::malloc(kDocumentSize));
  if (!document.text) {
    nQWKVRF100::raise(working, kErrorOutOfMemory);
    return {};
  }
  document.size = kDocumentSize;
  // The arrays are added as members, so the text must be an object from the start.
  nQWJLT100::jsonCopyText(document.text, document.size, "{}");
  // The cursor carries the grow callback with the document as its context. Since the block may
  // move, the finished text is read from document.text and not from a pointer kept from here.
  tJson1EntryCursor cursor{document.text, {growDocument, &document}};

  std::unique_ptr<tStatusReaderSet> readers = createStatusReaders();
  if (!readers) {
    nQWKVRF100::raise(working, kErrorOutOfMemory);
    return {};
  }
  const nQWSDX100::iStatus2Description* description = status.getDescription();
  iStatus2DescriptionReader& reader = description ? selectStatusReader(*readers, description) : readers->none;
  reader.setFloatingPointPrecision(_precision);
  reader.setStringResource(_stringResource);

  cursor.position = nQWJLT100::jsonAppendArrayGrowing(cursor.position, "dynamic", cursor.grow);
  // The same reader runs twice, with debug mode 0 for "dynamic" and 1 for "debug". The mode has to
  // be set before each run, as the reader may choose its entries by it.
  reader.setDebugMode(0);
  reader.writeJson1Entries(description, cursor, working);
  if (working.isNotFatal()) {
    const std::u16string secondary = reader.getSecondaryText(status, working);
    // Without a secondary text the header is left out too. JSON descriptions take this way, as
    // their reader returns an empty one.
    if (!secondary.empty()) {
      const std::string header = termInUTF8(_stringResource, kTermSecondaryTextHeader, working);
      std::string text;
      convertWideStringToUTF8(secondary, text, working);
      if (working.isNotFatal()) nJson1Format::appendHeaderEntry(cursor, header, working);
      if (working.isNotFatal()) nJson1Format::appendElaborationEntry(cursor, text, working);
      nJson1Format::appendEmptyEntry(cursor, working);
    }
  }
  // Done even after an error, so that "debug" becomes a sibling of "dynamic" and is not nested in
  // it.
  leaveArray(cursor);

  cursor.position = nQWJLT100::jsonAppendArrayGrowing(cursor.position, "debug", cursor.grow);
  reader.setDebugMode(1);
  reader.writeJson1Entries(description, cursor, working);
  if (working.isNotFatal()) {
    appendSourceEntries(status, _stringResource, cursor, working);
    if (isRegistryValuePresent(kReportSwitchKey, kCallStackSwitch, working))
      appendCallStackEntry(status, _stringResource, cursor, working);
  }
  leaveArray(cursor);

  // The checks for a fatal status keep an earlier error from being replaced by this more general
  // one.
  if (!cursor.position && working.isNotFatal()) nQWKVRF100::raise(working, kErrorOutOfMemory);
  if (!*document.text && working.isNotFatal()) nQWKVRF100::raise(working, kErrorInvalidArgument);
  try {
    return std::string(document.text);
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(working, kErrorOutOfMemory);
    return {};
  }
}

std::u16string tJSONStatusDescriptionRdr::getSecondaryText(const tStatus2&, tStatus2&) const { return {}; }

// Looks up the message by status code with the translator that the description names. The default
// name stays when the description is not JSON, has no "translator" member, or holds something
// other than a string there: {"translator":"sdx"} selects "sdx".
std::u16string tJSONStatusDescriptionRdr::getMessageText(const tStatus2& status, tStatus2& working) const {
  if (working.isFatal()) return {};
  const nQWSDX100::iStatus2Description* description = status.getDescription();
  const auto* json = description ? nQWOBK100::classCast<nQWSDX100::tJSONStatusDescription>(
                                       static_cast<const nQWOBK100::tObject*>(description))
                                 : nullptr;
  std::string name = kDefaultTranslator;
  if (json)
    if (const char* member = nQWJLT100::jsonFindMember(json->getJSON(), "translator")) {
      std::size_t length = 0;
      if (const char* token = nQWJLT100::jsonGetStringToken(member, nullptr, &length))
        name.assign(token, length);
    }

  tTranslation translation(working);
  // A negative code means that the record already carries an error, so no lookup is made.
  if (translation.record.code >= 0)
    translation.text = xl::getStaticDesc(*translation.session, status.code, name.c_str(),
                                         getLanguageCodeForStringPack(_stringPackClassName), xl::reallocText,
                                         nullptr, translation.record);
  translation.finish(working);
  std::u16string text;
  // The code is tested again because the lookup may have set it; a text that came with an error is
  // dropped.
  if (translation.text && translation.record.code >= 0)
    convertUTF8ToWideString(translation.text, text, working);
  return text;
}

// Asks the translator for a json1 document, with at most one retry in another language or flavour,
// and formats its arrays as text appended to `report`. When no document comes back, the report
// stays as it was and the record's error goes to the working status.
void tJSONStatusDescriptionRdr::createReport(const nQWSDX100::iStatus2Description* description,
                                             std::u16string& report, tStatus2& working) const {
  if (working.isFatal() || !description) return;
  const auto* json = nQWOBK100::classCast<nQWSDX100::tJSONStatusDescription>(
      static_cast<const nQWOBK100::tObject*>(description));
  if (!json) return;
  const tLanguageCode language = getLanguageCodeForStringPack(_stringPackClassName);
  const tLanguageCode flavour = language & kFlavourMask;
  const tLanguageCode languageByte = language & kLanguageMask;

  // The format rows keep only the c_str pointers of these strings, so both must be complete before
  // the rows are filled and must stay unchanged until formatting is over.
  std::string listSeparator, labelSuffix;
  labelSuffix = termInUTF8(_stringResource, kTermLabelSuffix, working);
  listSeparator = termInUTF8(_stringResource, kTermListSeparator, working);
  xl::DynamicItemFormat header{};
  header.itemPrefix = "<B>";
  header.itemSuffix = "</B>\n";
  xl::DynamicItemFormat usage{};
  usage.itemSuffix = "\n";
  usage.keySuffix = labelSuffix.c_str();
  usage.elementSeparator = listSeparator.c_str();
  xl::DynamicItemFormat plain{};
  plain.itemSuffix = "\n";
  plain.keySuffix = ": ";
  plain.elementSeparator = ", ";
  const xl::DynamicItemFormatRow graphicalTable[] = {{"header", header}, {"usage", usage}, {nullptr, plain}};
  // There is no "header" row here, so the <B> tags appear only in the graphical flavour.
  const xl::DynamicItemFormatRow otherTable[] = {{"usage", usage}, {nullptr, plain}};
  const xl::DynamicItemFormatRow* table = flavour == kFlavourGraphical ? graphicalTable : otherTable;

  tTranslation translation(working);
  // Taken before the first attempt, which may overwrite the record with its refusal.
  const tRecordSnapshot before(translation.record);
  translation.text = xl::getDynamicDesc(*translation.session, json->getJSON(), language, kJson1,
                                        xl::reallocText, nullptr, translation.record);
  if (!translation.text) {
    // An unsupported language is retried with the language byte 0 in the same flavour, an
    // unsupported flavour with the same language in the graphical one. If the request already had
    // that form, or failed for another reason, `retry` equals `language` and no second call is
    // made.
    tLanguageCode retry = language;
    if (translation.record.code == kErrorLanguageUnsupported && languageByte != 0)
      retry = flavour;
    else if (translation.record.code == kErrorFlavourUnsupported && flavour != kFlavourGraphical)
      retry = languageByte | kFlavourGraphical;
    if (retry != language) {
      // The retry starts from the record as it was, not from the refusal.
      before.restore(translation.record);
      translation.text = xl::getDynamicDesc(*translation.session, json->getJSON(), retry, kJson1,
                                            xl::reallocText, nullptr, translation.record);
    }
  }
  if (!translation.text) return translation.finish(working);

  xl::TextBuffer text;
  if (const char* dynamic = nQWJLT100::jsonFindMember(translation.text, "dynamic"))
    xl::formatDynamicReportItems(table, dynamic, text, translation.record);
  // The debug items go into the same buffer behind the dynamic ones. Either the reader's debug
  // mode or the registry switch is enough to show them.
  if (_debugMode || isRegistryValuePresent(kReportSwitchKey, kSourceSwitch, working))
    if (const char* debug = nQWJLT100::jsonFindMember(translation.text, "debug"))
      xl::formatDynamicReportItems(table, debug, text, translation.record);
  // Comes after formatting, which reports into the record too, so that those errors also reach the
  // working status.
  translation.finish(working);

  std::u16string wide;
  convertUTF8ToWideString(std::string_view(text.c_str(), text.length), wide, working);
  appendText(report, wide, working);
}

namespace {

bool isJSONDescription(const nQWSDX100::iStatus2Description& description) {
  return nQWOBK100::classCast<nQWSDX100::tJSONStatusDescription>(
             static_cast<const nQWOBK100::tObject*>(&description)) != nullptr;
}

// A failed allocation gives an empty pointer instead of an exception.
std::unique_ptr<iStatus2DescriptionReader> createJSONReader() {
  return std::unique_ptr<iStatus2DescriptionReader>(new (std::nothrow) tJSONStatusDescriptionRdr());
}

}  // namespace

const tJSONReaderPlugIn kJSONReaderPlugIn{isJSONDescription, createJSONReader};

void statusDescriptionToJson(const tStatus2& status, const iStringResource* resource, std::u16string& json) {
  // Collects the errors of the whole call and is dropped on return, so the caller sees only what
  // happens to `json`.
  tStatus2 local;
  if (!resource) return nQWKVRF100::raise(local, kErrorMissingObject);
  std::unique_ptr<tJSONErrorReporter> reporter(new (std::nothrow)
                                                   tJSONErrorReporter(kJSONReporterPrecision, resource));
  // Up to here `json` keeps its old content. From here on it is replaced, even when the report
  // failed and the document is empty or cut short.
  if (!reporter) return;
  const std::string document = reporter->createReport(status, kJson1, local);
  std::u16string wide;
  convertUTF8ToWideString(document, wide, local);
  json = std::move(wide);
}

}  // namespace nQWMERC100
