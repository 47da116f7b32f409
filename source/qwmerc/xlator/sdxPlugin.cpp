#include "qwmerc/xlator/sdxPlugin.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "qwkvra/status/errorText.h"
#include "qwmerc/json/rawStatusRecord.h"
#include "qwmerc/json/tJSONErrorReporter.h"
#include "qwmerc/reporter/tErrorReporter.h"
#include "qwmerc/strings/stringPacks.h"

namespace nQWKVRF100::qwxlator {

using nQWJLT100::jsonAppendObjectGrowing;
using nQWJLT100::jsonAppendStringGrowing;
using nQWJLT100::jsonGrowContext;
using nQWJLT100::tJSONGrowContext;
using nQWSDX100::tStatus2;

namespace {

constexpr std::uint32_t kReporterPrecision = 6;
/// The pack that renders when the language word names one that cannot be made.
constexpr tLanguageCode kFallbackPack = kFlavourGraphical | kLanguageCodeEnglish;
constexpr const char* kJson1 = "json1";
constexpr const char* kDebugMember = "merc_debug";

const char* skipWhiteSpace(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  return text;
}

/// Whether the text is exactly one well-formed JSON value, white space around it allowed.
bool isOneJSONValue(const char* text) {
  const char* end = nQWJLT100::jsonParseValue(skipWhiteSpace(text), nullptr);
  return end && *skipWhiteSpace(end) == 0;
}

char* copyToCaller(const char* text, std::size_t length, tAllocator allocator, void* context,
                   tErrorTextRecord& record) {
  if (record.code < 0 || !allocator) return nullptr;
  auto* block = static_cast<char*>(allocator(nullptr, length + 1, context, &record));
  if (!block) return nullptr;
  std::memcpy(block, text, length);
  block[length] = 0;
  return block;
}

void raiseWithMessage(tErrorTextRecord& record, tStatusCode code, const char* message,
                      std::source_location where = std::source_location::current()) {
  jsonAppendStringGrowing(nQWJLT100::jsonRaiseError(record, code, nullptr, where), kDebugMember, message,
                          jsonGrowContext(record));
}

/// The string pack of the language word, else the English graphical one; null with the broker's code.
nQWMERC100::iStringResource* createPack(tLanguageCode language, nQWOBK100::tLongStatus& status) {
  for (const std::string& name :
       {nQWMERC100::getStringPackClassName(language), nQWMERC100::getStringPackClassName(kFallbackPack)}) {
    status = 0;
    const nQWOBK100::tClass type = nQWMERC100::findStringPackClass(name, status);
    if (status < 0) continue;
    if (type.isEmpty()) {
      status = kErrorResourceNotFound;
      continue;
    }
    nQWMERC100::iStringResource* pack = nQWMERC100::createStringResource(type, status);
    if (status >= 0 && pack) return pack;
    nQWMERC100::deleteStringResource(pack);
    if (status >= 0) status = kErrorResourceNotFound;
  }
  return nullptr;
}

void destroySDX(Xlator* table) { std::free(table); }

char* sdxGetStaticDesc(Xlator*, std::int32_t code, tLanguageWord language, tAllocator allocator,
                       void* context, tErrorTextRecord* record) {
  if (!record || record->code < 0) return nullptr;
  std::uint32_t index = language & kLanguageMask;
  if (index > kLanguageCodeSimplifiedChinese) index = kLanguageCodeEnglish;
  tStatus2 status;
  nQWMERC100::readStatusJSON(*record, status);
  std::string text;
  if (const nQWMERC100::tStatusMessageLookUp lookUp = nQWMERC100::getStatusMessageLookUp())
    if (const char16_t* message = lookUp(index, code, status))
      nQWMERC100::convertWideStringToUTF8(message, text, status);
  nQWMERC100::createStatusJSON(status, *record);
  return copyToCaller(text.data(), text.size(), allocator, context, *record);
}

char* sdxGetDynamicDesc(Xlator*, const char* json, tLanguageWord language, const char* format,
                        tAllocator allocator, void* context, tErrorTextRecord* record) {
  if (!record || record->code < 0 || !json) return nullptr;
  const tJSONGrowContext grow = jsonGrowContext(*record);

  const char* info = nQWJLT100::jsonFindMember(json, "translator_info");
  nQWJLT100::tJSONParseResult parsed;
  if (!info || !nQWJLT100::jsonParseValue(skipWhiteSpace(info), &parsed) ||
      parsed.kind != nQWJLT100::kJSONObject) {
    char* at = jsonAppendObjectGrowing(nQWJLT100::jsonRaiseError(*record, kErrorInvalidParameter),
                                       kDebugMember, grow);
    at = jsonAppendStringGrowing(at, "msg", "Translator info could not be retrieved. Cannot deserialize.",
                                 grow);
    // The caller's text goes in as a value only when it is one; anything else is quoted, so that it cannot
    // break the error text or add members to it.
    if (isOneJSONValue(json))
      nQWJLT100::jsonAppendRawGrowing(at, "json", json, grow);
    else
      jsonAppendStringGrowing(at, "json", json, grow);
    return nullptr;
  }
  const char* member = nQWJLT100::jsonFindMember(skipWhiteSpace(info), "tStatus2_base64");
  std::size_t length = 0;
  const char* base64 = member ? nQWJLT100::jsonGetStringToken(member, nullptr, &length) : nullptr;
  if (!base64 || length == 0) {
    raiseWithMessage(*record, kErrorInvalidParameter,
                     "Could not retrieve tStatus2 Data. Cannot deserialize.");
    return nullptr;
  }
  tStatus2 decoded;
  if (!nQWMERC100::decodeStatusBase64(base64, length, decoded)) {
    raiseWithMessage(*record, kErrorInvalidParameter, "tStatus2 could not be deserialized from buffer.");
    return nullptr;
  }
  if (!format || std::strcmp(format, kJson1) != 0) {
    char* at = jsonAppendObjectGrowing(nQWJLT100::jsonRaiseError(*record, kErrorUnsupportedFormat),
                                       kDebugMember, grow);
    jsonAppendStringGrowing(at, "format", format ? format : "", grow);
    return nullptr;
  }

  nQWOBK100::tLongStatus broker = 0;
  nQWMERC100::iStringResource* pack = createPack(language, broker);
  if (!pack) {
    char* at = jsonAppendObjectGrowing(nQWJLT100::jsonRaiseError(*record, kErrorResourceNotFound),
                                       kDebugMember, grow);
    at = jsonAppendStringGrowing(at, "msg", "Could not retrieve string pack for reporting", grow);
    nQWJLT100::jsonAppendIntGrowing(at, "localStatusCode", broker, grow);
    return nullptr;
  }
  std::unique_ptr<nQWMERC100::iStringResource, void (*)(nQWMERC100::iStringResource*)> owned(
      pack, [](nQWMERC100::iStringResource* resource) { nQWMERC100::deleteStringResource(resource); });
  std::unique_ptr<nQWMERC100::tJSONErrorReporter> reporter(
      new (std::nothrow) nQWMERC100::tJSONErrorReporter(kReporterPrecision, pack));
  if (!reporter) {
    char* at = jsonAppendObjectGrowing(nQWJLT100::jsonRaiseError(*record, kErrorResourceNotFound),
                                       kDebugMember, grow);
    at = jsonAppendStringGrowing(at, "msg", "Failed to create tJSONErrorReporter", grow);
    nQWJLT100::jsonAppendIntGrowing(at, "localStatusCode", broker, grow);
    return nullptr;
  }
  tStatus2 working;
  nQWMERC100::readStatusJSON(*record, working);
  const std::string document = reporter->createReport(decoded, format, working);
  nQWMERC100::createStatusJSON(working, *record);
  return copyToCaller(document.data(), document.size(), allocator, context, *record);
}

}  // namespace

Xlator* createSDXPlugin(const char*, const char*, tErrorTextRecord* record) {
  if (!record || record->code < 0) return nullptr;
  auto* table = static_cast<Xlator*>(std::malloc(sizeof(Xlator)));
  if (!table) return nullptr;
  *table = Xlator{sizeof(Xlator), destroySDX, sdxGetStaticDesc, sdxGetDynamicDesc};
  return table;
}

}  // namespace nQWKVRF100::qwxlator
