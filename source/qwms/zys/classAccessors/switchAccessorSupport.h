#pragma once

/// What the class accessors of switch carriers, switch cards and switch devices share: the class named by
/// the bag's product type, the phantom and temporary-phantom states, the display name and the look-up
/// of a carrier or switch device by its name. Stateless.

#include "qwms/bags/tPropertyBag.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSHardware.h"

namespace nQWTVC100 {
class tDeviceConfiguration;
}

namespace nQWMS100::nSwitchAccessorSupport {

/// The first class of the bag's product type; -229750 and the null GUID without one.
tSSGUID classForProductType(const tZYSAccessorContext& context, const tPropertyBag& bag,
                            tAttributeID productTypeAttribute, tStatus2& status);
/// Whether the bag's product type names the stored class: the class of a stored switch never changes.
/// -229750 naming the attribute when it names none or another.
bool namesStoredClass(const tZYSAccessorContext& context, const tPropertyBag& bag,
                      tAttributeID productTypeAttribute, const tSSGUID& storedClass, tStatus2& status);
/// Phantom when either flag is set; the temporary-phantom state also goes to the object's mirror tag.
/// Returns the phantom state.
std::uint32_t writePhantomStates(nQWTVC100::tDeviceConfiguration& devices, nZYS::IzysObject* object,
                                 const tSSGUID& guid, std::uint32_t simulated, std::uint32_t temporary,
                                 tStatus2& status);
/// The product name, a colon, a blank and the name.
void writeDisplayName(nQWTVC100::tDeviceConfiguration& devices, const tSSGUID& object,
                      const tCaseInsensitiveWString& name, tStatus2& status);
/// The object of the class that bears the name; the null GUID when none does.
tSSGUID findByName(const tZYSAccessorContext& context, tStorageClass storageClass,
                   const tCaseInsensitiveWString& name, tStatus2& status);
/// A product instance of the class that the bag's product type names, written by the accessor's
/// setProperties; when that fails the instance is destroyed under a status of its own, so that the first
/// error is the one reported, and the null GUID is returned.
tSSGUID addProductFromBag(const iStorageClassAccessorZYS& accessor, const tZYSAccessorContext& context,
                          const tPropertyBag& bag, tAttributeID productTypeAttribute, tStatus2& status);
/// Whether the store class is the storage class's class or derives from it.
std::uint32_t isOfStorageClass(const tSSGUID& classID, tStorageClass storageClass, tStatus2& status);
/// The class GUID of the storage class.
tSSGUID classOf(tStorageClass storageClass, tStatus2& status);

}  // namespace nQWMS100::nSwitchAccessorSupport
