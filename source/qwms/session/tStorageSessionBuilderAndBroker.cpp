/*
 * Shares storage sessions and the back ends beneath them by counting references, all kept in one
 * process-wide tBroker under one lock. A request turns its URLs into a tSessionKey; a hit adds a
 * reference, while a miss builds a session over one accessor per URL and enters it in the maps.
 * The last release undoes this, first the session and then its accessors. The broker adds
 * references of its own for a few kinds of stores, which releaseRetained or a newer pair gives
 * back. In-process and repository sessions stay out of the maps and have their own release
 * methods.
 */
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

#include <array>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/accessors/tStorageAccessorRepositoryFile.h"
#include "qwms/session/tStorageSession.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWKVRS100::tLocaleConsideringWideStringComparitor;

namespace {

/// One side of a session key: the URL text, compared exactly for texts that hold a path or an address.
struct tKeyPart {
  std::u16string text;
  bool exact = false;

  // A URL without a record comes out as the empty text with exact == false, the same part as an
  // empty URL, so the session getters must call getStatus before they build a key.
  static tKeyPart of(const tURL& url) {
    tStatus2 own;
    const tURL::tBackingStoreType type = url.getBackingStoreType(own);
    return {url.getAsString(own),
            type == tURL::kFile || type == tURL::kStringStorage || type == tURL::kRepositoryFile};
  }
  // The flag takes part in equality. Without that test, an exact part and a caseless part could be
  // equal in one direction and different in the other.
  bool operator==(const tKeyPart& other) const {
    if (exact != other.exact) return false;
    if (exact) return text == other.text;
    return tLocaleConsideringWideStringComparitor::compare(text.data(), text.data() + text.size(),
                                                           other.text.data(),
                                                           other.text.data() + other.text.size()) == 0;
  }
  // Has to agree with operator==: parts that are equal without case must hash alike. Hashing the
  // raw text of a caseless part would let "HostA" and "hosta" miss each other and build two
  // sessions for one store.
  std::size_t hash() const {
    if (exact) return std::hash<std::u16string>{}(text);
    return tLocaleConsideringWideStringComparitor::hash(text.data(), text.size());
  }
};

/// The key of a session: its primary URL and, for a pair, its secondary URL.
struct tSessionKey {
  tKeyPart primary;
  std::optional<tKeyPart> secondary;

