// The object interfaces over an opened store file, and the entry points that open one.

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "os/files.h"
#include "os/loader.h"
#include "os/paths.h"
#include "os/text.h"
#include "zys/counted.h"
#include "zys/farStore.h"
#include "zys/tStoreFile.h"

namespace nZYS {

namespace {

// True only when the tag names a kind and that kind is exactly `wanted`; `kind` is read only after
// kindOfTag succeeded, since it is left unset for an unknown tag. List kinds are told apart from
// streams, so 0xE2006000 passes as floatList but not as stream.
bool isKind(tTag tag, tKind wanted) {
  tKind kind;
  return kindOfTag(tag, kind) && kind == wanted;
}

// Declared ahead because the methods of tObject hand out further handles, while the body needs the
// complete class. The result carries one reference, which passes to the caller.
IzysObject* newObject(const std::shared_ptr<tStoreFile>& store, IzysUnknown* owner, const tSSGUID& id);

// A view of one stream property. It holds no content, only the object's ID and the tag, so each
// call goes to the store again, and the shared pointer keeps the store object alive for as long as
// the stream is held.
class tBinaryProperty final : public tCounted<IzysBinaryProperty> {
 public:
  tBinaryProperty(std::shared_ptr<tStoreFile> store, const tSSGUID& id, tTag tag)
      : _store(std::move(store)), _id(id), _tag(tag) {}
  tResult queryInterface(const tSSGUID&, void**) override { return kNoInterface; }
  // A size of 0 with null bytes is accepted and writes an empty content; null bytes with any other
  // size are refused before the range is built from them.
  tResult write(std::uint32_t size, const std::uint8_t* bytes) override {
    if (size && !bytes) return kNullPointer;
    return _store->write(_id, _tag, tBytes(bytes, bytes + size));
  }
  // There is no position: each call starts at the first byte. With 100 bytes stored, a size of 40
  // copies the first 40 and sets *count to 40, and a second call copies the same 40 again.
  tResult read(std::uint32_t size, std::uint8_t* buffer, std::uint32_t* count) override {
    if (!count) return kNullPointer;
    std::optional<tBytes> value;
    if (tResult result = _store->read(_id, _tag, value); failed(result)) return result;
    std::uint32_t have = value ? static_cast<std::uint32_t>(value->size()) : 0;
    // The size question needs both a size of 0 and a null buffer. The answer holds for this moment
    // only, because the content is read anew by the call that follows.
    if (size == 0 && !buffer) {
      *count = have;
      return kOK;
    }
    if (!buffer) return kNullPointer;
    *count = std::min(size, have);
    // Skipped for 0 bytes, because `value` is empty for an unwritten stream and must not be
    // dereferenced then.
    if (*count) std::memcpy(buffer, value->data(), *count);
    return kOK;
  }

 private:
  std::shared_ptr<tStoreFile> _store;
  tSSGUID _id;
  tTag _tag;
};

// Walks a list of tags that was copied when the enumerator was made, so it depends on neither the
// class object nor the storage afterwards.
class tTagEnumerator final : public tCounted<IzysTagEnumerator> {
 public:
  explicit tTagEnumerator(std::vector<tTag> tags) : _tags(std::move(tags)) {}
  tResult queryInterface(const tSSGUID&, void**) override { return kNoInterface; }
  tResult next(tTag* tag) override {
    if (!tag) return kNullPointer;
    // At the end *tag is left as it was, so a caller must test for kFalse and not for a special
    // tag. kFalse is not negative, so failed() does not catch it.
    if (_next >= _tags.size()) return kFalse;
    *tag = _tags[_next++];
    return kOK;
  }

 private:
  std::vector<tTag> _tags;
  std::size_t _next = 0;
};

// A handle made of a store, an owner and an ID. It caches no property values, so several handles
// to one object agree with each other, and a handle can outlive the object it names; reads then
// answer kUnknownObject.
class tObject final : public tCounted<IzysObject> {
 public:
  tObject(std::shared_ptr<tStoreFile> store, IzysUnknown* owner, const tSSGUID& id)
      : _store(std::move(store)), _owner(owner), _id(id) {
    // Each handle keeps its storage alive, so a caller may release the storage first and go on
    // using the object. The destructor gives this reference back.
    _owner->addRef();
  }
  ~tObject() override { _owner->release(); }

  tResult queryInterface(const tSSGUID&, void**) override { return kNoInterface; }

  tResult getID(tSSGUID* id) override {
    if (!id) return kNullPointer;
    *id = _id;
    return kOK;
  }
  tResult getClass(IzysObject** classObject) override {
    if (!classObject) return kNullPointer;
    *classObject = nullptr;
    // classOf answers for class objects too, which is why isClassObject has to be asked separately
    // before a class handle is made.
    std::optional<tSSGUID> type = _store->classOf(_id);
    if (!type) return kUnknownObject;
    if (_store->isClassObject(_id)) return kNotFound;  // a class has no class object of its own
    *classObject = newObject(_store, _owner, *type);
    return kOK;
  }

