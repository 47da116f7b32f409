/*
 * Reads and edits cable records in a configuration store reached through the zys library. A
 * session opens the store for one location and finds the process-wide lock of that location; a
 * reader or writer object then takes the lock, shared or exclusive, and offers a tConfiguration
 * over the session's state while it lives. A writer reverts before it lets the lock go, so edits
 * have to be committed first. Errors travel in the caller's status record, and once it holds one,
 * later calls do no work. The session must outlive its readers and writers, which refer to its
 * state.
 */
#include "qwhvtu/tQLNKSession.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <source_location>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwosku/library.h"

namespace nQWHVT100 {

namespace {

using nZYS::failed;

constexpr const char* kComponent = "qwhvtu";
constexpr nZYS::tTag kTagCableName = 0xB8C20001;
constexpr nZYS::tTag kTagLineReservation = 0x58C20002;

/// Takes the code by the merge rule: an error replaces success or a warning, a warning only success.
void raise(tStatusRecord* status, std::int32_t code,
           std::source_location where = std::source_location::current()) {
  if (!status || code == 0) return;
  // Starting from 0, a warning 3 is taken, a later 5 is dropped, -2 replaces the 3, and a
  // following -7 is dropped, so the first error is the one that stays.
  if (status->code < 0 || (code > 0 && status->code != 0)) return;
  status->code = code;
  // `size` tells how much of the record the caller has; a shorter one receives the code alone, and
  // the fields below are not touched.
  if (status->size < tStatusRecord::kFullSize) return;
  std::strncpy(status->component, kComponent, sizeof(status->component) - 1);
  const char* file = where.file_name();
  const std::size_t length = std::strlen(file);
  // A path too long for the field loses its beginning, so that the file name at its end is kept.
  std::strncpy(status->file,
               length < sizeof(status->file) ? file : file + length - (sizeof(status->file) - 1),
               sizeof(status->file) - 1);
  status->line = where.line();
}

// A null record counts as unusable, so calls made without one do nothing. A warning does not stop
// the work.
bool usable(tStatusRecord* status) { return status && status->code >= 0; }

// The default argument is evaluated at the call, and handing it on makes the record name that
// place and not this function. A result that failed() lets pass is not recorded.
bool check(nZYS::tResult result, tStatusRecord* status,
           std::source_location where = std::source_location::current()) {
  if (!failed(result)) return true;
  raise(status, result, where);
  return false;
}

// Owns one reference to a store object and releases it when the scope ends, on early returns too.
// Copying is barred because two holders would release the same reference twice.
template <class T>
struct tHeld {
  T* p = nullptr;
  tHeld() = default;
  tHeld(const tHeld&) = delete;
  tHeld& operator=(const tHeld&) = delete;
  ~tHeld() {
    if (p) p->release();
  }
  // For calls that hand back a reference through a pointer. The holder must still be empty, since
  // a reference already in it would be overwritten without being released.
  T** out() { return &p; }
};

nZYS::tGetConfiguration configurationEntry() {
  // The store library stays loaded for the life of the process.
  static std::once_flag once;
  static nZYS::tGetConfiguration entry = nullptr;
  // One attempt is made for the whole process: if the library or its symbol is missing, `entry`
  // stays null and later sessions fail without trying again.
  std::call_once(once, [] {
    std::int32_t loading = 0;
    if (nQWOSK100::tLibraryHandle library = nQWOSK100::libLoad("zys.dll", &loading))
      entry = reinterpret_cast<nZYS::tGetConfiguration>(
          nQWOSK100::libGetSymbol(library, "zysGetConfiguration", &loading));
  });
  return entry;
}

/// One lock per store location for the whole process; never destroyed, as sessions may end late.
std::shared_mutex& lockOf(const std::u16string& location) {
  static std::mutex guard;
  // Elements of a std::map stay where they are as others are added, so a session can keep a
  // pointer to its lock. `guard` protects only the map, not the locks in it.
  static auto& locks = *new std::map<std::u16string, std::shared_mutex>;
  std::lock_guard held(guard);
  return locks[location];
}

std::u16string canonicalHost(const char16_t* host) {
  std::u16string name = host ? host : u"";
  if (name == u"localhost" || name == u"127.0.0.1") name.clear();
  return name;
}

}  // namespace

// What a session shares with its readers and writers. `storage` is an owned reference, while
// `lock` belongs to the process-wide table and is not freed here.
struct tSessionState {
  std::u16string location;
  nZYS::IzysStorage* storage = nullptr;
  std::shared_mutex* lock = nullptr;