  bool operator==(const tSessionKey&) const = default;
};

struct tSessionKeyHash {
  // Depends on the order of the pair: hashes 10 and 3 give 10 * 31 + 3 + 1 = 314, swapped they
  // give 3 * 31 + 10 + 1 = 104.
  std::size_t operator()(const tSessionKey& key) const {
    std::size_t hash = key.primary.hash();
    if (key.secondary) hash = hash * 31 + key.secondary->hash() + 1;
    return hash;
  }
};

// The hash covers the text alone while tURLEqual also compares the address of the string object.
// That is enough, because equal URLs have equal texts.
struct tURLHash {
  std::size_t operator()(const tURL& url) const { return url.getHashCode(); }
};
struct tURLEqual {
  // Gives false when either URL lacks a record, even for a URL against itself, so such a URL must
  // never become a key; getStatus refuses it before acquireAccessor runs.
  bool operator()(const tURL& a, const tURL& b) const { return a == b; }
};

struct tAccessorEntry {
  std::uint32_t references = 0;
  iStorageAccessor* accessor = nullptr;
};

// The count mixes the callers' references with the broker's own; which of them are the broker's is
// known only from retainsLocal and retainedPairs.
struct tSessionEntry {
  std::uint32_t references = 0;
  tStorageSession* session = nullptr;
  /// The back ends the session was built with, given back when it goes.
  iStorageAccessor* primary = nullptr;
  iStorageAccessor* secondary = nullptr;
};

// Index into retainedPairs. kRetainedPairs is the number of kinds and sizes the array, so it has
// to stay last.
enum tRetainedPair : std::size_t { kFilePair, kInMemoryPair, kOfflinePair, kRetainedPairs };

constexpr std::size_t kBucketHint = 100;

// accessorURLs and sessionKeys are the reverse of accessors and sessions, because releases start
// from a pointer and sharing starts from a URL. An entry must enter and leave both maps of such a
// couple together. The maps hold raw pointers, so erasing an entry destroys no session or
// accessor.
struct tBroker {
  // Recursive because cloneSession calls getSession while it holds the lock; a plain mutex would
  // deadlock there.
  std::recursive_mutex lock;
  tStatus2 construction;
  std::unordered_map<tURL, tAccessorEntry, tURLHash, tURLEqual> accessors{kBucketHint};
  std::unordered_map<const iStorageAccessor*, tURL> accessorURLs{kBucketHint};
  std::unordered_map<tSessionKey, tSessionEntry, tSessionKeyHash> sessions{kBucketHint};
  std::unordered_map<const iStorageSession*, tSessionKey> sessionKeys{kBucketHint};
  bool retainsLocal = false;
  std::array<std::optional<tSessionKey>, kRetainedPairs> retainedPairs;
};

tBroker& broker() {
  static tBroker instance;
  return instance;
}

tSessionKey keyOf(const tURL& url) { return {tKeyPart::of(url), std::nullopt}; }
tSessionKey keyOf(const tURL& primary, const tURL& secondary) {
  return {tKeyPart::of(primary), tKeyPart::of(secondary)};
}

// Both getters fall back to kConfigurationStore and kLocal for a URL without a record, so the
// final status test is what turns such a URL away.
bool isLocalConfigurationStore(const tURL& url) {
  tStatus2 own;
  return url.getBackingStoreType(own) == tURL::kConfigurationStore &&
         url.getBackingStoreLocality(own) == tURL::kLocal && own.isNotFatal();
}

enum class tCreation { Factory, NetworkProxy };

// Each non-null result is one reference, to be given back through releaseAccessor. The creation
// argument matters only on a miss: a cached accessor is returned whichever way it was made.
iStorageAccessor* acquireAccessor(tBroker& state, const tURL& url, tCreation creation, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (auto found = state.accessors.find(url); found != state.accessors.end()) {
    ++found->second.references;
    return found->second.accessor;
  }
  iStorageAccessor* accessor = creation == tCreation::Factory
                                   ? createStorageAccessorForURL(url, status)
                                   : createNetworkProxyStorageAccessor(url, status);
  // The new object is not in the maps yet, so releaseAccessor would not find it and it is
  // destroyed directly.
  if (status.isFatal()) {
    destroyStorageAccessor(accessor);
    return nullptr;
  }
  // No back end without an error (a repository URL, or the process-wide store after it was cleared): the
  // session keeps the null accessor there.
  if (!accessor) return nullptr;
  state.accessors.emplace(url, tAccessorEntry{1, accessor});
  state.accessorURLs.emplace(accessor, url);
  return accessor;
}

void releaseAccessor(tBroker& state, iStorageAccessor* accessor) {
  if (!accessor) return;
  auto url = state.accessorURLs.find(accessor);
  if (url == state.accessorURLs.end()) return;
  auto entry = state.accessors.find(url->second);
  // The count drops even when the method returns here: 2 becomes 1 and the back end stays, 1
  // becomes 0 and it goes. Both maps forget the accessor before it is destroyed.
  if (entry == state.accessors.end() || --entry->second.references != 0) return;
  state.accessors.erase(entry);
  state.accessorURLs.erase(url);
  destroyStorageAccessor(accessor);
}

/// Drops one reference of the cached entry; at none the session and its back ends go.
void releaseEntry(tBroker& state, const tSessionKey& key) {
  auto found = state.sessions.find(key);
  if (found == state.sessions.end() || --found->second.references != 0) return;
  // Copied because the erase destroys the map's element, and its pointers are still needed below.
  tSessionEntry entry = found->second;
  state.sessions.erase(found);
  state.sessionKeys.erase(entry.session);
  // The session goes before its back ends because it was given pointers to them. A back end that
  // another session counts on survives its release here.
  delete entry.session;
  releaseAccessor(state, entry.primary);
  releaseAccessor(state, entry.secondary);
}

void checkRemoteHost(const tURL& url, tStatus2& status) {
  if (status.isFatal() || url.getBackingStoreLocality(status) != tURL::kRemote) return;
  std::u16string host = url.getIPv4NetworkAddressPortion(status);
  if (status.isNotFatal()) nQWTVC100::isMovraVersionCompatible(host.c_str(), status);
}

/// A new cached session over the URLs (one or two); none with everything undone on an error.
tSessionEntry* buildSession(tBroker& state, const tSessionKey& key, const tURL& primary,
                            const tURL* secondary, tCreation creation, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tSessionEntry entry;
  entry.session = new tStorageSession(status);
  entry.primary = acquireAccessor(state, primary, creation, status);
  entry.session->setPrimaryAccessor(entry.primary, primary, status);
  if (secondary) {
    entry.secondary = acquireAccessor(state, *secondary, creation, status);
    entry.session->setSecondaryAccessor(entry.secondary, *secondary, status);
  }
  // One check covers all the steps above: after an error acquireAccessor returns null, and
  // releaseAccessor ignores null. If the primary was acquired and the secondary failed, the
  // primary's count returns to what it was before.
  if (status.isFatal()) {
    delete entry.session;
    releaseAccessor(state, entry.primary);
    releaseAccessor(state, entry.secondary);
    return nullptr;
  }
  entry.references = 1;
  auto [inserted, _] = state.sessions.emplace(key, entry);
  state.sessionKeys.emplace(entry.session, key);
  // An unordered_map keeps its elements in place when it grows, so the pointer holds until the
  // entry is erased. It may be used only while the lock is held.
  return &inserted->second;
}

// Common path of getSession for one URL and testing_getRemoteSession. Both creation and
// checkVersion take effect only on a miss, so a remote host is checked when its session is built
// and not on later hits.
iStorageSession* getOneStoreSession(const tURL& url, tCreation creation, bool checkVersion,
                                    tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  merge(status, state.construction);
  if (status.isFatal()) return nullptr;
  url.getStatus(status);
  if (status.isFatal()) return nullptr;
  const tSessionKey key = keyOf(url);
  if (auto found = state.sessions.find(key); found != state.sessions.end()) {
    ++found->second.references;
    return found->second.session;
  }
  if (checkVersion) checkRemoteHost(url, status);
  // When the version check failed, status is fatal and buildSession returns null at once, with the
  // maps untouched.
  tSessionEntry* entry = buildSession(state, key, url, nullptr, creation, status);
  if (!entry) return nullptr;
  // The local configuration store is opened often: the broker keeps one reference of its own.
  if (!state.retainsLocal && isLocalConfigurationStore(url)) {
    state.retainsLocal = true;
    // The new entry goes from 1 to 2. When the caller releases its session the count stops at 1,
    // and the next request is a hit.
    ++entry->references;
  }
  return entry->session;
}

/// The kind of pair that the broker keeps alive, if any.
std::optional<tRetainedPair> retainedKind(const tURL& primary, const tURL& secondary) {
  tStatus2 own;
  const tURL::tBackingStoreType first = primary.getBackingStoreType(own);
  const tURL::tBackingStoreType second = secondary.getBackingStoreType(own);
  // The first two kinds need a local configuration store as secondary, while the offline kind
  // takes a remote one as well. A pair given in the opposite order matches none and is not kept.
  if (first == tURL::kFile && isLocalConfigurationStore(secondary)) return kFilePair;
  if (first == tURL::kInMemory && isLocalConfigurationStore(secondary)) return kInMemoryPair;
  if (first == tURL::kOfflineStore && second == tURL::kConfigurationStore) return kOfflinePair;
  return std::nullopt;
}

/// Gives back the references that the broker holds on its own: those sessions go unless a caller still
/// holds them.
void releaseRetained(tBroker& state) {
  if (state.retainsLocal) {
    state.retainsLocal = false;
    releaseEntry(state, keyOf(tURL()));
  }
  // The slot is emptied before its reference is given back, so a second run finds nothing to
  // release twice.
  for (auto& retained : state.retainedPairs)
    if (std::optional<tSessionKey> key = std::exchange(retained, std::nullopt)) releaseEntry(state, *key);
}

}  // namespace

