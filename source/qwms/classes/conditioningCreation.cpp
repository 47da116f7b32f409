// Creation of signal-conditioning chassis and modules, the devices they are tied to, and the questions
// that the host's hardware configuration answers about a chassis.

#include "qwavl/tValue.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/conditioningObjects.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

namespace {

/// The facts of a class that a new chassis or module carries.
struct tLMBRProduct {
  std::uint32_t productNumber = 0;
  tCaseInsensitiveWString productType;
};

tLMBRProduct readProduct(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                         tStatus2& status) {
  tLMBRProduct product;
  tURL url;
  view.getHostURL(url, status);
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kAttrProductNumber, product.productNumber,
                                              status);
  tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrProductType, product.productType, status);
  return product;
}

template <class T>
void put(tPropertyBag& bag, tAttributeID attribute, const T& value, tStatus2& status) {
  if (status.isNotFatal()) bag.insertValue(attribute, nQWAVL100::tValue<T>(value), status);
}

tSSGUID add(tStorageSessionWriterWithLock& writer, tStorageClass storageClass, const tPropertyBag& bag,
            tStatus2& status) {
  if (status.isFatal()) return {};
  const tSSGUID added = writer.addObject(storageClass, bag, status);
  return status.isFatal() ? tSSGUID{} : added;
}

/// The name of the device that a configure call ties the object to; false when it cannot be read.
bool deviceName(tStorageSessionWriterWithLock& writer, const tSSGUID& device, tCaseInsensitiveWString& name,
                tStatus2& status) {
  writer.getName(device, name, status);
  return status.isNotFatal();
}

/// A slot stored outside the mode that uses one makes the chassis unsaveable, so it goes with the change
/// of mode.
void removeCommunicationSlot(tStorageSessionWriterWithLock& writer, const tSSGUID& chassis,
                             tStatus2& status) {
  if (status.isFatal()) return;
  tPropertyBag bag;
  writer.getProperties(chassis, bag, status);
  if (status.isFatal() || bag.removeAttribute(kAttrLMBRChassisCommSlot) == 0) return;
  writer.replaceObject(chassis, bag, 0, status);
}

/// The chassis question asked of the hardware configuration of the session's host.
template <class Ask>
std::uint32_t askHostConfiguration(const tStorageSessionReaderWithLock& reader, tStatus2& status,
                                   const Ask& ask) {
  if (status.isFatal()) return 0;
  tURL url;
  reader.getHostURL(url, status);
  const std::u16string host = url.getIPv4NetworkAddressPortion(status);
  nQWTVC100::tTVCConfiguration* configuration = nQWMSAI100::getTVCConfigInstanceNoDelay(host, status);
  if (status.isFatal() || !configuration) return 0;
  const std::uint32_t answer = ask(configuration->getLMBRConfiguration());
  return status.isFatal() ? 0 : answer;
}

}  // namespace

tSSGUID nStorageSessionLMBR::createLMBRChassis(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                                               std::uint32_t simulated, tStatus2& status) {
  if (status.isFatal()) return {};
  tCaseInsensitiveWString name;
  nStorageSessionMultiClass::generateDefaultNameForSpecificClass(writer, classID, name, status);
  const tLMBRProduct product = readProduct(writer, classID, status);
  tPropertyBag bag;
  put(bag, kAttrChassisName, name, status);
  put(bag, kAttrLMBRChassisProductType, product.productType, status);
  put(bag, kAttrLMBRChassisProductNumber, product.productNumber, status);
  put(bag, kAttrLMBRChassisAddress, std::uint32_t{0}, status);
  put(bag, kAttrLMBRChassisCommMode, std::int32_t{kLMBRCommThroughSlot}, status);
  put(bag, kAttrLMBRChassisCommSlot, std::uint32_t{1}, status);
  if (simulated != 0) put(bag, kAttrLMBRChassisSimulated, simulated, status);
  return add(writer, tStorageClass::LMBRChassis, bag, status);
}

