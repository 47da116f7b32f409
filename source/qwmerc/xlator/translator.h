#pragma once

/// The message translator: turns a status into text through named translators. A session finds a
/// translator by name in its own cache, then among the built-in translators of this library, then in the
/// outside translator manager, which it loads on first need. A session and the texts it returns belong to
/// the calling thread. Every operation does nothing when the record already holds an error and reports
/// its own failures into it.

#include <cstddef>
#include <cstdint>

#include "qwjlt/TextBuffer.h"
#include "qwmerc/xlator/Xlator.h"

namespace nQWKVRF100::qwxlator {

/// An entry of a process-wide registration list; the lists are filled by the start-up and emptied at
/// unload, and do not change in between.
template <class Entry>
struct tRegistrationLink {
  Entry* previous = nullptr;
  Entry* next = nullptr;
};

/// The translators of this library that sessions find by name.
struct XlatorRegistration {
  const char* name;
  const char* registrationInfo;  ///< a JSON text
  tCreateXlator create;
  tRegistrationLink<XlatorRegistration> link{};
};

/// The translators that this library offers to other libraries.
struct ExportedXlatorRegistration {
  const char* name;
  tCreateXlator create;
  tRegistrationLink<ExportedXlatorRegistration> link{};
};

/// The heads of the two lists.
XlatorRegistration* firstXlatorRegistration() noexcept;
ExportedXlatorRegistration* firstExportedXlatorRegistration() noexcept;

/// Links the built-in and the exported translators; shutDown unlinks them.
void startUp();
void shutDown();

struct Session;

/// Destroys one translator table; each cache entry destroys its table once, through its deleter.
class DestroyXlator {
 public:
  virtual ~DestroyXlator() = default;
  virtual void destroyXlator(Xlator* table) const = 0;
};

/// Calls the table's own destroy.
class DestroyLocalXlator final : public DestroyXlator {
 public:
  void destroyXlator(Xlator* table) const override;
};

/// Gives the table back to the translator manager of its session.
class DestroyExportedXlator final : public DestroyXlator {
 public:
  explicit DestroyExportedXlator(const Session& session) : _session(session) {}
  void destroyXlator(Xlator* table) const override;

 private:
  const Session& _session;
};

struct CachedXlator {
  TextBuffer name;
  Xlator* table = nullptr;
  const DestroyXlator* deleter = nullptr;
};

struct Session {
  Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void* managerLibrary = nullptr;
  tManagerCreateSession managerCreateSession = nullptr;
  tManagerDestroySession managerDestroySession = nullptr;
  tManagerCreateXlator managerCreateXlator = nullptr;
  tManagerDestroyXlator managerDestroyXlator = nullptr;
  /// The first failure to load the manager; later look-ups that reach it fail with the same error.
  tErrorTextRecord loadFailure{0, 0, nQWJLT100::jsonGrowBuffer, nullptr};
  void* managerSession = nullptr;
  DestroyLocalXlator destroyLocal;
  DestroyExportedXlator destroyExported;
  /// Entries live in a block of `cacheCapacity`; the first `cacheCount` are constructed.
  CachedXlator* cache = nullptr;
  std::size_t cacheCount = 0;
  std::size_t cacheCapacity = 0;
};

/// A new session with room for 4 cached translators, or null: -52000 when there is no memory.
Session* createSession(tErrorTextRecord& record);
/// Destroys every cached translator once, unloads the manager and frees the session. Null is ignored.
void destroySession(Session* session);

/// The translator of that name (compared byte for byte), or null.
Xlator* getXlator(Session& session, const char* name, tErrorTextRecord& record);
/// The static description of `code` from the named translator, allocated by reallocText.
char* getStaticDesc(Session& session, std::int32_t code, const char* name, tLanguageWord language,
                    tAllocator allocator, void* context, tErrorTextRecord& record);
/// The description of a JSON status record from the translator that its "translator" member names, in the
/// json1 format, allocated by reallocText.
char* getDynamicDesc(Session& session, const char* json, tLanguageWord language, const char* format,
                     tAllocator allocator, void* context, tErrorTextRecord& record);

/// The allocator of translated texts: the runtime heap. Frees for size 0; otherwise null when the record
/// holds an error, and -52000 when memory runs out.
void* reallocText(void* pointer, std::size_t size, void* context, tErrorTextRecord* record);

/// The texts that one type of json1 item is rendered with; a null text is empty.
struct DynamicItemFormat {
  const char* itemPrefix = nullptr;
  const char* itemSuffix = nullptr;
  const char* keyPrefix = nullptr;
  const char* keySuffix = nullptr;
  const char* valuePrefix = nullptr;
  const char* valueSuffix = nullptr;
  const char* stringPrefix = nullptr;
  const char* stringSuffix = nullptr;
  const char* elementSeparator = nullptr;
};

/// A row of a format table; the table ends with a row whose type is null, whose format serves every type
/// that no row names.
struct DynamicItemFormatRow {
  const char* type;
  DynamicItemFormat format;
};

/// Renders the json1 items array `items` through the table and appends the text to `output` only when the
/// whole rendering succeeded. Text that is no array, or an empty one, appends nothing; an element that is
/// no object, or a value that is not a string or a list of strings, is -52005.
void formatDynamicReportItems(const DynamicItemFormatRow* table, const char* items, TextBuffer& output,
                              tErrorTextRecord& record);

}  // namespace nQWKVRF100::qwxlator
