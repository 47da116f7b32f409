#include "qwms/startUp.h"

#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/specificationClasses.h"
#include "qwms/store/nZYSLibrary.h"

void nQWMS100::startUp() {
  enrollSpecificationClasses();
  nZYSLibrary::start();
  tStorageSessionBuilderAndBroker::startUp();
  // The resource-storage maker is plugged in before this point, so the process-wide store can be built.
  tStorageAccessorInMemorySingleton::initialize();
}

void nQWMS100::shutDown() {
  tStorageAccessorInMemorySingleton::shutDown();
  tStorageSessionBuilderAndBroker::shutDown();
  nZYSLibrary::stop();
  withdrawSpecificationClasses();
}
