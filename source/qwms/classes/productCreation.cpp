// Creation of a stored hardware object from its concrete class alone.

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/modularProducts.h"
#include "qwms/classes/storedObjectKinds.h"

namespace nQWMS100 {

tSSGUID nStorageSessionMultiClass::createProduct(tStorageSessionWriterWithLock& writer,
                                                 const tSSGUID& classID, std::uint32_t simulated,
                                                 tStatus2& status) {
  if (status.isFatal()) return {};
  tStorageClass storageClass = tStorageClass::None;
  // The class decides which creation operation runs. An unknown class ends here with its error,
  // before anything is written.
  nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
  if (status.isFatal()) return {};
  switch (storageClass) {
    case tStorageClass::Device:
      return nStorageSessionDevice::createDevice(writer, classID, simulated, status);
    case tStorageClass::BootLoader:
      return nStorageSessionBootLoader::createBootLoader(writer, classID,
                                                         static_cast<std::int32_t>(simulated), status);
    case tStorageClass::ZMODChassis:
      return nStorageSessionZMOD::createZMODChassis(writer, classID, simulated, status);
    case tStorageClass::TerravoxDevice:
      return nStorageSessionTerravox::createTerravox(writer, classID, simulated, status);
    // These kinds are listed one by one to give an error, which keeps them apart from the silent
    // default below.
    case tStorageClass::QLNKCable:
    case tStorageClass::LMBRChassis:
    case tStorageClass::KDMCarrier:
    case tStorageClass::TEDSInterface:
    case tStorageClass::TrellixCarrier:
      nQWKVRF100::raise(status, kErrorUnsupported);
      return {};
    // A ZMODModule, for instance, ends here because it needs a parent and belongs to
    // createModuleProduct. Callers must therefore test the GUID as well as the status. A storage
    // class newly added to the enumeration also lands here until it gets a case.
    default:
      return {};
  }
}

tSSGUID nStorageSessionMultiClass::createModuleProduct(tStorageSessionWriterWithLock& writer,
                                                       const tSSGUID& classID, const tSSGUID& parent,
                                                       std::uint32_t number, tStatus2& status) {
  // Counterpart of createProduct with the same steps, but with a parent and a number to place the
  // new object.
  if (status.isFatal()) return {};
  tStorageClass storageClass = tStorageClass::None;
  nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
  if (status.isFatal()) return {};
  switch (storageClass) {
    // The parent and number go to the creation operation unchecked by this function.
    case tStorageClass::ZMODModule:
      return nStorageSessionZMOD::createKSeriesModule(writer, classID, parent, number, status);
    case tStorageClass::LMBRModule:
    case tStorageClass::Accessory:
    case tStorageClass::KDMModule:
      nQWKVRF100::raise(status, kErrorUnsupported);
      return {};
    // Kinds that createProduct handles, such as ZMODChassis, give the all-zero GUID and no error
    // here.
    default:
      return {};
  }
}

}  // namespace nQWMS100
