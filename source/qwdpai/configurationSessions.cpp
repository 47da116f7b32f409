#include "qwdpai/configurationSessions.h"

#include <atomic>
#include <memory>

#include "qwdpai/handles.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tLivePointers.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWDPAI100 {

using nHandles::copyText;
using nQWKVRF100::raise;
using nQWMS100::iStorageSession;
using nQWMS100::tStorageSessionBuilderAndBroker;
using nQWMS100::tStorageSessionReaderWithLock;
using nQWMS100::tStorageSessionWriterWithLock;
using nQWMS100::tURL;

namespace {

std::atomic<iConfigSessionManager*> gConfigSessions{nullptr};
constexpr const char16_t* kThisMachine = u"127.0.0.1";

using nHandles::tOpenReaders;
using nHandles::tOpenWriters;

/// Destroys a handle that begin*Operation handed out and that is still open; a null handle is ignored,
/// any other is refused with -50004 and left alone.
void endOperation(tStorageSessionReaderWithLock* handle, tStatus2& status) {
  if (!handle) return;
  if (!tOpenReaders::instance().withdraw(handle)) {
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return;
  }
  iStorageSession* held = nullptr;
  if (auto* reader = dynamic_cast<tStorageSessionReaderWithLockInternal*>(handle)) {
    held = reader->heldSession;
  } else if (auto* writer = dynamic_cast<tStorageSessionWriterWithLockInternal*>(handle)) {
    held = writer->heldSession;
    tOpenWriters::instance().withdraw(writer);
  }
  delete handle;
  tStatus2 releasing;
  if (held) tStorageSessionBuilderAndBroker::releaseSession(held, releasing);
}

/// A handle keeps a reference to its session for its life: a client that gives the session back before it
/// ends the handle does not destroy what the handle still works on.
template <class Handle>
void holdSession(Handle& handle, iStorageSession* session) {
  tStatus2 holding;
  if (tStorageSessionBuilderAndBroker::retainSession(session, holding)) handle.heldSession = session;
}

/// Hands the URL's text to the adder once; the empty text when the URL could not be built.
void deliverURL(const tURL& url, tWideTextAdder& adder, tStatus2& status) {
  if (status.isNotFatal() && !url.hasRecord()) raise(status, kErrorInvalidArgument);
  std::u16string text;
  if (url.hasRecord() && status.isNotFatal()) {
    tStatus2 reading;
    url.getAsString(text, reading);
  }
  adder.add(text.c_str(), status);
}

/// False, with -201234, for a handle that names no live session: one released for the last time is
/// refused here rather than followed.
bool isLiveOrNull(const iStorageSession* session, tStatus2& status) {
  if (!session || nQWMS100::tStorageSession::isLive(session)) return true;
  if (status.isNotFatal()) raise(status, kErrorConfigurationStoreMissing);
  return false;
}

/// The session behind a handle, or null; `status` gets -50004 for a null handle and -201234 for one that
/// names no live session.
nQWMS100::tStorageSession* sessionOf(iStorageSession* session, tStatus2& status) {
  if (!session) {
    if (status.isNotFatal()) raise(status, kErrorMissingObject);
    return nullptr;
  }
  if (!isLiveOrNull(session, status)) return nullptr;
  return dynamic_cast<nQWMS100::tStorageSession*>(session);
}

/// The configuration-store accessor that serves the session's primary store, or null.
nQWMS100::tStorageAccessorZYS* primaryStoreAccessor(nQWMS100::tStorageSession& session) {
  tStatus2 asking;
  return dynamic_cast<nQWMS100::tStorageAccessorZYS*>(session.getPrimaryAccessor(asking));
}

}  // namespace