  tResult setI32(tTag tag, std::int32_t value) override {
    // The signed value is stored by its bit pattern, -1 as 0xFFFFFFFF, and getI32 casts it back.
    // Both number kinds thus share one encoding, and only the tag tells them apart.
    return _set(tag, tKind::signed32, encodeU32(static_cast<std::uint32_t>(value)));
  }
  tResult setU32(tTag tag, std::uint32_t value) override {
    return _set(tag, tKind::unsigned32, encodeU32(value));
  }
  tResult setGUID(tTag tag, const tSSGUID& value) override {
    return _set(tag, tKind::guid, encodeGUID(value));
  }
  // A null value is encoded as the empty text, because a string view must not be built from a null
  // pointer.
  tResult setText(tTag tag, const char16_t* value) override {
    return _set(tag, tKind::text, encodeText(value ? std::u16string_view(value) : std::u16string_view()));
  }
  // Only the target's ID is stored, so the reference neither keeps the target alive nor proves
  // that it exists; getReference checks that on each read.
  tResult setReference(tTag tag, IzysObject* value) override {
    tSSGUID target;
    if (value) value->getID(&target);
    return _set(tag, tKind::reference, encodeGUID(target));
  }
  tResult setF64List(tTag tag, std::uint32_t count, const double* values) override {
    if (count && !values) return kNullPointer;
    // The count is widened before the multiplication. In 32 bits a count of 0x20000000 times 8
    // would wrap to 0 and the copy would run past an empty buffer.
    tBytes bytes(std::size_t{count} * 8);
    if (count) std::memcpy(bytes.data(), values, bytes.size());
    return _set(tag, tKind::floatList, std::move(bytes));
  }
  tResult setTextList(tTag tag, std::uint32_t count, const char16_t* const* values) override {
    if (count && !values) return kNullPointer;
    std::vector<std::u16string> texts;
    // A null element becomes an empty text and keeps its place, so the positions of the later
    // texts do not shift.
    for (std::uint32_t i = 0; i < count; ++i) texts.emplace_back(values[i] ? values[i] : u"");
    return _set(tag, tKind::textList, encodeTextList(texts));
  }
  // The list is stored as IDs of 16 bytes one after another, in the caller's order and with
  // duplicates kept. A null element still takes its 16 bytes. _targets relies on this layout.
  tResult setReferenceList(tTag tag, std::uint32_t count, IzysObject* const* values) override {
    if (count && !values) return kNullPointer;
    tBytes bytes;
    for (std::uint32_t i = 0; i < count; ++i) {
      tSSGUID target;
      if (values[i]) values[i]->getID(&target);
      tBytes one = encodeGUID(target);
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return _set(tag, tKind::referenceList, std::move(bytes));
  }

  tResult getI32(tTag tag, std::int32_t* value) override {
    std::uint32_t raw = 0;
    // A null `value` is passed on as null so that _getNumber refuses it with kNullPointer.
    // Otherwise `raw` stays 0 on failure, so the caller's variable is set to 0 and not left
    // undefined.
    tResult result = _getNumber(tag, tKind::signed32, value ? &raw : nullptr);
    if (value) *value = static_cast<std::int32_t>(raw);
    return result;
  }
  tResult getU32(tTag tag, std::uint32_t* value) override {
    return _getNumber(tag, tKind::unsigned32, value);
  }
  tResult getGUID(tTag tag, tSSGUID* value) override {
    if (!value) return kNullPointer;
    *value = {};
    std::optional<tBytes> bytes;
    if (tResult result = _get(tag, tKind::guid, bytes); failed(result)) return result;
    // A value that is not exactly 16 bytes long reads as the null GUID with kOK, just as an
    // unwritten one does.
    if (bytes && bytes->size() == 16) *value = decodeGUID(bytes->data());
    return kOK;
  }
  tResult getText(tTag tag, char16_t** value) override {
    if (!value) return kNullPointer;
    *value = nullptr;
    std::optional<tBytes> bytes;
    if (tResult result = _get(tag, tKind::text, bytes); failed(result)) return result;
    // An unwritten text leaves *value null and still succeeds, so null together with kOK means
    // unwritten, while null together with kFail means that the copy could not be allocated.
    if (bytes && !(*value = taskMemText(decodeText(*bytes)))) return kFail;
    return kOK;
  }
  tResult getStream(tTag tag, IzysBinaryProperty** stream) override {
    if (!stream) return kNullPointer;
    *stream = nullptr;
    // Float lists and text lists share the top byte of streams but are refused here, so their
    // bytes are reached only through the list methods.
    if (!isKind(tag, tKind::stream)) return kWrongKind;
    // Existence is checked only when the stream is opened. An unwritten property passes, since the
    // object and not the property is asked for.
    if (!_store->exists(_id)) return kUnknownObject;
    *stream = new tBinaryProperty(_store, _id, tag);
    return kOK;
  }
  tResult getReference(tTag tag, IzysObject** value) override {
    if (!value) return kNullPointer;
    *value = nullptr;
    std::optional<tBytes> bytes;
    if (tResult result = _get(tag, tKind::reference, bytes); failed(result)) return result;
    if (!bytes || bytes->size() != 16) return kOK;
    tSSGUID target = decodeGUID(bytes->data());
    // A reference to an object that is gone gives null with kOK. The stored ID is left untouched,
    // so reading never changes the store.
    if (_store->exists(target)) *value = newObject(_store, _owner, target);
    return kOK;
  }
  tResult getF64List(tTag tag, std::uint32_t* count, double* values) override {
    if (!count) return kNullPointer;
    std::optional<tBytes> bytes;
    if (tResult result = _get(tag, tKind::floatList, bytes); failed(result)) return result;
    // Whole doubles only: 20 stored bytes count as 2 elements and the last 4 bytes are ignored.
    std::uint32_t have = bytes ? static_cast<std::uint32_t>(bytes->size() / 8) : 0;
    // The copy callback uses `bytes` without a test. That holds because an unwritten list gives
    // `have` 0, and _copyOut then never calls it.
    return _copyOut(count, values, have,
                    [&](std::uint32_t i) { std::memcpy(&values[i], bytes->data() + 8 * i, 8); });
  }
  tResult getTextList(tTag tag, std::uint32_t* count, char16_t** values) override {
    if (!count) return kNullPointer;
    std::optional<tBytes> bytes;
    if (tResult result = _get(tag, tKind::textList, bytes); failed(result)) return result;
    std::vector<std::u16string> texts = bytes ? decodeTextList(*bytes) : std::vector<std::u16string>();
    return _copyOut(count, values, static_cast<std::uint32_t>(texts.size()),
                    [&](std::uint32_t i) { values[i] = taskMemText(texts[i]); });
  }
  // Targets are filtered anew in each call, so the size from a first call can differ from what the
  // second finds if objects were deleted between them. The count set by the copying call is the
  // one that says how many handles have to be released.
  tResult getReferenceList(tTag tag, std::uint32_t* count, IzysObject** values) override {
    if (!count) return kNullPointer;
    std::vector<tSSGUID> targets;
    if (tResult result = _targets(tag, targets); failed(result)) return result;
    return _copyOut(count, values, static_cast<std::uint32_t>(targets.size()),
                    [&](std::uint32_t i) { values[i] = newObject(_store, _owner, targets[i]); });
  }
  // Reads the list, adds one ID and writes the whole list back. Since _targets returns live
  // targets only, entries of deleted objects vanish from the stored list on this occasion.
  // Duplicates stay: appending A to A, B gives A, B, A.
  tResult appendReference(tTag tag, IzysObject* value) override {
    if (!value) return kNullPointer;
    std::vector<tSSGUID> targets;
    if (tResult result = _targets(tag, targets); failed(result)) return result;
    tSSGUID target;
    value->getID(&target);
    targets.push_back(target);
    tBytes bytes;
    for (const tSSGUID& each : targets) {
      tBytes one = encodeGUID(each);
      bytes.insert(bytes.end(), one.begin(), one.end());
    }
    // Writes directly and not through _set, because _targets has already refused tags that are not
    // reference lists.
    return _store->write(_id, tag, std::move(bytes));
  }
  tResult getOwner(IzysUnknown** owner) override { return handOut(_owner, reinterpret_cast<void**>(owner)); }

  tResult getBaseClass(IzysObject** baseClass) override {
    if (!baseClass) return kNullPointer;
    *baseClass = nullptr;
    // The catalogue knows classes only, so a failed lookup means that this handle names an
    // ordinary object, for which the class methods answer kWrongKind.
    const nZYSCatalogue::tClass* type = _store->catalogue().find(_id);
    if (!type) return kWrongKind;
    if (type->base) *baseClass = newObject(_store, _owner, *type->base);
    return kOK;
  }
  tResult getRelation(tTag tag, std::uint32_t* kind, std::uint32_t* flag) override {
    if (!kind || !flag) return kNullPointer;
    // Asked first so that a handle that is no class gets kWrongKind, and kNotFound is left to mean
    // a class without a relation for this tag.
    if (!_store->catalogue().find(_id)) return kWrongKind;
    const nZYSCatalogue::tRelation* relation = _store->catalogue().relation(_id, tag);
    if (!relation) return kNotFound;
    *kind = relation->kind;
    *flag = relation->flag;
    return kOK;
  }
  tResult getRelationTags(IzysTagEnumerator** tags) override {
    if (!tags) return kNullPointer;
    const nZYSCatalogue::tClass* type = _store->catalogue().find(_id);
    if (!type) return kWrongKind;
    // Only the class's own declarations: a caller walks the bases itself.
    std::vector<tTag> found;
    // A tag that the class declares more than once is listed once, at the place of its first
    // declaration: declarations for A, B, A give A, B.
    for (const nZYSCatalogue::tRelation& relation : type->relations)
      if (std::find(found.begin(), found.end(), relation.tag) == found.end()) found.push_back(relation.tag);
    *tags = new tTagEnumerator(std::move(found));
    return kOK;
  }

 private:
  // The path of the typed setters: the kind is checked here, while whether the object exists and
  // may be written is left to the result of the store's write.
  tResult _set(tTag tag, tKind kind, tBytes bytes) {
    if (!isKind(tag, kind)) return kWrongKind;
    return _store->write(_id, tag, std::move(bytes));
  }
  // The common path of the typed reads. The existence check separates a deleted object, which
  // fails with kUnknownObject, from an unwritten property, which succeeds with `bytes` empty.
  tResult _get(tTag tag, tKind kind, std::optional<tBytes>& bytes) {
    if (!isKind(tag, kind)) return kWrongKind;
    if (!_store->exists(_id)) return kUnknownObject;
    return _store->read(_id, tag, bytes);
  }
  tResult _getNumber(tTag tag, tKind kind, std::uint32_t* value) {
    if (!value) return kNullPointer;
    *value = 0;
    std::optional<tBytes> bytes;
    if (tResult result = _get(tag, kind, bytes); failed(result)) return result;
    if (bytes) *value = decodeU32(*bytes);
    return kOK;
  }
  /// The live targets of a reference list.
  tResult _targets(tTag tag, std::vector<tSSGUID>& targets) {
    std::optional<tBytes> bytes;
    if (tResult result = _get(tag, tKind::referenceList, bytes); failed(result)) return result;
    // Steps through whole IDs only, so 40 bytes give 2 targets and the remaining 8 are ignored.
    // The test of `bytes` ends the loop at once for an unwritten list.
    for (std::size_t at = 0; bytes && at + 16 <= bytes->size(); at += 16) {
      tSSGUID target = decodeGUID(bytes->data() + at);
      if (_store->exists(target)) targets.push_back(target);
    }
    return kOK;
  }
  // The count protocol shared by the list getters. With 5 elements stored, *count 0 and no array
  // gives 5; *count 3 with an array copies 3 and leaves 3, without a sign that 2 remain; *count 3
  // without an array is refused. An array with *count 0 copies nothing and leaves 0.
  template <class Copy>
  static tResult _copyOut(std::uint32_t* count, const void* array, std::uint32_t have, Copy copy) {
    if (*count == 0 && !array) {
      *count = have;
      return kOK;
    }
    if (!array) return kNullPointer;
    std::uint32_t n = std::min(*count, have);
    for (std::uint32_t i = 0; i < n; ++i) copy(i);
    *count = n;
    return kOK;
  }

  std::shared_ptr<tStoreFile> _store;
  // Counted by hand: added in the constructor, released in the destructor. Handles made from this
  // one get the same owner and add their own reference.
  IzysUnknown* _owner;
  tSSGUID _id;
};

IzysObject* newObject(const std::shared_ptr<tStoreFile>& store, IzysUnknown* owner, const tSSGUID& id) {
  return new tObject(store, owner, id);
}

// Only gathers a class and conditions; it holds no store, and nothing is searched until a storage
// runs it. The members below are public because tStorage::_run reads them directly. The same query
// can be run again and then sees the store as it is at that time.
class tQuery final : public tCounted<IzysQuery, IzysQueryCondition> {
 public:
  tQuery(const tSSGUID& classID, bool withDerived) : classID(classID), withDerived(withDerived) {}
  tResult queryInterface(const tSSGUID& iid, void** out) override {
    // The object has two interface bases at different addresses, so the cast picks the part that
    // the caller will use.
    if (iid == kIIDQueryCondition) return handOut(static_cast<IzysQueryCondition*>(this), out);
    return kNoInterface;
  }
  std::uint32_t addRef() override { return tCounted::addRef(); }
  std::uint32_t release() override { return tCounted::release(); }
  tResult addNumberCondition(tTag tag, std::uint32_t value) override {
    if (!isKind(tag, tKind::signed32) && !isKind(tag, tKind::unsigned32)) return kWrongKind;
    // Values are encoded just as the setters encode them, so a condition on a signed tag for -1 is
    // given as 0xFFFFFFFF and yields the same bytes as setI32 does.
    conditions.push_back({tag, encodeU32(value), false});
    return kOK;
  }
  tResult addTextCondition(tTag tag, const char16_t* value) override {
    if (!isKind(tag, tKind::text)) return kWrongKind;
    // The last member is true only for texts, the one kind of value that matches without regard to
    // case.
    conditions.push_back({tag, encodeText(value ? value : u""), true});
    return kOK;
  }
  tResult addGUIDCondition(tTag tag, const tSSGUID& value) override {
    // Reference tags are accepted as well, because a reference is stored as the GUID of its
    // target; this is how objects that point to a given object are found.
    if (!isKind(tag, tKind::guid) && !isKind(tag, tKind::reference)) return kWrongKind;
    conditions.push_back({tag, encodeGUID(value), false});
    return kOK;
  }

