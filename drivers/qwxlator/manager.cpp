// The translator manager: sessions that hand out translator tables by name. It knows a fixed set of
// names; a name is only ever compared, never used as a path. "sdx" is the status translator of
// libqwkvrfu.so, reached through that library's exported entry point; "englishGraphical" renders only
// English for the graphical interface and refuses any other language or flavour, as translators of
// other libraries may.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "qwjlt/tErrorTextRecord.h"
#include "qwkvra/status/errorText.h"
#include "qwkvra/status/translators.h"
#include "qwmerc/xlator/Xlator.h"

namespace {

using nQWJLT100::tErrorTextRecord;
using nQWKVRF100::qwxlator::tAllocator;
using nQWKVRF100::qwxlator::tLanguageWord;
using nQWKVRF100::qwxlator::Xlator;

constexpr tLanguageWord kLanguageMask = 0xFF;
constexpr tLanguageWord kFlavourMask = 0xF00;
constexpr tLanguageWord kGraphicalFlavour = 0x100;

/// A session only counts the tables it handed out, so that each is given back once.
struct tManagerSession {
  std::uint32_t tablesOut = 0;
};

void raise(tErrorTextRecord* record, std::int32_t code, const char* key, const char* message,
           const char* detailKey = nullptr, const char* detail = nullptr) {
  if (!record) return;
  const nQWJLT100::tJSONGrowContext grow = nQWJLT100::jsonGrowContext(*record);
  char* at = nQWJLT100::jsonRaiseError(*record, code);
  at = nQWJLT100::jsonAppendObjectGrowing(at, "qwxlatormgr_debug", grow);
  at = nQWJLT100::jsonAppendStringGrowing(at, key, message, grow);
  if (detailKey) nQWJLT100::jsonAppendStringGrowing(at, detailKey, detail ? detail : "", grow);
}

char* copyText(const std::string& text, tAllocator allocator, void* context, tErrorTextRecord* record) {
  auto* block = static_cast<char*>(allocator(nullptr, text.size() + 1, context, record));
  if (block) std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

void destroyEnglishGraphical(Xlator* table) { delete table; }

char* englishGraphicalDynamicDesc(Xlator*, const char* json, tLanguageWord language, const char* format,
                                  tAllocator allocator, void* context, tErrorTextRecord* record) {
  if (!record || record->code < 0) return nullptr;
  if ((language & kLanguageMask) != 0) {
    raise(record, kErrorLanguageUnsupported, "msg", "only English texts");
    return nullptr;
  }
  if ((language & kFlavourMask) != kGraphicalFlavour) {
    raise(record, kErrorFlavourUnsupported, "msg", "only the graphical interface");
    return nullptr;
  }
  if (!format || std::strcmp(format, "json1") != 0) {
    raise(record, kErrorUnsupportedFormat, "format", format ? format : "");
    return nullptr;
  }
  // The record's own "message", when it has one, as the header.
  std::string header = "Reported by another library";
  if (const char* member = json ? nQWJLT100::jsonFindMember(json, "message") : nullptr) {
    std::size_t length = 0;
    if (const char* token = nQWJLT100::jsonGetStringToken(member, nullptr, &length))
      header.assign(token, length);
  }
  const std::string document = "{\"dynamic\":[{\"type\":\"header\",\"value\":\"" + header +
                               "\"},{\"type\":\"usage\",\"key\":\"Language\",\"value\":\"" +
                               std::to_string(language) + "\"},{\"type\":\"empty\"}],\"debug\":[]}";
  return copyText(document, allocator, context, record);
}

/// The same text in every language: the message names no detail.
char* englishGraphicalStaticDesc(Xlator*, std::int32_t, tLanguageWord, tAllocator allocator, void* context,
                                 tErrorTextRecord* record) {
  if (!record || record->code < 0) return nullptr;
  return copyText("A failure that another library reported.", allocator, context, record);
}

Xlator* createEnglishGraphical(tErrorTextRecord*) {
  return new (std::nothrow) Xlator{sizeof(Xlator), destroyEnglishGraphical, englishGraphicalStaticDesc,
                                   englishGraphicalDynamicDesc};
}

Xlator* createSDX(tErrorTextRecord* record) { return qwxlator_exported_create("sdx", "{}", record); }

struct tKnownTranslator {
  const char* name;
  Xlator* (*create)(tErrorTextRecord* record);
};

constexpr tKnownTranslator kTranslators[] = {
    {"sdx", createSDX},
    {"englishGraphical", createEnglishGraphical},
};

}  // namespace

extern "C" {

void* qwxlatormgr_createSession(tErrorTextRecord* record) {
  if (record && record->code < 0) return nullptr;
  auto* session = new (std::nothrow) tManagerSession;
  if (!session) raise(record, kErrorMemoryFull, "msg", "failed to allocate a session");
  return session;
}

void qwxlatormgr_destroySession(void* session) { delete static_cast<tManagerSession*>(session); }

Xlator* qwxlatormgr_createXlator(void* session, const char* name, tErrorTextRecord* record, std::uint32_t) {
  if (!record || record->code < 0) return nullptr;
  if (!session) {
    raise(record, kErrorInvalidParameter, "msg", "no session");
    return nullptr;
  }
  for (const tKnownTranslator& known : kTranslators) {
    if (!name || std::strcmp(known.name, name) != 0) continue;
    Xlator* table = known.create(record);
    if (table) ++static_cast<tManagerSession*>(session)->tablesOut;
    return table;
  }
  raise(record, kErrorResourceNotFound, "msg", "unknown translator", "name", name);
  return nullptr;
}

void qwxlatormgr_destroyXlator(void* session, Xlator* table) {
  if (!table) return;
  if (session) --static_cast<tManagerSession*>(session)->tablesOut;
  if (table->destroy) table->destroy(table);
}
}
