#pragma once

/// The object interfaces of the configuration store. The store is loaded by name ("zys.dll" and
/// "zysutils.dll"); a caller holds only these abstract classes and the entry points that it looks up.
///
/// Every object is reference counted: what an operation hands out carries one reference that the caller
/// gives back with release(). Results are 32-bit codes; negative means failure. Texts handed out are
/// task memory, freed with zysTaskMemFree. Every interface is safe to use from any thread.
///
/// A store is one file. Each opened storage has one implicit transaction: its own reads and queries see
/// its pending changes, nobody else does; save() publishes them at once, revert() drops them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "qwosku/types.h"

namespace nZYS {

using tResult = std::int32_t;
using tTag = std::uint32_t;

inline bool failed(tResult result) { return result < 0; }

// clang-format off
inline constexpr tResult kOK = 0;
inline constexpr tResult kFalse = 1;                                    ///< success, but nothing more
inline constexpr tResult kNoInterface = static_cast<tResult>(0x80004002);
inline constexpr tResult kNullPointer = static_cast<tResult>(0x80004003);
inline constexpr tResult kFail = static_cast<tResult>(0x80004005);
inline constexpr tResult kClassNotInstalled = static_cast<tResult>(0x80040301);
inline constexpr tResult kUnknownObject = static_cast<tResult>(0x80040303);
inline constexpr tResult kNotFound = static_cast<tResult>(0x80040309);
inline constexpr tResult kWrongKind = static_cast<tResult>(0x80040310);     ///< tag of another kind
inline constexpr tResult kDamaged = static_cast<tResult>(0x80040311);       ///< not a store file
inline constexpr tResult kReadOnly = static_cast<tResult>(0x80040312);      ///< cannot be written
inline constexpr tResult kNoHost = static_cast<tResult>(0x80040313);        ///< host without a store
inline constexpr tResult kBadCatalogue = static_cast<tResult>(0x80040314);  ///< product catalogue
inline constexpr tResult kReadOnlyObject = static_cast<tResult>(0x80040315);  ///< class objects
inline constexpr tResult kBusy = static_cast<tResult>(0x80040316);          ///< the file stayed locked
// clang-format on

/// The kind of a property is the top byte of its tag, or a list kind in the low half.
enum class tKind { signed32, unsigned32, text, guid, reference, referenceList, stream, floatList, textList };
inline constexpr std::uint32_t kFloatListBits = 0x6000;
inline constexpr std::uint32_t kTextListBits = 0x8000;
/// The kind of `tag`, or false when the tag names no kind.
inline bool kindOfTag(tTag tag, tKind& kind) {
  switch (tag >> 24) {
    case 0x5A:
      kind = tKind::signed32;
      break;
    case 0x58:
      kind = tKind::unsigned32;
      break;
    case 0xB8:
      kind = tKind::text;
      break;
    case 0xE0:
      kind = tKind::guid;
      break;
    case 0x20:
      kind = tKind::reference;
      break;
    case 0xEE:
      kind = tKind::referenceList;
      break;
    case 0xE2:
      kind = tKind::stream;
      break;
    default:
      return false;
  }
  if (kind == tKind::stream && (tag & 0xF000) == kFloatListBits)
    kind = tKind::floatList;
  else if (kind == tKind::stream && (tag & 0xF000) == kTextListBits)
    kind = tKind::textList;
  return true;
}

/// Texts that the store hands out are allocated with the C heap.
inline void zysTaskMemFree(void* memory) { std::free(memory); }

// Interface IDs.
inline constexpr tSSGUID kIIDStorage{
    0xF43DF304, 0xFF3D, 0x11D2, {0xBF, 0xF4, 0x00, 0x60, 0x97, 0xB7, 0x80, 0x02}};
inline constexpr tSSGUID kIIDSynchronisation{
    0xD6DE0D39, 0x16A8, 0x47DA, {0x8C, 0x9D, 0x84, 0x8C, 0xDD, 0x2D, 0xDA, 0x76}};
inline constexpr tSSGUID kIIDObjectCollection{
    0xB83F43E3, 0x9303, 0x11D4, {0xAA, 0x5D, 0x00, 0x50, 0x04, 0xD1, 0x31, 0xEE}};
inline constexpr tSSGUID kIIDStoreLocation{
    0x016A1C62, 0x19F1, 0x11D3, {0xBF, 0xFD, 0x00, 0x60, 0x97, 0xB7, 0x80, 0x02}};
inline constexpr tSSGUID kIIDClientUpdate{
    0x7009D105, 0xD533, 0x11D4, {0xAA, 0x68, 0x00, 0x50, 0x04, 0xD1, 0x31, 0xEE}};
inline constexpr tSSGUID kIIDReadSection{
    0x3C5E0B71, 0x8D24, 0x4F0A, {0x9E, 0x61, 0x27, 0xB4, 0xC8, 0x15, 0xD0, 0x4A}};
inline constexpr tSSGUID kIIDChangeStamp{
    0x9B27E4D3, 0x5C1A, 0x4E86, {0xA3, 0x0F, 0x71, 0xD8, 0x2B, 0x46, 0xE9, 0x15}};
inline constexpr tSSGUID kIIDQueryCondition{
    0x6A1E9879, 0xA1D7, 0x461A, {0x8B, 0x9C, 0x50, 0xE4, 0xE4, 0x3C, 0xFB, 0x87}};

/// Relation kinds of a class's reference tags, and the flag of an owned relation.
inline constexpr std::uint32_t kRelationSingle = 5;
inline constexpr std::uint32_t kRelationList = 12;
inline constexpr std::uint32_t kRelationOwned = 0;
inline constexpr std::uint32_t kRelationShared = 1;

/// Query flag: the class and every class derived from it.
inline constexpr std::uint32_t kQueryWithDerived = 1;
/// How many results the enumerators hand out per call at most.
inline constexpr std::uint32_t kBatchSize = 16;

class IzysUnknown {
 public:
  virtual tResult queryInterface(const tSSGUID& iid, void** out) = 0;
  virtual std::uint32_t addRef() = 0;
  virtual std::uint32_t release() = 0;