  tSSGUID classID;
  bool withDerived;
  std::vector<tStoreFile::tCondition> conditions;
};

// Hands out a finished result list, so changes to the store after the query ran do not alter it.
class tIDEnumerator final : public tCounted<IzysIDEnumerator> {
 public:
  explicit tIDEnumerator(std::vector<tSSGUID> ids) : _ids(std::move(ids)) {}
  tResult queryInterface(const tSSGUID&, void**) override { return kNoInterface; }
  tResult next(std::uint32_t wanted, tSSGUID* ids, std::uint32_t* count) override {
    if (!count || (wanted && !ids)) return kNullPointer;
    *count = 0;
    // *count is both the loop counter and the result. With 20 IDs and 16 wanted, the calls give
    // 16, then 4 with kOK, then 0 with kFalse, so a short batch alone is still a success. Wanting
    // 0 also gives kFalse.
    for (; *count < wanted && _next < _ids.size(); ++*count) ids[*count] = _ids[_next++];
    return *count ? kOK : kFalse;
  }

 private:
  std::vector<tSSGUID> _ids;
  std::size_t _next = 0;
};

// Keeps IDs and makes the handles only as they are asked for. An object deleted after the query
// ran still yields a handle, whose reads then answer kUnknownObject. The owner reference keeps the
// storage alive until the enumerator goes.
class tObjectEnumerator final : public tCounted<IzysObjectEnumerator> {
 public:
  tObjectEnumerator(std::shared_ptr<tStoreFile> store, IzysUnknown* owner, std::vector<tSSGUID> ids)
      : _store(std::move(store)), _owner(owner), _ids(std::move(ids)) {
    _owner->addRef();
  }
  ~tObjectEnumerator() override { _owner->release(); }
  tResult queryInterface(const tSSGUID&, void**) override { return kNoInterface; }
  tResult next(std::uint32_t wanted, IzysObject** objects, std::uint32_t* count) override {
    if (!count || (wanted && !objects)) return kNullPointer;
    *count = 0;
    for (; *count < wanted && _next < _ids.size(); ++*count)
      objects[*count] = newObject(_store, _owner, _ids[_next++]);
    return *count ? kOK : kFalse;
  }