  ~tSessionState() {
    if (storage) storage->release();
  }

  void open(std::u16string where, tStatusRecord* status) {
    location = std::move(where);
    // The lock is set before anything can fail, so a session may have a lock but no storage; this
    // is why the methods below test `storage` themselves.
    lock = &lockOf(location);
    nZYS::tGetConfiguration entry = configurationEntry();
    if (!entry) return raise(status, kErrorMissingObject);
    tHeld<nZYS::IzysConfiguration> configuration;
    if (!check(entry(location.c_str(), 0, configuration.out()), status)) return;
    if (!configuration.p) return raise(status, kErrorMissingObject);
    // The storage reference is held apart from `configuration`, which is released on return from
    // here.
    check(configuration.p->queryInterface(nZYS::kIIDStorage, reinterpret_cast<void**>(&storage)), status);
  }

  /// The cable's store object; the store's code for a GUID that names no cable.
  bool openCable(const tSSGUID& cable, tHeld<nZYS::IzysObject>& object, tStatusRecord* status) const {
    if (!usable(status)) return false;
    if (!storage) return raise(status, kErrorMissingObject), false;
    if (!check(storage->getObject(cable, object.out()), status)) return false;
    tHeld<nZYS::IzysObject> classObject;
    tSSGUID classID{};
    if (!check(object.p->getClass(classObject.out()), status)) return false;
    if (classObject.p) check(classObject.p->getID(&classID), status);
    // The GUID may belong to an object of another class, which is refused here. `object` still
    // holds it then, so callers use it only after true.
    if (classID != kCableClass) return raise(status, nZYS::kUnknownObject), false;
    return usable(status);
  }

  std::vector<tSSGUID> cables(tStatusRecord* status) const {
    std::vector<tSSGUID> ids;
    if (!usable(status)) return ids;
    if (!storage) return raise(status, kErrorMissingObject), ids;
    tHeld<nZYS::IzysQuery> query;
    tHeld<nZYS::IzysIDEnumerator> found;
    if (!check(storage->createQuery(kCableClass, 0, 0, query.out()), status) ||
        !check(storage->runQuery(query.p, found.out()), status))
      return ids;
    tSSGUID batch[nZYS::kBatchSize];
    // Batches are fetched until one comes back empty; a short batch does not end the loop. After a
    // failure the IDs gathered so far are returned, so the caller has to look at the status before
    // trusting the list.
    for (std::uint32_t count = 0; check(found.p->next(nZYS::kBatchSize, batch, &count), status) && count > 0;)
      ids.insert(ids.end(), batch, batch + count);
    return ids;
  }
};

// A failed opening shows only in the status; the session object exists all the same, and readers
// and writers made on it check for the lock.
tQLNKSession::tQLNKSession(const char16_t* host, tStatusRecord* status)
    : _state(std::make_unique<tSessionState>()) {
  if (usable(status)) _state->open(canonicalHost(host), status);
}

// Takes just the location from `root` and opens a storage of its own there, so `root` is not kept
// and both constructors lead to the same lock for the same place.
tQLNKSession::tQLNKSession(nZYS::IzysStorage* root, tStatusRecord* status)
    : _state(std::make_unique<tSessionState>()) {
  if (!usable(status)) return;
  if (!root) {
    raise(status, kErrorMissingObject);
    return;
  }
  tHeld<nZYS::IzysStoreLocation> where;
  char16_t* text = nullptr;
  if (!check(root->queryInterface(nZYS::kIIDStoreLocation, reinterpret_cast<void**>(where.out())), status) ||
      !check(where.p->getLocationText(&text), status))
    return;
  // The text is copied before its memory goes back to the library's own allocator; a null text
  // counts as empty.
  std::u16string location = text ? text : u"";
  nZYS::zysTaskMemFree(text);
  _state->open(canonicalHost(location.c_str()), status);
}

// Defined here, where tSessionState is complete, because the owning pointer needs its full
// definition to delete it.
tQLNKSession::~tQLNKSession() = default;

namespace {

/// The configuration over a session, read-only for a reader.
class tConfiguration final : public iQLNKConfiguration {
 public:
  // Keeps a reference to the state and takes no lock; the reader or writer that contains this
  // object holds the lock for it.
  tConfiguration(tSessionState& state, bool writable) : _state(state), _writable(writable) {}

