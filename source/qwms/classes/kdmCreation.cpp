// Creation of signal-conditioning carriers and modules, the device a carrier is cabled to, and the slot,
// power and dual-stage questions about a carrier.

#include "qwavl/tValue.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/kdmClassReaders.h"
#include "qwms/classes/creationSupport.h"
#include "qwms/classes/kdmObjects.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwmuck/parseUtilities.h"

namespace nQWMS100 {

using nQWKVRF100::merge;

namespace {

using namespace nCreationSupport;

const tStorageSessionClassReaderKDMCarrier kCarrierQuestions;

/// The first module class, in ascending GUID order, of the product type; `classID` keeps its value when
/// none has it.
void getClassIDFromProductType(const tStorageSessionReaderWithLock& reader,
                               const tCaseInsensitiveWString& productType, tSSGUID& classID,
                               tStatus2& status) {
  tURL url;
  reader.getHostURL(url, status);
  if (status.isFatal()) return;
  std::vector<tSSGUID> classes;
  tCapabilitiesAccessor::getClassIDsFromProductType(url, productType, classes, status);
  if (status.isNotFatal() && !classes.empty()) classID = classes.front();
}

/// The bag of a module that addKDMModule puts into the slot.
void buildKDMModulePropertyBag(tStorageSessionWriterWithLock& writer, const tSSGUID& carrier,
                               const tCaseInsensitiveWString& productType, std::uint32_t slot,
                               tPropertyBag& bag, tStatus2& status) {
  tURL url;
  writer.getHostURL(url, status);
  tSSGUID classID{};
  getClassIDFromProductType(writer, productType, classID, status);
  std::uint32_t productNumber = 0;
  if (status.isNotFatal())
    tCapabilitiesAccessor::getClassU32Attribute(url, classID, kAttrProductNumber, productNumber, status);
  tCaseInsensitiveWString carrierName, name;
  writer.getAttributeString(carrier, kAttrChassisName, carrierName, status);
  std::u16string slotText;
  nQWMUCK100::formatZeroPadded(slot, 0, slotText);
  if (status.isNotFatal())
    writer.getUniqueName(tStorageClass::KDMModule, carrierName + u"Mod" + slotText, name, status);
  tStatus2 own;
  std::uint32_t simulated = writer.getAttributeU32(carrier, kAttrKDMCarrierSimulated, own);
  if (own.isFatal()) {
    simulated = 0;
    if (own.code != kErrorAttributeMissing) merge(status, own);
  }
  put(bag, kAttrDeviceName, name, status);
  put(bag, kAttrProductName, productType, status);
  put(bag, kAttrKDMModuleCarrier, carrierName, status);
  put(bag, kAttrKDMModuleSlot, slot, status);
  put(bag, kAttrSimulated, simulated, status);
  put(bag, kAttrProductNumber, productNumber, status);
}

}  // namespace

tSSGUID nStorageSessionKDM::createKDMCarrier(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                                             std::uint32_t simulated, tStatus2& status) {
  if (status.isFatal()) return {};
  tCaseInsensitiveWString name;
  nStorageSessionMultiClass::generateDefaultNameForSpecificClass(writer, classID, name, status);
  const tProductFacts product = readProductFacts(sessionURL(writer, status), classID, false, status);
  tPropertyBag bag;
  put(bag, kAttrChassisName, name, status);
  put(bag, kAttrKDMCarrierProductType, product.productType, status);
  put(bag, kAttrKDMCarrierProductNumber, product.productNumber, status);
  if (simulated != 0) put(bag, kAttrKDMCarrierSimulated, simulated, status);
  return addProduct(writer, tStorageClass::KDMCarrier, bag, status);
}

tSSGUID nStorageSessionKDM::createKDMModule(tStorageSessionWriterWithLock& writer, const tSSGUID& classID,
                                            const tSSGUID& carrier, std::uint32_t slot, tStatus2& status) {
  if (status.isFatal()) return {};
  tCaseInsensitiveWString name, carrierName;
  nStorageSessionMultiClass::generateDefaultNameForChildModule(writer, carrier, tStorageClass::KDMModule,
                                                               slot, name, status);
  const tProductFacts product = readProductFacts(sessionURL(writer, status), classID, false, status);
  writer.getName(carrier, carrierName, status);
  const std::uint32_t simulated = status.isFatal() ? 0 : writer.isSimulated(carrier, status);
  tPropertyBag bag;
  put(bag, kAttrDeviceName, name, status);
  put(bag, kAttrProductName, product.productType, status);
  put(bag, kAttrProductNumber, product.productNumber, status);
  put(bag, kAttrKDMModuleCarrier, carrierName, status);
  put(bag, kAttrKDMModuleSlot, slot, status);
  if (simulated != 0) put(bag, kAttrSimulated, simulated, status);
  return addProduct(writer, tStorageClass::KDMModule, bag, status);
}

void nStorageSessionKDM::configureKDMCarrierConnectedDev(tStorageSessionWriterWithLock& writer,
                                                         const tSSGUID& carrier, const tSSGUID& device,
                                                         std::uint32_t connector, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  writer.getName(device, name, status);
  writer.setAttributeString(carrier, kAttrKDMCarrierDevice, name, status);
  writer.setAttributeU32(carrier, kAttrKDMCarrierConnector, connector, status);
}

void nStorageSessionKDM::getSupportedKDMModules(const tStorageSessionReaderWithLock& reader,
                                                tKDMConnectorType connectorType,
                                                std::vector<tCaseInsensitiveWString>& productTypes,
                                                tStatus2& status) {
  if (status.isFatal()) return;
  tURL url;
  reader.getHostURL(url, status);
  tSSGUID base{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::KDMModule, base, status);
  std::vector<tSSGUID> classes;
  if (status.isNotFatal()) tCapabilitiesAccessor::getSubClassGUIDsFromBaseClass(url, base, classes, status);
  if (status.isFatal()) return;
  productTypes.clear();
  for (const tSSGUID& each : classes) {
    std::int32_t slotType = 0;
    tCapabilitiesAccessor::getClassI32Attribute(url, each, kCapKDMModuleSlotType, slotType, status);
    if (status.isFatal()) return;
    if (slotType != connectorType) continue;
    tCaseInsensitiveWString productType;
    tCapabilitiesAccessor::getClassStringAttribute(url, each, kAttrProductType, productType, status);
    if (status.isFatal()) return;
    if (!productType.empty()) productTypes.push_back(productType);
  }
}

void nStorageSessionKDM::addKDMModule(tStorageSessionWriterWithLock& writer, const tSSGUID& carrier,
                                      const tCaseInsensitiveWString& productType, std::uint32_t slot,
                                      tStatus2& status) {
  if (status.isFatal()) return;
  tPropertyBag bag;
  buildKDMModulePropertyBag(writer, carrier, productType, slot, bag, status);
  tSSGUID occupant;
  if (status.isNotFatal() && kCarrierQuestions.getModuleForSlot(writer, carrier, slot, occupant, status)) {
    // The new module takes over the name of the one it replaces.
    tCaseInsensitiveWString name;
    writer.getName(occupant, name, status);
    if (status.isFatal()) return;
    bag.removeAttribute(kAttrDeviceName);
    put(bag, kAttrDeviceName, name, status);
    writer.deleteObject(occupant, 1, status);
  }
  addProduct(writer, tStorageClass::KDMModule, bag, status);
}

void nStorageSessionKDM::getKDMModuleAISupportCapabilities(const tStorageSessionReaderWithLock& reader,
                                                           const tCaseInsensitiveWString& productType,
                                                           std::uint32_t& first, std::uint32_t& second,
                                                           std::uint32_t& third, tStatus2& status) {
  if (status.isFatal()) return;
  tURL url;
  reader.getHostURL(url, status);
  tSSGUID classID{};
  getClassIDFromProductType(reader, productType, classID, status);
  if (status.isFatal()) return;
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kCapKDMModuleAISupport1, first, status);
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kCapKDMModuleAISupport2, second, status);
  tCapabilitiesAccessor::getClassU32Attribute(url, classID, kCapKDMModuleAISupport3, third, status);
}