 private:
  std::shared_ptr<tStoreFile> _store;
  IzysUnknown* _owner;
  std::vector<tSSGUID> _ids;
  std::size_t _next = 0;
};

// The lock belongs to this object and not to the storage that made it, so isGranted and done have
// to be called on the same instance.
class tSynchronisation final : public tCounted<IzysSynchronisation> {
 public:
  explicit tSynchronisation(std::string path) : _lock(std::move(path)) {}
  tResult queryInterface(const tSSGUID&, void**) override { return kNoInterface; }
  tResult isGranted(std::uint32_t* granted) override {
    if (!granted) return kNullPointer;
    *granted = 0;
    // The test below reads errno as tryLock left it, so no call that could change it may come
    // between them. A lock held elsewhere gives kOK with *granted 0, which a caller may try again;
    // other errors give kReadOnly.
    if (_lock.tryLock()) {
      *granted = 1;
      return kOK;
    }
    // Only another holder is worth waiting for: a lock file that cannot be made never frees.
    return errno == EWOULDBLOCK ? kOK : kReadOnly;
  }
  tResult done() override {
    _lock.unlock();
    return kOK;
  }

 private:
  nOS::tFileLock _lock;
};

// One opened store behind several interfaces, which all act on the same tStoreFile and therefore
// on the same pending changes. Objects and object enumerators made here hold a reference to the
// storage, so it lives until the last of them is released.
class tStorage final
    : public tQueriedStorage<tStorage, tCounted<IzysStorage, IzysObjectCollection, IzysStoreLocation,
                                                IzysClientUpdate, IzysReadSection, IzysChangeStamp>> {
 public:
  explicit tStorage(std::shared_ptr<tStoreFile> store) : _store(std::move(store)) {}

  tResult queryInterface(const tSSGUID& iid, void** out) override {
    // Each cast matters: the interface bases lie at different addresses, and handing out `this`
    // through the wrong one would call into the wrong method table.
    if (iid == kIIDStorage) return handOut(static_cast<IzysStorage*>(this), out);
    if (iid == kIIDObjectCollection) return handOut(static_cast<IzysObjectCollection*>(this), out);
    if (iid == kIIDStoreLocation) return handOut(static_cast<IzysStoreLocation*>(this), out);
    if (iid == kIIDClientUpdate) return handOut(static_cast<IzysClientUpdate*>(this), out);
    if (iid == kIIDReadSection) return handOut(static_cast<IzysReadSection*>(this), out);
    if (iid == kIIDChangeStamp) return handOut(static_cast<IzysChangeStamp*>(this), out);
    // Unlike the other interfaces this one is a new object for each request, with a lock of its
    // own. A caller that asks twice has two separate holders and should keep the one on which the
    // section was granted.
    if (iid == kIIDSynchronisation) {
      if (!out) return kNullPointer;
      *out = static_cast<IzysSynchronisation*>(new tSynchronisation(_store->lockPath()));
      return kOK;
    }
    if (out) *out = nullptr;
    return kNoInterface;
  }
  std::uint32_t addRef() override { return tCounted::addRef(); }
  std::uint32_t release() override { return tCounted::release(); }

  tResult createQuery(const tSSGUID& classID, std::uint32_t flags, std::uint32_t,
                      IzysQuery** query) override {
    // Only the bit for derived classes is looked at; other flag bits are ignored. The class ID is
    // taken as it is, without a check that such a class exists.
    if (!query) return kNullPointer;
    *query = new tQuery(classID, (flags & kQueryWithDerived) != 0);
    return kOK;
  }
  tResult save(std::uint32_t, IzysUnknown** result) override {
    if (result) *result = nullptr;
    return _store->save();
  }
  tResult revert() override {
    _store->revert();
    return kOK;
  }
  tResult createObject(const tSSGUID& classID, std::uint32_t, IzysObject** object) override {
    if (!object) return kNullPointer;
    *object = nullptr;
    tSSGUID id;
    // The handle made after this goes through IzysStorage to name its owner, because each
    // interface base brings its own IzysUnknown and a plain conversion would be ambiguous.
    if (tResult result = _store->create(classID, id); failed(result)) return result;
    *object = newObject(_store, static_cast<IzysStorage*>(this), id);
    return kOK;
  }
  // The ID alone decides what is deleted; the object argument is ignored. Handles to the object
  // stay valid to call and release, but their reads fail from then on.
  tResult deleteObject(const tSSGUID& id, IzysObject*) override { return _store->remove(id); }
  tResult getObject(const tSSGUID& id, IzysObject** object) override {
    if (!object) return kNullPointer;
    *object = nullptr;
    if (!_store->exists(id)) return kUnknownObject;
    *object = newObject(_store, static_cast<IzysStorage*>(this), id);
    return kOK;
  }

  tResult getLocationText(char16_t** text) override {
    if (!text) return kNullPointer;
    return (*text = taskMemText(_store->location())) ? kOK : kFail;
  }

  tResult send(std::uint32_t kind, const tSSGUID& resource, std::uint32_t size,
               const std::uint8_t* bytes) override {
    if (size && !bytes) return kNullPointer;
    return _store->recordClientUpdate(kind, resource, bytes, size);
  }

  // Sections are counted in the store, so each enter() needs its own leave(), also on a caller's
  // error paths; otherwise later reads keep answering from the old snapshot.
  tResult enter() override {
    _store->enterReadSection();
    return kOK;
  }
  tResult leave() override {
    _store->leaveReadSection();
    return kOK;
  }
  tResult refresh() override {
    _store->refreshReadSection();
    return kOK;
  }
  tResult getChangeStamp(std::uint64_t* stamp) override {
    if (!stamp) return kNullPointer;
    return _store->changeStamp(*stamp);
  }

  const std::shared_ptr<tStoreFile>& store() const { return _store; }

 private:
  // The base class reaches the private functions below through the derived type, so their names
  // and signatures have to stay in step with what it calls.
  friend tQueriedStorage;
  IzysIDEnumerator* _idEnumerator(std::vector<tSSGUID> found) { return new tIDEnumerator(std::move(found)); }
  IzysObjectEnumerator* _objectEnumerator(std::vector<tSSGUID> found) {
    return new tObjectEnumerator(_store, static_cast<IzysStorage*>(this), std::move(found));
  }
  tResult _remove(const tSSGUID& id) { return _store->remove(id); }
  tResult _run(IzysQuery* query, std::vector<tSSGUID>& found) {
    // Only queries made by a storage of this library are accepted.
    IzysQueryCondition* own = nullptr;
    if (failed(query->queryInterface(kIIDQueryCondition, reinterpret_cast<void**>(&own))) || !own)
      return kWrongKind;
    auto* ours = static_cast<tQuery*>(own);
    // The reference taken by queryInterface is held until the search is over, since the class and
    // the conditions are read from the query object itself and not copied first.
    tResult result = _store->query(ours->classID, ours->withDerived, ours->conditions, found);
    own->release();
    return result;
  }

  std::shared_ptr<tStoreFile> _store;
};

// Takes over the one reference that a new storage starts with, which is why the constructor adds
// none and the destructor releases one.
class tConfiguration final : public tCounted<IzysConfiguration> {
 public:
  explicit tConfiguration(tStorage* storage) : _storage(storage) {}
  ~tConfiguration() override { _storage->release(); }
  tResult queryInterface(const tSSGUID& iid, void** out) override {
    // Hands out the same storage each time, so all callers that ask one configuration share one
    // transaction; a separate transaction needs another configuration.
    if (iid == kIIDStorage) return _storage->queryInterface(iid, out);
    if (out) *out = nullptr;
    return kNoInterface;
  }
  tResult getObject(const tSSGUID& id, IzysObject** object) override {
    if (!object) return kNullPointer;
    *object = nullptr;
    // Static objects are looked at first, so one that is known but not installed is reported as
    // kClassNotInstalled before the store is asked for it.
    if (const tStaticObject* found = _storage->store()->staticObject(id); found && !found->installed)
      return kClassNotInstalled;
    tResult result = _storage->getObject(id, object);
    // Here a missing object is kNotFound, while the storage's own getObject says kUnknownObject;
    // other results pass unchanged.
    return result == kUnknownObject ? kNotFound : result;
  }

