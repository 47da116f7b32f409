// Creation of a stored hardware object from its concrete class alone.

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/conditioningObjects.h"
#include "qwms/classes/kdmObjects.h"
#include "qwms/classes/modularProducts.h"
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
    case tStorageClass::ZMODChassis:
      return nStorageSessionZMOD::createZMODChassis(writer, classID, simulated, status);
    case tStorageClass::TerravoxDevice:
      return nStorageSessionTerravox::createTerravox(writer, classID, simulated, status);
    case tStorageClass::TEDSInterface:
      return nStorageSessionTEDSInterface::createTEDSInterface(writer, classID, simulated, status);
    case tStorageClass::QLNKCable:
      return nStorageSessionQLNKCable::createQLNKCable(writer, simulated, status);
    case tStorageClass::TrellixCarrier:
      return nStorageSessionTrellix::createTrellixCarrier(writer, classID, simulated, status);
    case tStorageClass::LMBRChassis:
      return nStorageSessionLMBR::createLMBRChassis(writer, classID, simulated, status);
    case tStorageClass::KDMCarrier:
      return nStorageSessionKDM::createKDMCarrier(writer, classID, simulated, status);
    default:
      return {};
  }
}

tSSGUID nStorageSessionMultiClass::createModuleProduct(tStorageSessionWriterWithLock& writer,
                                                       const tSSGUID& classID, const tSSGUID& parent,
                                                       std::uint32_t number, tStatus2& status) {
  if (status.isFatal()) return {};
  tStorageClass storageClass = tStorageClass::None;
  nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
  if (status.isFatal()) return {};
  switch (storageClass) {
    case tStorageClass::ZMODModule:
      return nStorageSessionZMOD::createKSeriesModule(writer, classID, parent, number, status);
    case tStorageClass::LMBRModule:
      return nStorageSessionLMBR::createLMBRModule(writer, classID, parent, number, status);
    case tStorageClass::Accessory:
      return nStorageSessionAccessory::createAccessory(writer, classID, parent, number, status);
    case tStorageClass::KDMModule:
      return nStorageSessionKDM::createKDMModule(writer, classID, parent, number, status);
    default:
      return {};
  }
}

}  // namespace nQWMS100