// Resets the status and the retention marks but leaves the maps alone. The section attribute only
// decides where the function's code is placed.
[[gnu::section(".text.startup")]] void tStorageSessionBuilderAndBroker::startUp() {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  state.construction.clear();
  state.retainsLocal = false;
  for (auto& key : state.retainedPairs) key.reset();
}

void tStorageSessionBuilderAndBroker::shutDown() {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  // What only the broker kept alive ends with it; sessions that callers still hold are theirs to end.
  releaseRetained(state);
  // Has to come after releaseRetained, which finds its sessions through these maps.
  state.sessions.clear();
  state.sessionKeys.clear();
  state.accessors.clear();
  state.accessorURLs.clear();
}

iStorageSession* tStorageSessionBuilderAndBroker::getSession(const tURL& url, tStatus2& status) {
  return getOneStoreSession(url, tCreation::Factory, true, status);
}

iStorageSession* tStorageSessionBuilderAndBroker::getSession(const tURL& primary, const tURL& secondary,
                                                             tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  merge(status, state.construction);
  if (status.isFatal()) return nullptr;
  primary.getStatus(status);
  secondary.getStatus(status);
  if (status.isFatal()) return nullptr;
  const tSessionKey key = keyOf(primary, secondary);
  if (auto found = state.sessions.find(key); found != state.sessions.end()) {
    ++found->second.references;
    return found->second.session;
  }
  checkRemoteHost(primary, status);
  checkRemoteHost(secondary, status);
  if (status.isFatal()) return nullptr;
  tSessionEntry* entry = buildSession(state, key, primary, &secondary, tCreation::Factory, status);
  if (!entry) return nullptr;
  if (std::optional<tRetainedPair> kind = retainedKind(primary, secondary)) {
    tStorageSession* session = entry->session;
    // Each kind has one slot. If file pair A is kept and file pair B is built, B starts with 2
    // references, A loses the broker's one, and A goes at once unless a caller still holds it.
    ++entry->references;
    // The new pair replaces the one kept before it; releasing that one may rehash the map.
    std::optional<tSessionKey> previous = std::exchange(state.retainedPairs[*kind], key);
    if (previous) releaseEntry(state, *previous);
    return session;
  }
  return entry->session;
}