void nInternalItemAdders::tWCharItemAdder::add(const char16_t* const& item, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _text += item ? item : u"";
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

tStorageSessionReaderWithLockInternal::~tStorageSessionReaderWithLockInternal() = default;
tStorageSessionWriterWithLockInternal::~tStorageSessionWriterWithLockInternal() = default;

void constructLocalZYSGlobalSystemStorageURL(tWideTextAdder& adder, tStatus2& status) {
  std::u16string text(kThisMachine);
  adder.add(text.c_str(), status);
}

void constructZYSGlobalSystemStorageURL(const char16_t* host, tWideTextAdder& adder, tStatus2& status) {
  tStatus2 building = status;
  nQWMS100::tZYSGlobalSystemStorageURL url(copyText(host), building);
  nQWKVRF100::merge(status, building);
  if (url.hasRecord() && status.isNotFatal()) {
    // The store of this machine is written out in a URL text.
    std::u16string text;
    url.getAsString(text, status);
    if (text.empty()) text = kThisMachine;
    return adder.add(text.c_str(), status);
  }
  deliverURL(url, adder, status);
}

void createZYSGlobalSystemStorageURL(const char16_t* host, tWideTextAdder& adder, tStatus2& status) {
  constructZYSGlobalSystemStorageURL(host, adder, status);
}

void constructZYSOfflineStorageURL(const tSSRawGUID& store, tWideTextAdder& adder, tStatus2& status) {
  tStatus2 building = status;
  nQWMS100::tZYSOfflineStorageURL url(store, building);
  nQWKVRF100::merge(status, building);
  deliverURL(url, adder, status);
}

void createZYSOfflineStorageURL(const tSSRawGUID& store, tWideTextAdder& adder, tStatus2& status) {
  constructZYSOfflineStorageURL(store, adder, status);
}

void constructInMemoryStorageURL(const tSSRawGUID& store, const char16_t* host, tWideTextAdder& adder,
                                 tStatus2& status) {
  tStatus2 building = status;
  nQWMS100::tInMemoryStorageURL url(store, copyText(host), building);
  nQWKVRF100::merge(status, building);
  deliverURL(url, adder, status);
}

void constructInMemoryStorageSingletonURL(const char16_t* host, tWideTextAdder& adder, tStatus2& status) {
  constructInMemoryStorageURL(tSSRawGUID{}, host, adder, status);
}

void createInMemoryStorageSingletonURL(const char16_t* host, tWideTextAdder& adder, tStatus2& status) {
  constructInMemoryStorageSingletonURL(host, adder, status);
}

void constructINIFileStorageURL(const char16_t* path, tWideTextAdder& adder, tStatus2& status) {
  tStatus2 building = status;
  nQWMS100::tFileStorageURL url(copyText(path), tURL::kIni, building);
  nQWKVRF100::merge(status, building);
  deliverURL(url, adder, status);
}

void constructTabDelimitedTXTFileStorageURL(const char16_t* path, tWideTextAdder& adder, tStatus2& status) {
  tStatus2 building = status;
  nQWMS100::tFileStorageURL url(copyText(path), tURL::kTabDelimited, building);
  nQWKVRF100::merge(status, building);
  deliverURL(url, adder, status);
}

iStorageSession* getSession(const char16_t* url, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const tURL record(copyText(url), status);
  if (status.isFatal()) return nullptr;
  return tStorageSessionBuilderAndBroker::getSession(record, status);
}

iStorageSession* getSession(const char16_t* primary, const char16_t* secondary, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const tURL first(copyText(primary), status);
  const tURL second(copyText(secondary), status);
  if (status.isFatal()) return nullptr;
  return tStorageSessionBuilderAndBroker::getSession(first, second, status);
}

void releaseSession(iStorageSession* session, tStatus2& status) {
  if (!session || status.isFatal()) return;
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
}

void setConfigSessionManager(iConfigSessionManager* manager) { gConfigSessions.store(manager); }

void deleteAPIConfigSessionForProjectURL(const char16_t* projectURL, tStatus2& status) {
  if (status.isFatal()) return;
  if (iConfigSessionManager* manager = gConfigSessions.load())
    manager->deleteSessionForURL(copyText(projectURL), status);
}

tStorageSessionReaderWithLock* beginReadOperation(iStorageSession* session, tStatus2& status) {
  if (status.isFatal() || !isLiveOrNull(session, status)) return nullptr;
  auto reader = std::make_unique<tStorageSessionReaderWithLockInternal>(session, status);
  if (status.isFatal() || !tOpenReaders::instance().enrol(reader.get(), status)) return nullptr;
  holdSession(*reader, session);
  return reader.release();
}

tStorageSessionWriterWithLock* beginWriteOperation(iStorageSession* session, tStatus2& status) {
  if (status.isFatal() || !isLiveOrNull(session, status)) return nullptr;
  auto writer = std::make_unique<tStorageSessionWriterWithLockInternal>(session, status);
  if (status.isFatal() || !tOpenWriters::instance().enrol(writer.get(), status)) return nullptr;
  if (!tOpenReaders::instance().enrol(writer.get(), status)) {
    tOpenWriters::instance().withdraw(writer.get());
    return nullptr;
  }
  holdSession(*writer, session);
  return writer.release();
}

void endReadOperation(tStorageSessionReaderWithLock* reader, tStatus2& status) {
  endOperation(reader, status);
}

void endWriteOperation(tStorageSessionWriterWithLock* writer, tStatus2& status) {
  endOperation(static_cast<tStorageSessionReaderWithLock*>(writer), status);
}

std::uint64_t getLastChangeNumber(tStorageSessionReaderWithLock* reader, tStatus2& status) {
  if (nHandles::isMissing(reader, status)) return 0;
  return reader->getLastChangeNumber(status);
}

void save(tStorageSessionWriterWithLock* writer, tStatus2& status) {
  if (nHandles::isMissing(writer, status)) return;
  writer->save(status);
}

void revert(tStorageSessionWriterWithLock* writer, tStatus2& status) {
  if (nHandles::isMissing(writer, status)) return;
  writer->revert(status);
}

void setTargetHostnameForAssistantInSession(iStorageSession* session, const char16_t* host,
                                            std::uint32_t& value, tStatus2& status) {
  nQWMS100::tStorageSession* concrete = sessionOf(session, status);
  if (!concrete) return;
  const std::u16string target = copyText(host);
  nQWMS100::tStorageAccessorZYS* store = primaryStoreAccessor(*concrete);
  if (!store) return;
  if (nQWTVC100::tTVCConfiguration* configuration = store->getHardwareConfiguration())
    configuration->setOfflineStorageComputingDeviceHostname(target, value, status);
}

void getTargetHostnameForAssistantInSession(iStorageSession* session, tWideTextAdder& adder,
                                            tStatus2& status) {
  nQWMS100::tStorageSession* concrete = sessionOf(session, status);
  if (!session) return;
  if (!concrete) return;
  std::u16string host;
  nQWMS100::tStorageAccessorZYS* store = primaryStoreAccessor(*concrete);
  if (!store) {
    raise(status, kErrorConfigurationStoreMissing);
  } else if (nQWTVC100::tTVCConfiguration* configuration = store->getHardwareConfiguration()) {
    tStatus2 local;
    configuration->getOfflineStorageComputingDeviceHostname(host, local);
    if (local.isFatal()) store->getHostname(host, status);
  }
  adder.add(host.c_str(), status);
}

void translateGUIBlobIDToObjectIDForSession(iStorageSession* session, const tSSRawGUID& blob,
                                            tSSRawGUID& object, tStatus2& status) {
  nQWMS100::tStorageSession* concrete = sessionOf(session, status);
  if (!concrete) return;
  object = tSSRawGUID{};
  concrete->translateGUIBlobIDToObjectID(blob, object, status);
}

void getGUIBlobIDForSession(iStorageSession* session, nQWKVRA100::tStorageClass storageClass,
                            const char16_t* name, tSSRawGUID& blob, tStatus2& status) {
  nQWMS100::tStorageSession* concrete = sessionOf(session, status);
  if (!concrete) return;
  blob = tSSRawGUID{};
  concrete->getGUIBlobID(storageClass, nQWKVRS100::tCaseInsensitiveWString(copyText(name)), blob, status);
}

nZYS::IzysStorage* getIzyStoragePtrForSession(iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWMS100::tStorageSession* concrete = sessionOf(session, status);
  if (!session || status.isFatal()) return nullptr;
  nQWMS100::tStorageAccessorZYS* store = concrete ? primaryStoreAccessor(*concrete) : nullptr;
  if (!store) return raise(status, kErrorInvalidArgument), nullptr;
  return store->getStore();
}

nQWTVC100::tTVCConfiguration* getTVCConfigPtrForSession(iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWMS100::tStorageSession* concrete = sessionOf(session, status);
  if (!session || status.isFatal()) return nullptr;
  nQWMS100::tStorageAccessorZYS* store = concrete ? primaryStoreAccessor(*concrete) : nullptr;
  if (!store) return raise(status, kErrorInvalidArgument), nullptr;
  return store->getHardwareConfiguration();
}

std::uint32_t getTVCConfigHandleForSession(iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return 0;
  nQWTVC100::tTVCConfiguration* configuration = getTVCConfigPtrForSession(session, status);
  if (status.isFatal()) return 0;
  return nQWTVC100::tTVCConfiguration::ptrToHandle(configuration, status);
}

}  // namespace nQWDPAI100