  std::uint32_t getLineReservation(const tSSGUID& cable, tStatusRecord* status) override {
    tHeld<nZYS::IzysObject> object;
    std::uint32_t value = 0;
    if (_state.openCable(cable, object, status)) check(object.p->getU32(kTagLineReservation, &value), status);
    // Zero is returned for a failure as well as for a stored zero; the status tells them apart.
    return usable(status) ? value : 0;
  }

  bool getCableName(const tSSGUID& cable, char16_t* name, std::uint32_t* count,
                    tStatusRecord* status) override {
    // `count` goes in as the room in `name`, terminator included, and comes out as the units
    // needed. For "abc" and a count of 3 nothing is copied, the count becomes 4 and the result is
    // false with no error raised, so the caller can enlarge the buffer and ask again.
    if (!usable(status)) return false;
    if (!count) return raise(status, kErrorMissingObject), false;
    tHeld<nZYS::IzysObject> object;
    char16_t* text = nullptr;
    if (!_state.openCable(cable, object, status) || !check(object.p->getText(kTagCableName, &text), status))
      return false;
    const std::u16string stored = text ? text : u"";
    nZYS::zysTaskMemFree(text);
    const std::uint32_t needed = static_cast<std::uint32_t>(stored.size() + 1);
    const bool fits = name && *count >= needed;
    if (fits) std::copy(stored.c_str(), stored.c_str() + needed, name);
    *count = needed;
    return fits;
  }

  bool getCableIDs(tSSGUID* cables, std::uint32_t* count, tStatusRecord* status) override {
    if (!usable(status)) return false;
    if (!count) return raise(status, kErrorMissingObject), false;
    const std::vector<tSSGUID> ids = _state.cables(status);
    if (!usable(status)) return false;
    // No buffer is needed when there are no cables. With three cables and room for two, nothing is
    // copied, the count becomes 3 and the result is false.
    const bool fits = (cables || ids.empty()) && *count >= ids.size();
    if (fits) std::copy(ids.begin(), ids.end(), cables);
    *count = static_cast<std::uint32_t>(ids.size());
    return fits;
  }

  bool findCableByName(const char16_t* name, tSSGUID* cable, tStatusRecord* status) override {
    if (!usable(status)) return false;
    if (!name || !cable || !_state.storage) return raise(status, kErrorMissingObject), false;
    tHeld<nZYS::IzysQuery> query;
    tHeld<nZYS::IzysIDEnumerator> found;
    if (!check(_state.storage->createQuery(kCableClass, 0, 0, query.out()), status) ||
        !check(query.p->addTextCondition(kTagCableName, name), status) ||
        !check(_state.storage->runQuery(query.p, found.out()), status))
      return false;
    std::uint32_t got = 0;
    // Only one match is asked for, so among cables of the same name the store's order decides.
    // False without an error means that no cable has the name.
    if (!check(found.p->next(1, cable, &got), status)) return false;
    return got == 1;
  }

  void commit(tStatusRecord* status) override {
    // Edits not saved through here before the writer ends are given up by the revert in its
    // destructor.
    if (writable(status)) check(_state.storage->save(0, nullptr), status);
  }

  void revert(tStatusRecord* status) override {
    if (writable(status)) check(_state.storage->revert(), status);
  }

  void createCable(tSSGUID* cable, tStatusRecord* status) override {
    if (!writable(status)) return;
    if (!cable) return raise(status, kErrorMissingObject);
    tHeld<nZYS::IzysObject> object;
    // The ID is handed out before the reservation is set to zero, so `cable` may be filled even
    // when the last step fails; the status decides whether it counts.
    if (check(_state.storage->createObject(kCableClass, 0, object.out()), status) &&
        check(object.p->getID(cable), status))
      check(object.p->setU32(kTagLineReservation, 0), status);
  }