 protected:
  ~IzysUnknown() = default;
};

class IzysObject;
class IzysQuery;
class IzysIDEnumerator;
class IzysObjectEnumerator;
class IzysBinaryProperty;
class IzysTagEnumerator;

/// One store object, or the object of a class. A handle is a live view: reads see the store as it is now
/// (this storage's pending changes included), also what other processes saved meanwhile. Unwritten
/// properties read as 0, empty or null; references to a deleted object read null and leave lists.
class IzysObject : public IzysUnknown {
 public:
  virtual tResult getID(tSSGUID* id) = 0;
  /// The object of the object's class.
  virtual tResult getClass(IzysObject** classObject) = 0;

  virtual tResult setI32(tTag tag, std::int32_t value) = 0;
  virtual tResult setU32(tTag tag, std::uint32_t value) = 0;
  virtual tResult setGUID(tTag tag, const tSSGUID& value) = 0;
  virtual tResult setText(tTag tag, const char16_t* value) = 0;
  /// A null object clears the reference.
  virtual tResult setReference(tTag tag, IzysObject* value) = 0;
  virtual tResult setF64List(tTag tag, std::uint32_t count, const double* values) = 0;
  virtual tResult setTextList(tTag tag, std::uint32_t count, const char16_t* const* values) = 0;
  virtual tResult setReferenceList(tTag tag, std::uint32_t count, IzysObject* const* values) = 0;