 private:
  tStorage* _storage;
};

/// The catalogue, read once per process.
struct tCatalogueHolder {
  std::once_flag once;
  nZYSCatalogue::tCatalogue catalogue;
  tStaticObjects statics;
  // While this is false, `statics` is empty and openConfiguration refuses the stores of this
  // machine with kBadCatalogue.
  bool loaded = false;
};

tCatalogueHolder& catalogueHolder() {
  static tCatalogueHolder holder;
  // Threads that arrive during the load wait for it to end. A catalogue that fails to load is not
  // tried again in this process, since call_once counts a normal return as done; the reason goes
  // to the debug output once.
  std::call_once(holder.once, [] {
    std::string entry, error;
    holder.loaded = holder.catalogue.load(nZYSCatalogue::installedCatalogue(), entry, error);
    if (holder.loaded)
      holder.statics = makeStaticObjects(holder.catalogue);
    else
      nOS::debugOutput("zys: " + (entry.empty() ? error : "entry \"" + entry + "\": " + error));
  });
  return holder;
}

}  // namespace

// Expects the bare host, without anything after a colon; farHostOf cuts that off first. An empty
// host stands for this machine.
bool isThisMachine(std::u16string_view host) {
  return host.empty() || host == u"127.0.0.1" || host == u"localhost";
}

namespace {

/// The far host that a location names; empty for this machine. A repository's location names none.
std::u16string_view farHostOf(std::u16string_view location) {
  constexpr std::u16string_view kRepositoryStart = u"mt{";
  // Has to come before the host is cut out: a location such as "mt{...}.zys" has no colon and
  // would otherwise be taken as a host name as a whole.
  if (location.find(kRepositoryStart) != std::u16string_view::npos) return {};
  // Without a colon, find gives npos and the whole text is the host. For
  // "localhost:ZYSOFFLINESTORAGE=..." the host is "localhost", and for ":ZYSOFFLINESTORAGE=..." it
  // is empty; both mean this machine.
  std::u16string_view host = location.substr(0, location.find(u':'));
  return isThisMachine(host) ? std::u16string_view() : host;
}

/// The file of the store that a location names: this machine's, an offline store's or a repository's. A far
/// host's store has no file here (kNoHost).
tResult storePath(std::u16string_view location, std::string& path) {
  // Asked first, so an offline store named on another host is refused here and not looked for
  // among this machine's files.
  if (!farHostOf(location).empty()) return kNoHost;
  std::filesystem::path folder = nOS::homeFolder() / "zys";
  constexpr std::u16string_view kOffline = u":ZYSOFFLINESTORAGE=";
  if (std::size_t at = location.find(kOffline); at != std::u16string_view::npos) {
    std::string guidText = nZYSCatalogue::narrow(location.substr(at + kOffline.size()));
    tSSGUID guid;
    // The text is parsed and the file name printed from the GUID, so spellings that parse to the
    // same GUID lead to the same file. A text that is no GUID fails and does not fall back to the
    // local store.
    if (!nZYSCatalogue::guidFromText(guidText, guid)) return kNoHost;
    path = (folder / "offline" / (nZYSCatalogue::guidToText(guid) + ".zys")).string();
    return kOK;
  }
  constexpr std::u16string_view kRepositoryStart = u"mt{", kRepositoryEnd = u"}.zys";
  if (std::size_t at = location.find(kRepositoryStart); at != std::u16string_view::npos) {
    // Searched from `at`, so the end mark always follows the start mark. The GUID is cut with both
    // braces: for at 0 and a GUID of 38 characters, '}' stands at 39, and the piece starts at 2
    // with length 39 - 0 - 1 = 38.
    const std::size_t end = location.find(kRepositoryEnd, at);
    tSSGUID guid;
    if (end == std::u16string_view::npos ||
        !nZYSCatalogue::guidFromText(nZYSCatalogue::narrow(location.substr(at + 2, end - at - 1)), guid))
      return kNoHost;
    path = (folder / "repositories" / (nZYSCatalogue::guidToText(guid) + ".zys")).string();
    return kOK;
  }
  path = (folder / "local.zys").string();
  return kOK;
}

}  // namespace

tResult openConfiguration(std::u16string_view location, IzysConfiguration** configuration) {
  if (!configuration) return kNullPointer;
  *configuration = nullptr;
  // Far stores branch off before the catalogue is touched, so they can be opened even when this
  // machine's catalogue does not load.
  if (const std::u16string_view host = farHostOf(location); !host.empty())
    return openFarConfiguration(host, location, configuration);
  tCatalogueHolder& holder = catalogueHolder();
  if (!holder.loaded) return kBadCatalogue;
  std::string path;
  if (tResult result = storePath(location, path); failed(result)) return result;
  std::error_code error;
  // The folders are made only when the file is missing. A failure to make them is not reported
  // here; the result comes from the open that follows.
  if (!std::filesystem::exists(path, error))
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::shared_ptr<tStoreFile> store;
  if (tResult result =
          tStoreFile::open(path, std::u16string(location), holder.catalogue, holder.statics, store);
      failed(result))
    return result;
  *configuration = new tConfiguration(new tStorage(std::move(store)));
  return kOK;
}

namespace {

/// An item's bytes: read whole when opened for reading, or gathered and put in place whole at finish.
class tItemStream final : public tCounted<IzypcItemStream> {
 public:
  // For writing, `bytes` is empty even if the item already exists, so a stream that is finished
  // without a write leaves an empty item.
  tItemStream(std::string path, std::string bytes, bool writing)
      : _path(std::move(path)), _bytes(std::move(bytes)), _writing(writing) {}

  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  std::uint32_t addRef() override { return tCounted::addRef(); }
  std::uint32_t release() override { return tCounted::release(); }