  std::uint32_t getCableCount(tStatusRecord* status) override {
    // Runs the whole query and collects the IDs just to count them. After a failure this is the
    // number gathered before it, not the total.
    return static_cast<std::uint32_t>(_state.cables(status).size());
  }

  void setLineReservation(const tSSGUID& cable, std::uint32_t value, tStatusRecord* status) override {
    tHeld<nZYS::IzysObject> object;
    // The right to write is tested first, so a reader is refused before the store is asked for the
    // cable.
    if (writable(status) && _state.openCable(cable, object, status))
      check(object.p->setU32(kTagLineReservation, value), status);
  }

  void setCableName(const tSSGUID& cable, const char16_t* name, tStatusRecord* status) override {
    tHeld<nZYS::IzysObject> object;
    // A null name is stored as an empty one.
    if (writable(status) && _state.openCable(cable, object, status))
      check(object.p->setText(kTagCableName, name ? name : u""), status);
  }

 private:
  // The gate of the editing methods. An earlier error is left as it is, a read-only configuration
  // gives kErrorUnsupported, and only then is a missing storage reported; after true, `storage`
  // may be used without another test.
  bool writable(tStatusRecord* status) {
    if (!usable(status)) return false;
    if (!_writable) return raise(status, kErrorUnsupported), false;
    if (!_state.storage) return raise(status, kErrorMissingObject), false;
    return true;
  }

  tSessionState& _state;
  bool _writable;
};

}  // namespace

struct tQLNKReaderWithLock::tImplementation {
  tConfiguration configuration;
  std::shared_lock<std::shared_mutex> held;
  // Blocks until no writer holds the location, in whichever session of the process; other readers
  // may hold it at the same time. std::shared_mutex is not recursive, so a thread must not open a
  // second reader or writer on a location it already holds.
  explicit tImplementation(tSessionState& state) : configuration(state, false), held(*state.lock) {}
};

tQLNKReaderWithLock::tQLNKReaderWithLock(tQLNKSession& session, tStatusRecord* status) {
  // Without a usable status or a lock, `_implementation` stays empty and no lock is held.
  if (usable(status) && session.state()->lock)
    _implementation = std::make_unique<tImplementation>(*session.state());
  else
    raise(status, kErrorMissingObject);
}

tQLNKReaderWithLock::~tQLNKReaderWithLock() = default;

// May be called only after the constructor succeeded, since it follows `_implementation` without a
// test.
iQLNKConfiguration& tQLNKReaderWithLock::configuration() { return _implementation->configuration; }

struct tQLNKWriterWithLock::tImplementation {
  tConfiguration configuration;
  std::unique_lock<std::shared_mutex> held;
  // Waits for all readers and any other writer of the location to finish, then keeps them out
  // until destruction.
  explicit tImplementation(tSessionState& state) : configuration(state, true), held(*state.lock) {}
  ~tImplementation() {
    // The caller's record may hold an error, on which revert would do nothing, so a separate one
    // is used and its outcome dropped. Members are destroyed after this body, so the exclusive
    // lock is still held while the storage is reverted.
    tStatusRecord dropping;
    configuration.revert(&dropping);
  }
};

tQLNKWriterWithLock::tQLNKWriterWithLock(tQLNKSession& session, tStatusRecord* status) {
  // As with the reader, failure leaves the object empty and without the lock, and an error already
  // in the status stays in place.
  if (usable(status) && session.state()->lock)
    _implementation = std::make_unique<tImplementation>(*session.state());
  else
    raise(status, kErrorMissingObject);
}

tQLNKWriterWithLock::~tQLNKWriterWithLock() = default;

// The same precondition holds as for the reader: the constructor must have succeeded. The
// reference ends with this object, so it must not be kept beyond it.
iQLNKConfiguration& tQLNKWriterWithLock::configuration() { return _implementation->configuration; }

}  // namespace nQWHVT100
