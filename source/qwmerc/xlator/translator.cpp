#include "qwmerc/xlator/translator.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "os/loader.h"
#include "qwaosk/registry.h"
#include "qwdynlib/qwdynlib.h"
#include "qwkvra/status/errorText.h"
#include "qwmerc/xlator/explanations.h"
#include "qwmerc/xlator/sdxPlugin.h"

namespace nQWKVRF100::qwxlator {

using nQWJLT100::jsonAppendObjectGrowing;
using nQWJLT100::jsonAppendStringGrowing;
using nQWJLT100::jsonGrowContext;
using nQWJLT100::tJSONGrowContext;
using nQWJLT100::tJSONParseResult;

namespace {

constexpr std::size_t kInitialCacheCapacity = 4;
constexpr std::size_t kSmallestGrownCache = 8;
constexpr const char* kDebugMember = "qwxlator_debug";

/// Raises `code` and opens the debug object; returns the position inside it, or null.
char* raiseWithDebug(tErrorTextRecord& record, tStatusCode code,
                     std::source_location where = std::source_location::current()) {
  char* at = nQWJLT100::jsonRaiseError(record, code, nullptr, where);
  return at ? jsonAppendObjectGrowing(at, kDebugMember, jsonGrowContext(record)) : nullptr;
}

void raiseWithMessage(tErrorTextRecord& record, tStatusCode code, const char* key, const char* message,
                      const char* detailKey, const char* detail,
                      std::source_location where = std::source_location::current()) {
  const tJSONGrowContext grow = jsonGrowContext(record);
  char* at = jsonAppendStringGrowing(raiseWithDebug(record, code, where), key, message, grow);
  if (detailKey) jsonAppendStringGrowing(at, detailKey, detail ? detail : "", grow);
}

// ---- registration lists

template <class Entry>
struct tRegistrationList {
  Entry* head = nullptr;