  tResult read(void* buffer, std::uint32_t size, std::uint32_t* count) override {
    if (!buffer && size) return kNullPointer;
    // The position may lie behind the end after a seek; the test keeps the unsigned subtraction
    // from wrapping. Such a read succeeds with 0 bytes, so the end shows in the count and not in
    // the result.
    const std::size_t available = _position < _bytes.size() ? _bytes.size() - _position : 0;
    const std::size_t taken = std::min<std::size_t>(size, available);
    if (taken) std::memcpy(buffer, _bytes.data() + _position, taken);
    _position += taken;
    if (count) *count = static_cast<std::uint32_t>(taken);
    return kOK;
  }
  tResult write(const void* buffer, std::uint32_t size, std::uint32_t* count) override {
    if (!_writing) return kReadOnly;
    if (!buffer && size) return kNullPointer;
    // Grows the content only when the write passes its end, so overwriting in the middle keeps the
    // tail. A gap left by a seek fills with zero bytes: 4 bytes present, position 10, 2 written
    // gives 12 bytes with 4 to 9 zero.
    if (_bytes.size() < _position + size) _bytes.resize(_position + size);
    if (size) std::memcpy(_bytes.data() + _position, buffer, size);
    _position += size;
    if (count) *count = size;
    return kOK;
  }
  tResult seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* position) override {
    const std::int64_t base = origin == 0   ? 0
                              : origin == 1 ? static_cast<std::int64_t>(_position)
                              : origin == 2 ? static_cast<std::int64_t>(_bytes.size())
                                            : -1;
    // An unknown origin gives base -1 and fails here like a target before the start, with the
    // position unchanged. A target behind the end is allowed.
    if (base < 0 || base + offset < 0) return kFail;
    _position = static_cast<std::size_t>(base + offset);
    if (position) *position = _position;
    return kOK;
  }
  // Until this call the written bytes exist in memory only, so releasing the stream without it
  // leaves the item as it was. The stream stays usable, and a later finish() writes the whole
  // content again.
  tResult finish() override {
    if (!_writing) return kReadOnly;
    // The content goes to a neighbouring file that replaces the item only when complete, so a
    // failed write does not leave a half-written item under the real name.
    const std::string written = _path + ".new";
    std::FILE* file = nOS::openFile(written, "wb");
    if (!file) return kFail;
    const bool whole = std::fwrite(_bytes.data(), 1, _bytes.size(), file) == _bytes.size();
    // fclose stands first so that the file is closed even after a short write, and because
    // buffered bytes may fail only then. The replacement is reached only if both went well.
    if (std::fclose(file) != 0 || !whole || nOS::replaceFile(written, _path) != 0) return kFail;
    return kOK;
  }