  virtual tResult getI32(tTag tag, std::int32_t* value) = 0;
  virtual tResult getU32(tTag tag, std::uint32_t* value) = 0;
  virtual tResult getGUID(tTag tag, tSSGUID* value) = 0;
  /// Null when unwritten; otherwise task memory.
  virtual tResult getText(tTag tag, char16_t** value) = 0;
  /// The stream of the tag; an unwritten stream opens empty and writable.
  virtual tResult getStream(tTag tag, IzysBinaryProperty** stream) = 0;
  virtual tResult getReference(tTag tag, IzysObject** value) = 0;
  /// Lists: with *count 0 and no array, *count becomes the size; otherwise up to *count elements are
  /// copied and *count becomes the number copied.
  virtual tResult getF64List(tTag tag, std::uint32_t* count, double* values) = 0;
  /// Each text is task memory; a null text stands for an empty one.
  virtual tResult getTextList(tTag tag, std::uint32_t* count, char16_t** values) = 0;
  /// Each object carries one reference.
  virtual tResult getReferenceList(tTag tag, std::uint32_t* count, IzysObject** values) = 0;
  virtual tResult appendReference(tTag tag, IzysObject* value) = 0;
  /// The storage that holds the object; it answers kIIDStoreLocation.
  virtual tResult getOwner(IzysUnknown** owner) = 0;

  // Class objects only.
  /// Null at the root of the hierarchy.
  virtual tResult getBaseClass(IzysObject** baseClass) = 0;
  /// kNotFound when the class (and its bases) declare no relation for the tag.
  virtual tResult getRelation(tTag tag, std::uint32_t* kind, std::uint32_t* flag) = 0;
  /// The tags of the relations that the class itself declares, not those of its bases.
  virtual tResult getRelationTags(IzysTagEnumerator** tags) = 0;

 protected:
  ~IzysObject() = default;
};

class IzysTagEnumerator : public IzysUnknown {
 public:
  /// One tag per call; kFalse at the end.
  virtual tResult next(tTag* tag) = 0;

 protected:
  ~IzysTagEnumerator() = default;
};

/// Objects of a class (optionally with its derived classes) whose properties equal given values, in the
/// order of their creation. Texts match without regard to case.
class IzysQuery : public IzysUnknown {
 public:
  /// For signed and unsigned tags alike.
  virtual tResult addNumberCondition(tTag tag, std::uint32_t value) = 0;
  virtual tResult addTextCondition(tTag tag, const char16_t* value) = 0;
  virtual tResult addGUIDCondition(tTag tag, const tSSGUID& value) = 0;

 protected:
  ~IzysQuery() = default;
};

/// Asked of a query with kIIDQueryCondition.
class IzysQueryCondition : public IzysUnknown {
 public:
  virtual tResult addTextCondition(tTag tag, const char16_t* value) = 0;

 protected:
  ~IzysQueryCondition() = default;
};

class IzysIDEnumerator : public IzysUnknown {
 public:
  /// Up to `wanted` IDs; *count 0 at the end.
  virtual tResult next(std::uint32_t wanted, tSSGUID* ids, std::uint32_t* count) = 0;

 protected:
  ~IzysIDEnumerator() = default;
};

class IzysObjectEnumerator : public IzysUnknown {
 public:
  /// Up to `wanted` objects, each with one reference; *count 0 at the end.
  virtual tResult next(std::uint32_t wanted, IzysObject** objects, std::uint32_t* count) = 0;

 protected:
  ~IzysObjectEnumerator() = default;
};

class IzysBinaryProperty : public IzysUnknown {
 public:
  /// Replaces the whole content.
  virtual tResult write(std::uint32_t size, const std::uint8_t* bytes) = 0;
  /// With size 0 and no buffer, *count becomes the content's size; otherwise up to `size` bytes.
  virtual tResult read(std::uint32_t size, std::uint8_t* buffer, std::uint32_t* count) = 0;