  void link(Entry& entry) noexcept {
    entry.link.previous = nullptr;
    entry.link.next = head;
    if (head) head->link.previous = &entry;
    head = &entry;
  }
  void unlink(Entry& entry) noexcept {
    if (entry.link.previous) entry.link.previous->link.next = entry.link.next;
    if (entry.link.next) entry.link.next->link.previous = entry.link.previous;
    if (head == &entry) head = entry.link.next;
    entry.link = {};
  }
};

tRegistrationList<XlatorRegistration> builtInXlators;
tRegistrationList<ExportedXlatorRegistration> exportedXlators;

void doNothing(Xlator*) {}

Xlator* createDefaultXlator(const char*, const char*, tErrorTextRecord* record) {
  static Xlator table{sizeof(Xlator), doNothing, defaultGetStaticDesc, nullptr};
  return record && record->code < 0 ? nullptr : &table;
}

XlatorRegistration defaultXlatorRegistration{"qwxlator_default", "{}", createDefaultXlator};
ExportedXlatorRegistration sdxRegistration{"sdx", createSDXPlugin};

// ---- the cache

void destroyEntry(CachedXlator& entry) {
  if (entry.table && entry.deleter) entry.deleter->destroyXlator(entry.table);
  entry.~CachedXlator();
}

bool reserveCache(Session& session, std::size_t capacity, tErrorTextRecord& record) {
  if (capacity <= session.cacheCapacity) return true;
  auto* block = static_cast<CachedXlator*>(allocateOrFail(capacity * sizeof(CachedXlator), record));
  if (!block) return false;
  // Ownership of each translator moves with its entry; none is destroyed by the move.
  for (std::size_t each = 0; each < session.cacheCount; ++each) {
    new (&block[each]) CachedXlator(std::move(session.cache[each]));
    session.cache[each].~CachedXlator();
  }
  std::free(session.cache);
  session.cache = block;
  session.cacheCapacity = capacity;
  return true;
}

bool addToCache(Session& session, const char* name, Xlator* table, const DestroyXlator& deleter,
                tErrorTextRecord& record) {
  const std::size_t needed = session.cacheCount + 1;
  if (needed > session.cacheCapacity) {
    std::size_t capacity = session.cacheCapacity + session.cacheCapacity / 2;
    if (capacity < kSmallestGrownCache) capacity = kSmallestGrownCache;
    if (capacity < needed) capacity = needed;
    if (!reserveCache(session, capacity, record)) return false;
  }
  CachedXlator* entry = new (&session.cache[session.cacheCount]) CachedXlator();
  if (!assignText(entry->name, name, std::strlen(name), record)) {
    entry->~CachedXlator();
    return false;
  }
  entry->table = table;
  entry->deleter = &deleter;
  ++session.cacheCount;
  return true;
}

// ---- the translator manager

void unloadTranslatorManager(Session& session) {
  if (session.managerDestroySession && session.managerSession)
    session.managerDestroySession(session.managerSession);
  if (session.managerLibrary) nOS::unloadLibrary(session.managerLibrary);
  session.managerLibrary = nullptr;
  session.managerSession = nullptr;
  session.managerCreateSession = nullptr;
  session.managerDestroySession = nullptr;
  session.managerCreateXlator = nullptr;
  session.managerDestroyXlator = nullptr;
}

template <class Function>
Function symbol(void* library, const char* name, tErrorTextRecord& record) {
  return reinterpret_cast<Function>(qwdynlib_symbol(library, name, &record));
}

void loadTranslatorManager(Session& session, tErrorTextRecord& record) {
  if (record.code < 0 || session.managerLibrary) return;
  if (session.loadFailure.code < 0) {
    nQWJLT100::jsonMergeErrorRecord(record, session.loadFailure);
    return;
  }
  std::u16string systemFolder;
  nQWAOSK000::getSystemDirectory(systemFolder, record);
  TextBuffer path;
  appendUTF16AsUTF8(systemFolder.data(), systemFolder.data() + systemFolder.size(), path, record);
  trimText(path, record);
  appendByte(path, '\\', record);
  appendText(path, kManagerLibrary, kManagerLibrary + std::strlen(kManagerLibrary), record);
  if (record.code < 0) return;

  session.managerLibrary = qwdynlib_load(path.c_str(), 0, &record);
  if (session.managerLibrary) {
    session.managerCreateSession =
        symbol<tManagerCreateSession>(session.managerLibrary, kManagerCreateSession, record);
    session.managerDestroySession =
        symbol<tManagerDestroySession>(session.managerLibrary, kManagerDestroySession, record);
    session.managerCreateXlator =
        symbol<tManagerCreateXlator>(session.managerLibrary, kManagerCreateXlator, record);
    session.managerDestroyXlator =
        symbol<tManagerDestroyXlator>(session.managerLibrary, kManagerDestroyXlator, record);
    if (record.code >= 0) session.managerSession = session.managerCreateSession(&record);
  }
  if (record.code < 0) {
    unloadTranslatorManager(session);
    nQWJLT100::jsonMergeErrorRecord(session.loadFailure, record);
  }
}

// ---- rendering json1 items

const char* skipWhiteSpace(const char* text) {
  while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n') ++text;
  return text;
}

bool appendPiece(TextBuffer& text, const char* piece, tErrorTextRecord& record) {
  return !piece || appendText(text, piece, piece + std::strlen(piece), record);
}

bool appendUnescaped(TextBuffer& text, const char* token, std::size_t length, tErrorTextRecord& record) {
  if (!reserveText(text, text.length + length, record)) return false;
  char* end = nQWJLT100::jsonUnescapeString(token, length, text.data + text.length);
  if (!end) {
    text.data[text.length] = 0;
    return false;
  }
  text.length = static_cast<std::size_t>(end - text.data);
  return true;
}

void raiseInvalidItems(tErrorTextRecord& record, const char* message, const char* items,
                       const char* detailKey, const char* detail,
                       std::source_location where = std::source_location::current()) {
  const tJSONGrowContext grow = jsonGrowContext(record);
  char* at = raiseWithDebug(record, kErrorInvalidParameter, where);
  at = jsonAppendStringGrowing(at, "formatDynamicReportItems", message, grow);
  at = jsonAppendStringGrowing(at, "json1DynamicObjectBegin", items, grow);
  if (detailKey) jsonAppendStringGrowing(at, detailKey, detail, grow);
}

bool formatDynamicValue(const DynamicItemFormat& format, const char* value, const tJSONParseResult& parsed,
                        TextBuffer& text, tErrorTextRecord& record) {
  if (!appendPiece(text, format.stringPrefix, record)) return false;
  if (parsed.kind != nQWJLT100::kJSONString) {
    const tJSONGrowContext grow = jsonGrowContext(record);
    char* at = raiseWithDebug(record, kErrorInvalidParameter);
    at = jsonAppendStringGrowing(at, "formatDynamicReportItems",
                                 "json1 dynamic object invalid. value can only be string", grow);
    nQWJLT100::jsonAppendUIntGrowing(at, "value type", parsed.kind, grow);
    return false;
  }
  if (!appendUnescaped(text, parsed.at, parsed.length, record)) {
    raiseInvalidItems(record, "json1 dynamic object invalid. something's wrong with value item", "", "value",
                      value);
    return false;
  }
  return appendPiece(text, format.stringSuffix, record);
}

const DynamicItemFormat& formatOf(const DynamicItemFormatRow* table, const char* type, std::size_t length) {
  const DynamicItemFormatRow* row = table;
  for (; row->type; ++row)
    if (std::strlen(row->type) == length && std::memcmp(row->type, type, length) == 0) return row->format;
  return row->format;
}

bool formatItem(const DynamicItemFormatRow* table, const char* items, const char* item, TextBuffer& text,
                tErrorTextRecord& record) {
  std::size_t typeLength = 0;
  const char* typeAt = nQWJLT100::jsonFindMember(item, "type");
  const char* type = typeAt ? nQWJLT100::jsonGetStringToken(typeAt, "", &typeLength) : "";
  const DynamicItemFormat& format = formatOf(table, type, typeLength);
  if (!appendPiece(text, format.itemPrefix, record)) return false;

  if (const char* keyAt = nQWJLT100::jsonFindMember(item, "key")) {
    std::size_t keyLength = 0;
    const char* key = nQWJLT100::jsonGetStringToken(keyAt, nullptr, &keyLength);
    if (key && keyLength > 0) {
      if (!appendPiece(text, format.keyPrefix, record)) return false;
      if (!appendUnescaped(text, key, keyLength, record)) {
        raiseInvalidItems(record, "json1 dynamic object invalid. something's wrong with value item", items,
                          "value", keyAt);
        return false;
      }
      if (!appendPiece(text, format.keySuffix, record)) return false;
    }
  }

  if (const char* valueAt = nQWJLT100::jsonFindMember(item, "value")) {
    tJSONParseResult value;
    if (!nQWJLT100::jsonParseValue(valueAt, &value)) {
      raiseInvalidItems(record, "json1 dynamic object invalid. something's wrong with value item", items,
                        "value", valueAt);
      return false;
    }
    if (!appendPiece(text, format.valuePrefix, record)) return false;
    if (value.kind == nQWJLT100::kJSONArray) {
      const char* at = skipWhiteSpace(valueAt + 1);
      bool first = true;
      while (*at != ']') {
        tJSONParseResult element;
        const char* end = nQWJLT100::jsonParseValue(at, &element);
        if (!end) return false;  // cannot be: the whole array parsed
        if (!first && !appendPiece(text, format.elementSeparator, record)) return false;
        if (!formatDynamicValue(format, at, element, text, record)) return false;
        first = false;
        at = skipWhiteSpace(end);
        if (*at == ',') at = skipWhiteSpace(at + 1);
      }
    } else if (!formatDynamicValue(format, valueAt, value, text, record)) {
      return false;
    }
    if (!appendPiece(text, format.valueSuffix, record)) return false;
  }
  return appendPiece(text, format.itemSuffix, record);
}

}  // namespace

XlatorRegistration* firstXlatorRegistration() noexcept { return builtInXlators.head; }
ExportedXlatorRegistration* firstExportedXlatorRegistration() noexcept { return exportedXlators.head; }

[[gnu::section(".text.startup")]] void startUp() {
  builtInXlators.link(defaultXlatorRegistration);
  exportedXlators.link(sdxRegistration);
}

void shutDown() {
  exportedXlators.unlink(sdxRegistration);
  builtInXlators.unlink(defaultXlatorRegistration);
}

void DestroyLocalXlator::destroyXlator(Xlator* table) const {
  if (table && table->destroy) table->destroy(table);
}

void DestroyExportedXlator::destroyXlator(Xlator* table) const {
  if (_session.managerDestroyXlator) _session.managerDestroyXlator(_session.managerSession, table);
}

Session::Session() : destroyExported(*this) {}

Session* createSession(tErrorTextRecord& record) {
  if (record.code < 0) return nullptr;
  void* block = std::malloc(sizeof(Session));
  if (!block) {
    raiseWithMessage(record, kErrorMemoryFull, "debug", "failed to allocate Session memory", nullptr,
                     nullptr);
    return nullptr;
  }
  auto* session = new (block) Session();
  if (!reserveCache(*session, kInitialCacheCapacity, record)) {
    destroySession(session);
    return nullptr;
  }
  return session;
}

void destroySession(Session* session) {
  if (!session) return;
  for (std::size_t each = 0; each < session->cacheCount; ++each) destroyEntry(session->cache[each]);
  std::free(session->cache);
  session->cache = nullptr;
  session->cacheCount = session->cacheCapacity = 0;
  unloadTranslatorManager(*session);
  session->loadFailure.grow(&session->loadFailure, 0);
  session->~Session();
  std::free(session);
}

Xlator* getXlator(Session& session, const char* name, tErrorTextRecord& record) {
  if (record.code < 0 || !name) return nullptr;
  for (std::size_t each = 0; each < session.cacheCount; ++each)
    if (std::strcmp(session.cache[each].name.c_str(), name) == 0 && session.cache[each].table)
      return session.cache[each].table;

  for (XlatorRegistration* entry = firstXlatorRegistration(); entry; entry = entry->link.next) {
    if (std::strcmp(entry->name, name) != 0) continue;
    Xlator* table = entry->create(entry->name, entry->registrationInfo, &record);
    if (record.code < 0 || !table) return nullptr;
    if (!addToCache(session, name, table, session.destroyLocal, record)) {
      session.destroyLocal.destroyXlator(table);
      return nullptr;
    }
    return table;
  }

  loadTranslatorManager(session, record);
  if (record.code < 0) return nullptr;
  Xlator* table = session.managerCreateXlator(session.managerSession, name, &record, 0);
  if (record.code < 0 || !table) return nullptr;
  if (!addToCache(session, name, table, session.destroyExported, record)) {
    session.managerDestroyXlator(session.managerSession, table);
    return nullptr;
  }
  return table;
}

char* getStaticDesc(Session& session, std::int32_t code, const char* name, tLanguageWord language, tAllocator,
                    void*, tErrorTextRecord& record) {
  Xlator* table = getXlator(session, name, record);
  if (!table) return nullptr;
  if (!table->getStaticDesc) {
    raiseWithMessage(record, kErrorResourceNotFound, "debug", "xlator doesn't support getStaticDesc",
                     "xlatorName", name);
    return nullptr;
  }
  // Texts always come from reallocText, whatever the caller passed.
  return table->getStaticDesc(table, code, language, reallocText, nullptr, &record);
}

char* getDynamicDesc(Session& session, const char* json, tLanguageWord language, const char*, tAllocator,
                     void*, tErrorTextRecord& record) {
  if (record.code < 0) return nullptr;
  std::size_t length = 0;
  const char* member = json ? nQWJLT100::jsonFindMember(json, "translator") : nullptr;
  const char* token = member ? nQWJLT100::jsonGetStringToken(member, nullptr, &length) : nullptr;
  if (!token || length == 0) {
    raiseWithMessage(record, kErrorResourceNotFound, "debug", "could not find translator key in json", "json",
                     json);
    return nullptr;
  }
  TextBuffer name;
  if (!assignText(name, token, length, record)) return nullptr;
  Xlator* table = getXlator(session, name.c_str(), record);
  if (!table) return nullptr;
  if (!table->getDynamicDesc) {
    raiseWithMessage(record, kErrorResourceNotFound, "debug", "xlator doesn't support getDynamicDesc",
                     "xlatorName", name.c_str());
    return nullptr;
  }
  return table->getDynamicDesc(table, json, language, "json1", reallocText, nullptr, &record);
}

void* reallocText(void* pointer, std::size_t size, void*, tErrorTextRecord* record) {
  if (size == 0) {
    std::free(pointer);
    return nullptr;
  }
  if (record && record->code < 0) return nullptr;
  void* block = std::realloc(pointer, size);
  if (!block && record)
    raiseWithMessage(*record, kErrorMemoryFull, "debug", "realloc failed", nullptr, nullptr);
  return block;
}

void formatDynamicReportItems(const DynamicItemFormatRow* table, const char* items, TextBuffer& output,
                              tErrorTextRecord& record) {
  if (record.code < 0 || !items || !table) return;
  const char* at = skipWhiteSpace(items);
  if (*at != '[') return;
  at = skipWhiteSpace(at + 1);
  TextBuffer text;
  while (*at != ']' && *at) {
    tJSONParseResult element;
    const char* end = nQWJLT100::jsonParseValue(at, &element);
    if (!end || element.kind != nQWJLT100::kJSONObject) {
      raiseInvalidItems(record, "json1 dynamic object invalid. each array item must be an object", items,
                        nullptr, nullptr);
      return;
    }
    if (!formatItem(table, items, at, text, record)) return;
    at = skipWhiteSpace(end);
    if (*at != ',') break;
    at = skipWhiteSpace(at + 1);
  }
  if (record.code < 0) return;
  if (text.length > 0) appendText(output, text.data, text.data + text.length, record);
}

}  // namespace nQWKVRF100::qwxlator

extern "C" nQWKVRF100::qwxlator::Xlator* qwxlator_exported_create(const char* name,
                                                                  const char* registrationInfo,
                                                                  nQWJLT100::tErrorTextRecord* record) {
  using namespace nQWKVRF100::qwxlator;
  if (!record || record->code < 0) return nullptr;
  for (ExportedXlatorRegistration* entry = firstExportedXlatorRegistration(); entry; entry = entry->link.next)
    if (name && std::strcmp(entry->name, name) == 0)
      return entry->create(entry->name, registrationInfo, record);
  const tJSONGrowContext grow = jsonGrowContext(*record);
  char* at = raiseWithDebug(*record, kErrorInvalidParameter);
  at = jsonAppendStringGrowing(at, "qwxlator_exported", "could not find xlator", grow);
  at = jsonAppendStringGrowing(at, "name", name ? name : "", grow);
  jsonAppendStringGrowing(at, "registrationInfo", registrationInfo ? registrationInfo : "", grow);
  return nullptr;
}