 private:
  std::string _path;
  std::string _bytes;
  std::size_t _position = 0;
  bool _writing;
};

/// The items of a repository lie in a folder beside its store file, one file per item.
class tRepository final : public tCounted<IzypcRepository> {
 public:
  tRepository(IzysStorage* storage, std::filesystem::path items)
      : _storage(storage), _items(std::move(items)) {}
  // Releases the storage reference that openRepository handed over; the constructor adds none.
  ~tRepository() override { _storage->release(); }

  tResult queryInterface(const tSSGUID&, void** out) override {
    if (out) *out = nullptr;
    return kNoInterface;
  }
  std::uint32_t addRef() override { return tCounted::addRef(); }
  std::uint32_t release() override { return tCounted::release(); }

  tResult openItemForWriting(const tSSGUID& item, IzypcItemStream** stream) override {
    if (!stream) return kNullPointer;
    std::error_code error;
    // The folder is made on the first request to write. If that fails, it shows later, when
    // finish() cannot open its file.
    std::filesystem::create_directories(_items, error);
    *stream = new tItemStream(pathOf(item), {}, true);
    return kOK;
  }
  tResult openItemForReading(const tSSGUID& item, IzypcItemStream** stream) override {
    if (!stream) return kNullPointer;
    *stream = nullptr;
    const std::string path = pathOf(item);
    std::error_code error;
    // Separates a missing item, kNoItem, from one that is there but cannot be read, kFail.
    if (!std::filesystem::exists(path, error)) return kNoItem;
    // The whole item is loaded at opening, so a replacement of the file afterwards does not change
    // what this stream delivers.
    std::optional<std::string> bytes = nOS::readFile(path, false);
    if (!bytes) return kFail;
    *stream = new tItemStream(path, std::move(*bytes), false);
    return kOK;
  }
  tResult getStorage(IzysStorage** storage) override {
    return handOut(_storage, reinterpret_cast<void**>(storage));
  }

