/*
 * Brings the storage layer up and takes it down, each in one fixed sequence. startUp registers the
 * classes, starts the libraries beneath, plugs in the back ends and makers, and only then
 * initializes the in-memory store and the token managers. shutDown goes largely the other way,
 * beginning with the token managers, so that the later users are gone before what they were
 * started on.
 */
#include "qwms/startUp.h"

#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/accessors/tStorageAccessorNetworkProxy.h"
#include "qwms/caches/tPropertyBagAccessor.h"
#include "qwms/classWriters/classWriters.h"
#include "qwms/files/tStorageAccessorFile.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/resources/tResourceStorageInMemory.h"
#include "qwms/scales/tScaleManager.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/specificationClasses.h"
#include "qwms/specifications/tSpecificationAccessor.h"
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwms/tokens/nStorageTokenManagers.h"
#include "qwms/zys/classAccessors/classAccessorsStartUp.h"
#include "qwms/zys/nZYSLibrary.h"
#include "qwms/zys/tStorageAccessorZYS.h"

namespace {

// startUp passes the addresses of these four objects to the setters, and shutDown replaces each
// with null. They hold for every start in the process, so a stop followed by a new start plugs in
// the same objects again.
nQWMS100::tResourceStorageInMemoryMaker gResourceStorages;
nQWMS100::tStorageSessionCacheMaker gSessionCaches;
nQWMS100::tSpecificationCacheMaker gSpecificationCaches;
nQWMS100::tHumanReadableFileFormat gFileFormat;

}  // namespace

[[gnu::section(".text.startup")]] void nQWMS100::startUp() {
  enrollSpecificationClasses();
  tScaleManager::_initializeScaleCache();
  registerClassReadersAndWriters();
  nZYSLibrary::start();
  tPhysicalChannelTedsInfoManager::startUp();
  startClassAccessors();
  plugInConfigurationStoreBackEnd();
  plugInNetworkStorageBackEnd();
  registerSynchronizationInterfaces();
  setResourceStorageMaker(&gResourceStorages);
  setFileStorageFormat(&gFileFormat);
  setSpecificationCacheMaker(&gSpecificationCaches);
  setStorageSessionCacheMaker(&gSessionCaches);
  tStorageSessionBuilderAndBroker::startUp();
  // The resource-storage maker is plugged in before this point, so the process-wide store can be built.
  tStorageAccessorInMemorySingleton::initialize();
  nStorageTokenManagers::initializeSessionTokenManager();
  nStorageTokenManagers::initializeSessionWriterTokenManager();
  nStorageTokenManagers::initializeConfigUISessionTokenManager();
}

void nQWMS100::shutDown() {
  nStorageTokenManagers::finalizeTokenManagers();
  tStorageAccessorInMemorySingleton::shutDown();
  tStorageSessionBuilderAndBroker::shutDown();
  // The makers are withdrawn only after the in-memory store and the session broker have shut down.
  setStorageSessionCacheMaker(nullptr);
  setSpecificationCacheMaker(nullptr);
  setFileStorageFormat(nullptr);
  setResourceStorageMaker(nullptr);
  withdrawSynchronizationInterfaces();
  withdrawNetworkStorageBackEnd();
  withdrawConfigurationStoreBackEnd();
  stopClassAccessors();
  // The process-wide hardware configurations hold store connections, which close with the store library:
  // they go first, so that a later start makes new ones instead of using closed connections.
  nQWSDX100::tStatus2 releasing;
  // Ahead of the configurations and the library, because destroying its caches finalizes
  // configurations and releases stores.
  tPhysicalChannelTedsInfoManager::shutDown();
  // No later step looks at `releasing`: a failure here does not keep the rest from being shut
  // down.
  nQWMSAI100::cleanupTVCConfigInstance(releasing);
  nZYSLibrary::stop();
  tScaleManager::_finalizeScaleCache();
  withdrawSpecificationClasses();
  unregisterClassReadersAndWriters();
}