tSSGUID nStorageSessionLMBR::createLMBRModule(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                                              const tSSGUID& chassis, std::uint32_t slot, tStatus2& status) {
  if (status.isFatal()) return {};
  tCaseInsensitiveWString name, chassisName;
  nStorageSessionMultiClass::generateDefaultNameForChildModule(writer, chassis, tStorageClass::LMBRModule,
                                                               slot, name, status);
  const tLMBRProduct product = readProduct(writer, classID, status);
  writer.getName(chassis, chassisName, status);
  const std::uint32_t simulated = writer.isSimulated(chassis, status);
  tPropertyBag bag;
  put(bag, kAttrDeviceName, name, status);
  put(bag, kAttrProductNumber, product.productNumber, status);
  put(bag, kAttrProductName, product.productType, status);
  put(bag, kAttrLMBRModuleChassis, chassisName, status);
  put(bag, kAttrLMBRModuleSlot, slot, status);
  if (simulated != 0) put(bag, kAttrSimulated, simulated, status);
  return add(writer, tStorageClass::LMBRModule, bag, status);
}

void nStorageSessionLMBR::configureLMBRChassisCommunication(tStorageSessionWriterWithLock& writer,
                                                            const tSSGUID& chassis, std::uint32_t number,
                                                            const tSSGUID& device, tLMBRChassisCommMode mode,
                                                            std::uint32_t slot, tStatus2& status) {
  if (status.isFatal()) return;
  writer.setAttributeU32(chassis, kAttrLMBRChassisAddress, number, status);
  tCaseInsensitiveWString name;
  if (!deviceName(writer, device, name, status)) return;
  writer.setAttributeString(chassis, kAttrLMBRChassisCommunicator, name, status);
  writer.setAttributeI32(chassis, kAttrLMBRChassisCommMode, mode, status);
  if (mode == kLMBRCommThroughSlot)
    writer.setAttributeU32(chassis, kAttrLMBRChassisCommSlot, slot, status);
  else
    removeCommunicationSlot(writer, chassis, status);
}

void nStorageSessionLMBR::configureLMBRModuleDigitizingDevice(tStorageSessionWriterWithLock& writer,
                                                              const tSSGUID& module, const tSSGUID& device,
                                                              tLMBRModuleDigitizationMode mode,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  if (!deviceName(writer, device, name, status)) return;
  writer.setAttributeString(module, kAttrLMBRModuleFurtherName, name, status);
  writer.setAttributeI32(module, kAttrLMBRModuleDigitizationMode, mode, status);
}

void nStorageSessionLMBR::configureLMBRModuleConnectedDevice(tStorageSessionWriterWithLock& writer,
                                                             const tSSGUID& module, const tSSGUID& device,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  if (!deviceName(writer, device, name, status)) return;
  writer.setAttributeString(module, kAttrLMBRModuleCabledDevice, name, status);
}

std::uint32_t nStorageSessionLMBR::isPXIChassis(const tStorageSessionReaderWithLock& reader,
                                                const tSSGUID& chassis, tStatus2& status) {
  return askHostConfiguration(reader, status, [&](nQWTVC100::tLMBRConfiguration& lmbr) {
    return lmbr.isPXIChassis(chassis, status);
  });
}

std::uint32_t nStorageSessionLMBR::supportsCablingFromBehind(const tStorageSessionReaderWithLock& reader,
                                                             const tSSGUID& chassis, tStatus2& status) {
  return askHostConfiguration(reader, status, [&](nQWTVC100::tLMBRConfiguration& lmbr) -> std::uint32_t {
    std::uint32_t supported = 0;
    lmbr.getSupportsCablingFromBehind(chassis, supported, status);
    return status.isNotFatal() && supported != 0 ? 1 : 0;
  });
}

std::uint32_t nStorageSessionLMBRChassis::isPXIChassis(const tStorageSessionReaderWithLock& reader,
                                                       const tSSGUID& chassis, tStatus2& status) {
  return nStorageSessionLMBR::isPXIChassis(reader, chassis, status);
}

std::uint32_t nStorageSessionLMBRChassis::supportsCablingFromBehind(
    const tStorageSessionReaderWithLock& reader, const tSSGUID& chassis, tStatus2& status) {
  return nStorageSessionLMBR::supportsCablingFromBehind(reader, chassis, status);
}

}  // namespace nQWMS100