 private:
  std::string pathOf(const tSSGUID& item) const {
    return (_items / nZYSCatalogue::guidToText(item)).string();
  }

  IzysStorage* _storage;
  std::filesystem::path _items;
};

tResult openRepository(const tSSGUID& repository, IzypcRepository** opened) {
  if (!opened) return kNullPointer;
  *opened = nullptr;
  const std::string guid = nZYSCatalogue::guidToText(repository);
  // Builds the form that farHostOf and storePath recognise, "mt{...}.zys"; this relies on
  // guidToText giving the GUID with its braces.
  std::u16string location = u"mt";
  location.append(guid.begin(), guid.end());
  location += u".zys";
  IzysConfiguration* configuration = nullptr;
  if (tResult result = openConfiguration(location, &configuration); failed(result)) return result;
  IzysStorage* storage = nullptr;
  const tResult asked = configuration->queryInterface(kIIDStorage, reinterpret_cast<void**>(&storage));
  // The configuration is no longer needed: the storage came with a reference of its own, which the
  // new repository takes over. Releasing before the check covers the failing path too.
  configuration->release();
  if (failed(asked)) return asked;
  *opened = new tRepository(storage, nOS::homeFolder() / "zys" / "repositories" / (guid + ".items"));
  return kOK;
}

}  // namespace

}  // namespace nZYS

extern "C" {

nZYS::tResult zysOpenRepository(const tSSGUID& repository, nZYS::IzypcRepository** opened) {
  return nZYS::openRepository(repository, opened);
}

// Loads the catalogue ahead of time and reports whether that worked. Opening a store of this
// machine loads it as well if this was not called.
nZYS::tResult zysInitialize(std::uint32_t) {
  return nZYS::catalogueHolder().loaded ? nZYS::kOK : nZYS::kBadCatalogue;
}

nZYS::tResult zysFinalize() {
  // Far clients' storages go before the connections that they use close.
  nZYS::withdrawStores();
  nZYS::tStoreFile::closeAll();
  return nZYS::kOK;
}

nZYS::tResult zysOfferStores() { return nZYS::offerStores(); }

nZYS::tResult zysWithdrawStores() {
  nZYS::withdrawStores();
  return nZYS::kOK;
}

// The machine text is treated as a full location, so an offline store or a repository can be named
// here too; null means this machine's own store.
nZYS::tResult zysGetConfiguration(const char16_t* machine, std::uint32_t,
                                  nZYS::IzysConfiguration** configuration) {
  return nZYS::openConfiguration(machine ? std::u16string_view(machine) : std::u16string_view(),
                                 configuration);
}

// Only works out the name: the store is neither opened nor created, so the file need not exist. A
// far host's location fails with kNoHost and leaves *path null.
nZYS::tResult zysGetStoreFilePath(const char16_t* location, char16_t** path) {
  if (!path) return nZYS::kNullPointer;
  *path = nullptr;
  std::string file;
  if (nZYS::tResult result =
          nZYS::storePath(location ? std::u16string_view(location) : std::u16string_view(), file);
      nZYS::failed(result))
    return result;
  const std::optional<std::u16string> text = nOS::decode(file, nOS::kCodePageUtf8);
  return text && (*path = nZYS::taskMemText(*text)) ? nZYS::kOK : nZYS::kFail;
}

nZYS::tResult zysGetConfigurationEx(const nZYS::tRequest* request, nZYS::IzysConfiguration** configuration) {
  // A larger size is accepted, and only the fields known here are read; a smaller one is refused,
  // because reading `location` could pass the end of the caller's record.
  if (!request || !configuration || request->size < sizeof(nZYS::tRequest)) return nZYS::kNullPointer;
  std::u16string_view location;
  // A location counts only if its mask bit is set and the pointer is not null; otherwise the
  // location stays empty and this machine's store is opened.
  if ((request->fieldMask & nZYS::kFieldLocation) && request->location) location = request->location;
  return nZYS::openConfiguration(location, configuration);
}
}
