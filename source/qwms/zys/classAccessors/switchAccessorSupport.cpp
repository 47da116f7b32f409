/*
 * Turns a bag's product type into a store class and uses that class to create a switch object or
 * to check a stored one. addProductFromBag resolves the class, creates the instance and lets the
 * accessor's setProperties fill it, undoing the creation on failure. The remaining functions write
 * the phantom flags and the display name, or look an object up by name through the shared store
 * queries. The caller's status runs through each chain, so an early error stops the later steps.
 */
#include "qwms/zys/classAccessors/switchAccessorSupport.h"

#include "qwkvra/status/store.h"
#include "qwkvra/usages.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100::nSwitchAccessorSupport {

using nQWKVRF100::raise;

namespace {

constexpr nZYS::tTag kTemporaryPhantomMirrorTag = 0x5AC00009;
constexpr std::u16string_view kDisplayNameSeparator = u": ";

}  // namespace

tSSGUID classForProductType(const tZYSAccessorContext& context, const tPropertyBag& bag,
                            tAttributeID productTypeAttribute, tStatus2& status) {
  // A context without a URL yields the null GUID with no error raised, so a null result does not
  // imply a fatal status.
  if (status.isFatal() || !context.url) return {};
  tCaseInsensitiveWString productType;
  std::vector<tSSGUID> classes;
  if (bag.findTypedAttribute(productTypeAttribute, productType, status) && status.isNotFatal())
    tCapabilitiesAccessor::getClassIDsFromProductType(*context.url, productType, classes, status);
  if (status.isFatal()) return {};
  // Reached both when the bag lacks the attribute and when the capabilities know no class for it;
  // the two are reported alike.
  if (classes.empty()) {
    raise(status, kErrorStoreOperationUnsupported,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{productTypeAttribute}}});
    return {};
  }
  return classes.front();
}

bool namesStoredClass(const tZYSAccessorContext& context, const tPropertyBag& bag,
                      tAttributeID productTypeAttribute, const tSSGUID& storedClass, tStatus2& status) {
  const tSSGUID classID = classForProductType(context, bag, productTypeAttribute, status);
  if (status.isFatal()) return false;
  if (classID == storedClass) return true;
  raise(status, kErrorStoreOperationUnsupported,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{productTypeAttribute}}});
  return false;
}

std::uint32_t writePhantomStates(nQWTVC100::tDeviceConfiguration& devices, nZYS::IzysObject* object,
                                 const tSSGUID& guid, std::uint32_t simulated, std::uint32_t temporary,
                                 tStatus2& status) {
  // A temporary device counts as phantom too: simulated 0 and temporary 1 give phantom 1,
  // temporary state 1 and tag value 0. The tag holds the inverse of the temporary flag, so a plain
  // simulated device gets 1 there.
  const std::uint32_t phantom = simulated != 0 || temporary != 0 ? 1 : 0;
  devices.setPhantomDeviceState(guid, phantom, status);
  devices.setTemporaryPhantomDeviceState(guid, temporary != 0 ? 1 : 0, status);
  setZYSI32Property(object, kTemporaryPhantomMirrorTag, temporary != 0 ? 0 : 1, status);
  return phantom;
}

void writeDisplayName(nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& object,
                      const tCaseInsensitiveWString& name, tStatus2& status) {
  tCaseInsensitiveWString product;
  devices.getDeviceProductNameForAPI(object, product, status);
  // Without a product name nothing is written and the stored display name stays. Product "Box" and
  // name "Left" would give "Box: Left".
  if (status.isFatal()) return;
  std::u16string text(product.str());
  text += kDisplayNameSeparator;
  text += name.str();
  devices.setDevicePRXDisplayName(object, tCaseInsensitiveWString(text), status);
}

tSSGUID findByName(const tZYSAccessorContext& context, tStorageClass storageClass,
                   const tCaseInsensitiveWString& name, tStatus2& status) {
  tSSGUID found{};
  tDeviceIDForNameQuery query(found);
  // classOf runs before the listing starts, so a failed class look-up stops it through the shared
  // status. If several objects bear the name, the last one listed is returned.
  sharedZYSObjectQueries::listDeviceIdentifiersOfClass(context, classOf(storageClass, status), 1, name, query,
                                                       status);
  return found;
}

tSSGUID addProductFromBag(const iStorageClassAccessorZYS& accessor, const tZYSAccessorContext& context,
                          const tPropertyBag& bag, tAttributeID productTypeAttribute, tStatus2& status) {
  if (status.isFatal()) return {};
  if (!context.configuration) {
    raise(status, kErrorMissingObject);
    return {};
  }
  const tSSGUID classID = classForProductType(context, bag, productTypeAttribute, status);
  if (status.isFatal()) return {};
  nQWTVC100::tDeviceConfiguration& devices = context.configuration->getDeviceConfiguration();
  const tSSGUID created = devices.createInstanceOfProduct(classID, 0, status);
  // A null GUID without an error is passed on as it is; there is no instance to destroy.
  if (status.isFatal() || created.isNull()) return {};
  const tSSGUID written = accessor.setProperties(context, created, bag, status);
  if (status.isNotFatal()) return written;
  tStatus2 undoing;
  devices.destroyProductObjectInstance(created, undoing);
  return {};
}

std::uint32_t isOfStorageClass(const tSSGUID& classID, tStorageClass storageClass, tStatus2& status) {
  if (status.isFatal()) return 0;
  // The order of the arguments matters: the class under test comes first, the class it may derive
  // from second.
  return nQWTVC100::isType(classID, classOf(storageClass, status), status) ? 1 : 0;
}

tSSGUID classOf(tStorageClass storageClass, tStatus2& status) {
  tSSGUID classID{};
  nStorageClassStaticQueries::getClassFromStorageClass(storageClass, classID, status);
  return classID;
}

}  // namespace nQWMS100::nSwitchAccessorSupport