// Asks getSession for the session's URLs instead of raising a count on the object, so the result
// is what the cache holds for them and need not be the same object. Null gives null without an
// error.
iStorageSession* tStorageSessionBuilderAndBroker::cloneSession(const iStorageSession* session,
                                                               tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  merge(status, state.construction);
  if (status.isFatal() || !session) return nullptr;
  const auto* storageSession = dynamic_cast<const tStorageSession*>(session);
  if (!storageSession) {
    raise(status, kErrorConfigurationStoreMissing);
    return nullptr;
  }
  const tURL primary = storageSession->getPrimaryURL();
  if (storageSession->hasSecondaryAccessor()) {
    const tURL secondary = storageSession->getSecondaryURL();
    return getSession(primary, secondary, status);
  }
  return getSession(primary, status);
}

// Looks the pointer up without dereferencing it, so an unknown session is answered with false and
// no error.
bool tStorageSessionBuilderAndBroker::retainSession(const iStorageSession* session, tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  merge(status, state.construction);
  if (status.isFatal() || !session) return false;
  auto key = state.sessionKeys.find(session);
  if (key == state.sessionKeys.end()) return false;
  auto entry = state.sessions.find(key->second);
  if (entry == state.sessions.end()) return false;
  ++entry->second.references;
  return true;
}

void tStorageSessionBuilderAndBroker::releaseSession(iStorageSession* session, tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  merge(status, state.construction);
  if (status.isFatal() || !session) return;
  // The entry of exactly this session: its back ends' URLs may no longer name it.
  auto key = state.sessionKeys.find(session);
  if (key == state.sessionKeys.end()) return;
  // releaseEntry erases the sessionKeys element that holds this key, so a reference into that
  // element would dangle during the call.
  const tSessionKey copy = key->second;
  releaseEntry(state, copy);
}

namespace {

/// Deletes an in-process session and destroys its back end when that is a configuration store.
void discardInProcessSession(tStorageSession* session, iStorageAccessor* accessor) {
  delete session;
  // The cast of a null accessor is null, so a failed creation needs no test of its own. A back end
  // of another type is not destroyed here.
  if (dynamic_cast<iConfigurationStoreAccessor*>(accessor)) destroyStorageAccessor(accessor);
}

}  // namespace

iStorageSession* tStorageSessionBuilderAndBroker::getZYSInProcessLocalHostStorageForVANTSession(
    nZYS::IzysStorage* store, tStatus2& status) {
  {
    tBroker& state = broker();
    std::lock_guard hold(state.lock);
    merge(status, state.construction);
  }
  if (status.isFatal()) return nullptr;
  if (!store) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  // Built outside the broker's lock: it touches no map.
  auto* session = new tStorageSession(status);
  iStorageAccessor* accessor = createZYSInProcessStorageAccessor(store, status);
  tURL url;
  if (accessor) accessor->getURL(url, status);
  session->setPrimaryAccessor(accessor, url, status);
  if (status.isFatal()) {
    tBroker& state = broker();
    std::lock_guard hold(state.lock);
    discardInProcessSession(session, accessor);
    return nullptr;
  }
  return session;
}