 protected:
  ~IzysBinaryProperty() = default;
};

class IzysStorage : public IzysUnknown {
 public:
  virtual tResult createQuery(const tSSGUID& classID, std::uint32_t flags, std::uint32_t reserved,
                              IzysQuery** query) = 0;
  /// Publishes every pending change in one step. `result` may be null.
  virtual tResult save(std::uint32_t reserved, IzysUnknown** result) = 0;
  /// Drops every pending change, creations and deletions included.
  virtual tResult revert() = 0;
  /// A new object of the class, together with the hardware object that the class declares.
  virtual tResult createObject(const tSSGUID& classID, std::uint32_t reserved, IzysObject** object) = 0;
  /// Deletes the object and what it owns. `object` may be null.
  virtual tResult deleteObject(const tSSGUID& id, IzysObject* object) = 0;
  /// kUnknownObject for an unknown or null ID. Class IDs open class objects.
  virtual tResult getObject(const tSSGUID& id, IzysObject** object) = 0;
  virtual tResult runQuery(IzysQuery* query, IzysIDEnumerator** ids) = 0;

 protected:
  ~IzysStorage() = default;
};

/// Asked of a storage with kIIDObjectCollection.
class IzysObjectCollection : public IzysUnknown {
 public:
  virtual tResult runQuery(IzysQuery* query, IzysObjectEnumerator** objects) = 0;
  virtual tResult removeObject(IzysObject* object) = 0;

 protected:
  ~IzysObjectCollection() = default;
};

/// The write section of a store, asked of a storage with kIIDSynchronisation: a lock across processes
/// that is tried, never waited for. Reads never need it.
class IzysSynchronisation : public IzysUnknown {
 public:
  /// Tries to take the section; *granted is 1 when this holder has it, 0 while another holds it.
  /// kReadOnly when the section cannot be taken at all (its lock file cannot be made).
  virtual tResult isGranted(std::uint32_t* granted) = 0;
  /// Gives the section back.
  virtual tResult done() = 0;

 protected:
  ~IzysSynchronisation() = default;
};

/// Asked of a storage with kIIDReadSection. Inside a section the storage's reads share one snapshot of the
/// store, taken by the section's first read, so that many reads cost one read transaction: they see this
/// storage's own pending and saved changes, but not what other storages saved after the snapshot. Sections
/// nest; the snapshot ends with the outermost leave(), with refresh(), and before every save.
class IzysReadSection : public IzysUnknown {
 public:
  virtual tResult enter() = 0;
  virtual tResult leave() = 0;
  /// The next read takes a new snapshot, which sees what others saved meanwhile.
  virtual tResult refresh() = 0;

 protected:
  ~IzysReadSection() = default;
};

/// Asked of a storage with kIIDChangeStamp: tells without reading the store whether what its reads answer
/// may have changed.
class IzysChangeStamp : public IzysUnknown {
 public:
  /// A number that moves with every change of this storage's transaction and every save of another one;
  /// while it stays, every read answers as before.
  virtual tResult getChangeStamp(std::uint64_t* stamp) = 0;

 protected:
  ~IzysChangeStamp() = default;
};

/// Asked of a storage with kIIDStoreLocation.
class IzysStoreLocation : public IzysUnknown {
 public:
  /// The location text the store was opened with (empty for the local store), as task memory.
  virtual tResult getLocationText(char16_t** text) = 0;

 protected:
  ~IzysStoreLocation() = default;
};

/// Asked of a store location with kIIDClientUpdate. Requests are recorded at once, outside the
/// transaction.
class IzysClientUpdate : public IzysUnknown {
 public:
  virtual tResult send(std::uint32_t kind, const tSSGUID& resource, std::uint32_t size,
                       const std::uint8_t* bytes) = 0;

 protected:
  ~IzysClientUpdate() = default;
};

/// Gives out a storage; implemented by stores that others wrap.
class IzysStoreProvider : public IzysUnknown {
 public:
  virtual tResult getStorage(IzysStorage** storage) = 0;

