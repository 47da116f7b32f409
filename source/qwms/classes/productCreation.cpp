// Creation of a stored hardware object from its concrete class alone.

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/storedObjectKinds.h"

namespace nQWMS100 {

tSSGUID nStorageSessionMultiClass::createProduct(tStorageSessionWriterWithLock& writer,
                                                 const tSSGUID& classID, std::uint32_t simulated,
                                                 tStatus2& status) {
  if (status.isFatal()) return {};
  tStorageClass storageClass = tStorageClass::None;
  nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
  if (status.isFatal()) return {};
  switch (storageClass) {
    case tStorageClass::Device:
      return nStorageSessionDevice::createDevice(writer, classID, simulated, status);
    case tStorageClass::BootLoader:
      return nStorageSessionBootLoader::createBootLoader(writer, classID,
                                                         static_cast<std::int32_t>(simulated), status);
    case tStorageClass::TEDSInterface:
      return nStorageSessionTEDSInterface::createTEDSInterface(writer, classID, simulated, status);
    case tStorageClass::QLNKCable:
    case tStorageClass::LMBRChassis:
    case tStorageClass::KDMCarrier:
    case tStorageClass::ZMODChassis:
    case tStorageClass::TrellixCarrier:
    case tStorageClass::TerravoxDevice:
      nQWKVRF100::raise(status, kErrorUnsupported);
      return {};
    default:
      return {};
  }
}

}  // namespace nQWMS100
