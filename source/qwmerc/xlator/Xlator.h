#pragma once

/// The translator table: the plain layout in which a translator offers its descriptions, the same whether
/// it lives in this library or in another one, and the entry points of the outside translator manager.
/// Texts are narrow, UTF-8 and NUL-terminated; every operation reports through the error-text record
/// that it takes last.

#include <cstddef>
#include <cstdint>

#include "qwjlt/tErrorTextRecord.h"

namespace nQWKVRF100::qwxlator {

using nQWJLT100::tErrorTextRecord;

/// The language word: the language in the low byte (0 English, 1 French, 2 German, 3 Japanese, 4 Korean,
/// 5 simplified Chinese), the interface flavour in bits 8 to 11.
using tLanguageWord = std::uint32_t;

/// A size above 0 reallocates `pointer` (null: a new block); 0 frees it and gives null.
using tAllocator = void* (*)(void* pointer, std::size_t size, void* context, tErrorTextRecord* record);

struct Xlator;
using tDestroyXlator = void (*)(Xlator* table);
/// The description of a status code; null when there is none.
using tGetStaticDesc = char* (*)(Xlator* table, std::int32_t code, tLanguageWord language,
                                 tAllocator allocator, void* context, tErrorTextRecord* record);
/// The description of a JSON status record in the named format; null when there is none.
using tGetDynamicDesc = char* (*)(Xlator* table, const char* json, tLanguageWord language, const char* format,
                                  tAllocator allocator, void* context, tErrorTextRecord* record);

struct Xlator {
  std::uint64_t size = sizeof(Xlator);
  tDestroyXlator destroy = nullptr;
  tGetStaticDesc getStaticDesc = nullptr;
  tGetDynamicDesc getDynamicDesc = nullptr;
};
static_assert(sizeof(Xlator) == 32);

using tCreateXlator = Xlator* (*)(const char* name, const char* registrationInfo, tErrorTextRecord* record);

// The outside translator manager, a library loaded by name.
using tManagerCreateSession = void* (*)(tErrorTextRecord* record);
using tManagerDestroySession = void (*)(void* session);
using tManagerCreateXlator = Xlator* (*)(void* session, const char* name, tErrorTextRecord* record,
                                         std::uint32_t reserved);
using tManagerDestroyXlator = void (*)(void* session, Xlator* table);

inline constexpr const char* kManagerLibrary = "qwxlator.dll";
inline constexpr const char* kManagerCreateSession = "qwxlatormgr_createSession";
inline constexpr const char* kManagerDestroySession = "qwxlatormgr_destroySession";
inline constexpr const char* kManagerCreateXlator = "qwxlatormgr_createXlator";
inline constexpr const char* kManagerDestroyXlator = "qwxlatormgr_destroyXlator";

}  // namespace nQWKVRF100::qwxlator

extern "C" {
/// This library's translators for other libraries: "sdx", the reader of raw status records. Null when the
/// record holds an error; -52005 for any other name.
nQWKVRF100::qwxlator::Xlator* qwxlator_exported_create(const char* name, const char* registrationInfo,
                                                       nQWJLT100::tErrorTextRecord* record);
}