 protected:
  ~IzysStoreProvider() = default;
};

/// One opened store. Its storage (kIIDStorage) is one transaction; every configuration has its own.
class IzysConfiguration : public IzysUnknown {
 public:
  /// An object or class object by ID; kNotFound when there is none.
  virtual tResult getObject(const tSSGUID& id, IzysObject** object) = 0;

 protected:
  ~IzysConfiguration() = default;
};

/// One item of a repository as a stream of bytes, with a position that reads and writes move.
class IzypcItemStream : public IzysUnknown {
 public:
  /// Up to `size` bytes from the position; `count` (may be null) receives how many.
  virtual tResult read(void* buffer, std::uint32_t size, std::uint32_t* count) = 0;
  /// Writes at the position; `count` (may be null) receives how many bytes were taken.
  virtual tResult write(const void* buffer, std::uint32_t size, std::uint32_t* count) = 0;
  /// From the start (origin 0), the position (1) or the end (2); `position` may be null.
  virtual tResult seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* position) = 0;
  /// Makes what was written the item's content, in one step; an item opened for reading refuses it.
  virtual tResult finish() = 0;

 protected:
  ~IzypcItemStream() = default;
};

/// Items kept by GUID beside a configuration store of their own, which every process that opens the same
/// repository shares.
class IzypcRepository : public IzysUnknown {
 public:
  /// A stream that replaces the item's content when it is finished; the item need not exist.
  virtual tResult openItemForWriting(const tSSGUID& item, IzypcItemStream** stream) = 0;
  /// kNoItem when the repository holds no such item.
  virtual tResult openItemForReading(const tSSGUID& item, IzypcItemStream** stream) = 0;
  /// The repository's configuration store, with a reference for the caller.
  virtual tResult getStorage(IzysStorage** storage) = 0;

 protected:
  ~IzypcRepository() = default;
};
inline constexpr tResult kNoItem = static_cast<tResult>(0x80040406);

/// The request record of zysGetConfigurationEx.
struct tRequest {
  std::uint32_t size = sizeof(tRequest);
  std::uint32_t fieldMask = 0;
  const char16_t* location = nullptr;  ///< with kFieldLocation
  std::uint32_t version = 0;
  std::uint8_t reserved1[20]{};
  const char16_t* clientName = nullptr;
  std::uint8_t reserved2[40]{};
};
static_assert(sizeof(tRequest) == 88 && offsetof(tRequest, location) == 8 &&
              offsetof(tRequest, version) == 16 && offsetof(tRequest, clientName) == 40);
inline constexpr std::uint32_t kFieldLocation = 0x01;

// The entry points, looked up by name.
using tInitialize = tResult (*)(std::uint32_t reserved);
using tFinalize = tResult (*)();
/// "zysOfferStores" makes this machine's stores reachable by far hosts through the remote-call server;
/// "zysWithdrawStores" withdraws them again.
using tOfferStores = tResult (*)();
using tWithdrawStores = tResult (*)();
/// `machine` null or empty: this machine. `flags` is not interpreted.
using tGetConfiguration = tResult (*)(const char16_t* machine, std::uint32_t flags,
                                      IzysConfiguration** configuration);
using tGetConfigurationEx = tResult (*)(const tRequest* request, IzysConfiguration** configuration);
/// The file of the store that a location names (null or empty: this machine's), as task memory.
using tGetStoreFilePath = tResult (*)(const char16_t* location, char16_t** path);
using tU32ToString = tResult (*)(std::uint32_t value, char16_t** text);
using tGuidFromString = tResult (*)(const char16_t* text, tSSGUID* guid);
using tGuidToString = tResult (*)(const tSSGUID& guid, char16_t** text);
using tFree = void (*)(void* memory);
/// The repository of that GUID on this machine, made when missing, with one reference for the caller.
using tOpenRepository = tResult (*)(const tSSGUID& repository, IzypcRepository** opened);

}  // namespace nZYS
