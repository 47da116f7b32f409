#pragma once

/// The configuration client API, first part: result adders, storage URL texts, sessions, and read and
/// write operations over raw handles.
///
/// Conventions: every function takes the status last. A required handle that is null gives -50004 and a
/// neutral result, except where a function says otherwise. With a valid handle most functions pass the call
/// on while the status holds an error, and the storage then does nothing. A single text result goes to the
/// adder exactly once, also after a failure (then empty). Texts are NUL-ended UTF-16 and are copied before
/// use. Nothing is kept between calls; the functions hold no lock of their own.

#include <cstdint>
#include <string>

#include "qwkvra/storageClasses.h"
#include "qwmel/interfaces/iItemAdder.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/iStorageSession.h"
#include "qwms/session/tFreshAddresses.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nZYS {
class IzysStorage;
}
namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWDPAI100 {

using nQWSDX100::tStatus2;
using tSSRawGUID = tSSGUID;

namespace nInternalItemAdders {

/// Appends every text it is given to one wide string; -50352 when that fails.
class tWCharItemAdder final : public iItemAdder<const char16_t*> {
 public:
  void add(const char16_t* const& item, tStatus2& status) override;
  const std::u16string& text() const { return _text; }

 private:
  std::u16string _text;
};

}  // namespace nInternalItemAdders

/// A reader handle of the API; destroyed only through endReadOperation. Like a writer handle, it lies where
/// no handle lay before, so that one kept after its end never names a later one.
class tStorageSessionReaderWithLockInternal final : public nQWMS100::tStorageSessionReaderWithLock,
                                                    public nQWMS100::tFreshAddress {
 public:
  using tStorageSessionReaderWithLock::tStorageSessionReaderWithLock;
  ~tStorageSessionReaderWithLockInternal() override;

  /// The reference to its session that the handle holds, so that the session outlives it; given back
  /// after the handle ended. Null when the broker does not share the session.
  nQWMS100::iStorageSession* heldSession = nullptr;
};

/// A writer handle of the API; destroyed only through endWriteOperation.
class tStorageSessionWriterWithLockInternal final : public nQWMS100::tStorageSessionWriterWithLock,
                                                    public nQWMS100::tFreshAddress {
 public:
  using tStorageSessionWriterWithLock::tStorageSessionWriterWithLock;
  ~tStorageSessionWriterWithLockInternal() override;

  /// The reference to its session that the handle holds, so that the session outlives it; given back
  /// after the handle ended. Null when the broker does not share the session.
  nQWMS100::iStorageSession* heldSession = nullptr;
};

using tWideTextAdder = iItemAdder<const char16_t*>;

/// "127.0.0.1".
void constructLocalZYSGlobalSystemStorageURL(tWideTextAdder& adder, tStatus2& status);
/// The host as a URL normalises it: a name of this machine becomes "127.0.0.1".
void constructZYSGlobalSystemStorageURL(const char16_t* host, tWideTextAdder& adder, tStatus2& status);
void createZYSGlobalSystemStorageURL(const char16_t* host, tWideTextAdder& adder, tStatus2& status);
void constructZYSOfflineStorageURL(const tSSRawGUID& store, tWideTextAdder& adder, tStatus2& status);
void createZYSOfflineStorageURL(const tSSRawGUID& store, tWideTextAdder& adder, tStatus2& status);
/// -50150 for a host that is neither "127.0.0.1" nor a remote host.
void constructInMemoryStorageURL(const tSSRawGUID& store, const char16_t* host, tWideTextAdder& adder,
                                 tStatus2& status);
/// The process-wide in-memory store of the host (the all-zero GUID).
void constructInMemoryStorageSingletonURL(const char16_t* host, tWideTextAdder& adder, tStatus2& status);
void createInMemoryStorageSingletonURL(const char16_t* host, tWideTextAdder& adder, tStatus2& status);
void constructINIFileStorageURL(const char16_t* path, tWideTextAdder& adder, tStatus2& status);
void constructTabDelimitedTXTFileStorageURL(const char16_t* path, tWideTextAdder& adder, tStatus2& status);

/// The shared session of the store the text names; null with the reason. A string-storage text must name
/// a live string of this process for which a string-storage URL was built (-229750 otherwise).
nQWMS100::iStorageSession* getSession(const char16_t* url, tStatus2& status);
/// The first text is the primary store, the second the secondary one.
nQWMS100::iStorageSession* getSession(const char16_t* primary, const char16_t* secondary, tStatus2& status);
/// Gives back one reference; a null session is ignored. Does nothing while the status holds an error:
/// release with a status of your own.
void releaseSession(nQWMS100::iStorageSession* session, tStatus2& status);

/// The measurement API's keeper of configuration sessions per project URL, plugged in by that layer.
class iConfigSessionManager {
 public:
  virtual ~iConfigSessionManager() = default;
  virtual void deleteSessionForURL(const std::u16string& projectURL, tStatus2& status) = 0;
};
/// Stays owned by the caller; null withdraws it.
void setConfigSessionManager(iConfigSessionManager* manager);
/// Drops the configuration session kept for the project URL; nothing while no keeper is plugged in.
void deleteAPIConfigSessionForProjectURL(const char16_t* projectURL, tStatus2& status);

/// A reader that holds the session's read locks until endReadOperation; null on any error (-201234 for
/// a handle that is not a storage session, or no longer one: released for the last time).
nQWMS100::tStorageSessionReaderWithLock* beginReadOperation(nQWMS100::iStorageSession* session,
                                                            tStatus2& status);
/// A writer over a private copy of the session, holding the write intent until endWriteOperation.
nQWMS100::tStorageSessionWriterWithLock* beginWriteOperation(nQWMS100::iStorageSession* session,
                                                             tStatus2& status);
/// A reader or writer holds a reference to its session until it ends, so that the session outlives it also
/// when the client gives the session back first.
///
/// Destroy the handle (a writer drops what it did not save); null is ignored. A handle that these functions
/// did not hand out, or that was ended already, is left alone with -50004.
void endReadOperation(nQWMS100::tStorageSessionReaderWithLock* reader, tStatus2& status);
void endWriteOperation(nQWMS100::tStorageSessionWriterWithLock* writer, tStatus2& status);
std::uint64_t getLastChangeNumber(nQWMS100::tStorageSessionReaderWithLock* reader, tStatus2& status);
void save(nQWMS100::tStorageSessionWriterWithLock* writer, tStatus2& status);
void revert(nQWMS100::tStorageSessionWriterWithLock* writer, tStatus2& status);

/// Names the computing device that the session's offline store is prepared for; the hardware
/// configuration sets `value` (1 when another device was named before). Nothing happens for a primary store
/// that is not a configuration store; other configuration stores than offline ones give -50150.
void setTargetHostnameForAssistantInSession(nQWMS100::iStorageSession* session, const char16_t* host,
                                            std::uint32_t& value, tStatus2& status);
/// The computing device of an offline store, else the store's host; -201234 unless the primary store is
/// a configuration store.
void getTargetHostnameForAssistantInSession(nQWMS100::iStorageSession* session, tWideTextAdder& adder,
                                            tStatus2& status);
void translateGUIBlobIDToObjectIDForSession(nQWMS100::iStorageSession* session, const tSSRawGUID& blob,
                                            tSSRawGUID& object, tStatus2& status);
void getGUIBlobIDForSession(nQWMS100::iStorageSession* session, nQWKVRA100::tStorageClass storageClass,
                            const char16_t* name, tSSRawGUID& blob, tStatus2& status);
/// The store object and the hardware configuration behind a session over a configuration store; -50150
/// and null for any other session.
nZYS::IzysStorage* getIzyStoragePtrForSession(nQWMS100::iStorageSession* session, tStatus2& status);
nQWTVC100::tTVCConfiguration* getTVCConfigPtrForSession(nQWMS100::iStorageSession* session, tStatus2& status);
/// The hardware configuration's handle (nQWTVC100::tTVCConfiguration::handleToPtr); 0 on error.
std::uint32_t getTVCConfigHandleForSession(nQWMS100::iStorageSession* session, tStatus2& status);

}  // namespace nQWDPAI100