void tStorageSessionBuilderAndBroker::releaseZYSInProcessLocalHostStorageForVANTSession(
    iStorageSession* session, tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  merge(status, state.construction);
  if (status.isFatal() || !session) return;
  auto* storageSession = dynamic_cast<tStorageSession*>(session);
  if (!storageSession) return raise(status, kErrorConfigurationStoreMissing);
  // A cached session is released through releaseSession, never here.
  if (state.sessionKeys.count(session)) return raise(status, kErrorInvalidArgument);
  tStatus2 own;
  // The accessor is read before the call begins, since the session that knows it is deleted
  // inside.
  discardInProcessSession(storageSession, storageSession->getPrimaryAccessor(own));
}

iStorageSession* tStorageSessionBuilderAndBroker::getZYSRepositorySession(nZYS::IzypcRepository* repository,
                                                                          tStatus2& status) {
  {
    tBroker& state = broker();
    std::lock_guard hold(state.lock);
    merge(status, state.construction);
  }
  if (status.isFatal()) return nullptr;
  if (!repository) return raise(status, kErrorMissingObject), nullptr;
  auto accessor = std::make_unique<tStorageAccessorRepositoryFile>(
      repository, tStorageAccessorRepositoryFile::kSessionItem, status);
  if (status.isFatal()) return nullptr;
  auto session = std::make_unique<tStorageSession>(status);
  tURL url;
  accessor->getURL(url, status);
  // The session gets a plain pointer while the unique_ptr still owns the back end. On an error
  // return the session, declared later, is destroyed first, before the accessor it was given.
  session->setPrimaryAccessor(accessor.get(), url, status);
  if (status.isFatal()) return nullptr;
  // From here on the back end is reached only through the session, until
  // releaseZYSRepositorySession takes ownership again.
  accessor.release();
  return session.release();
}

void tStorageSessionBuilderAndBroker::releaseZYSRepositorySession(iStorageSession* session,
                                                                  tStatus2& status) {
  if (status.isFatal() || !session) return;
  auto* storageSession = dynamic_cast<tStorageSession*>(session);
  if (!storageSession) return raise(status, kErrorConfigurationStoreMissing);
  tStatus2 own;
  // Takes the back end over while the session can still name it, and destroys it at the end of the
  // scope, after the session. An accessor of another type casts to null and is left alone.
  std::unique_ptr<iStorageAccessor> accessor(
      dynamic_cast<tStorageAccessorRepositoryFile*>(storageSession->getPrimaryAccessor(own)));
  delete storageSession;
}

std::uint32_t tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  merge(status, state.construction);
  if (status.isFatal()) return 0;
  releaseRetained(state);
  std::uint32_t references = 0;
  // With the broker's references given back, what remains belongs to callers: one session held
  // twice and another held once give 3.
  for (const auto& [key, entry] : state.sessions) references += entry.references;
  return references;
}

iStorageSession* tStorageSessionBuilderAndBroker::testing_getRemoteSession(const tURL& url,
                                                                           std::uint32_t& isRemote,
                                                                           tStatus2& status) {
  // Set before anything can fail, so it is 1 even when null is returned.
  isRemote = 1;
  return getOneStoreSession(url, tCreation::NetworkProxy, false, status);
}

// The broker's own reference is counted too: a local configuration store just built for one caller
// and retained reads 2. The lookup itself takes no reference.
std::uint32_t tStorageSessionBuilderAndBroker::testing_getReferenceCount(const tURL& url, tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  if (status.isFatal()) return 0;
  auto found = state.sessions.find(keyOf(url));
  return found == state.sessions.end() ? 0 : found->second.references;
}

std::uint32_t tStorageSessionBuilderAndBroker::testing_getReferenceCount(const tURL& primary,
                                                                         const tURL& secondary,
                                                                         tStatus2& status) {
  tBroker& state = broker();
  std::lock_guard hold(state.lock);
  if (status.isFatal()) return 0;
  auto found = state.sessions.find(keyOf(primary, secondary));
  return found == state.sessions.end() ? 0 : found->second.references;
}

}  // namespace nQWMS100