std::uint32_t nStorageSessionKDM::isKDMModelUPowerModuleOverloaded(
    const tStorageSessionReaderWithLock& reader, const tSSGUID& carrier, std::uint32_t slot,
    tStatus2& status) {
  if (status.isFatal()) return 0;
  return kCarrierQuestions.isPowerModuleOverloaded(reader, carrier, slot, status) ? 1 : 0;
}

void nStorageSessionKDM::verifyKDMDualStageSlotConfiguration(const tStorageSessionReaderWithLock& reader,
                                                             const tSSGUID& carrier, std::uint32_t slot,
                                                             tStatus2& status) {
  if (status.isNotFatal())
    kCarrierQuestions.checkDualStageModules(reader, carrier, static_cast<std::int32_t>(slot), status);
}

void nStorageSessionKDM::verifyKDMConfiguration(const tStorageSessionReaderWithLock& reader,
                                                const tSSGUID& carrier, std::uint32_t& slot,
                                                tStatus2& status) {
  const tStorageSessionClassReaderKDMCarrier questions;
  tStatus2 local;
  if (status.isNotFatal()) {
    questions.checkCarrierDevice(reader, carrier, reader, local, local);
    if (local.isNotFatal()) questions.checkClassCompatibility(reader, carrier, local, local);
  }
  if (local.code != 0) merge(status, local);
  if (status.isNotFatal()) questions.checkDualStageSlots(reader, carrier, slot, status);
}

}  // namespace nQWMS100
