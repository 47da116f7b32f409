#pragma once

/// What a class of stored hardware can do. A capability is named by an attribute ID and has one value
/// type. The hardware configuration's capability table answers first; when it lacks the attribute, the
/// value is computed from other capabilities, from the storage-class facts, or from the configuration
/// store and hardware configuration of the host that the storage URL names. Only that second tier uses
/// the URL.
///
/// All members are static and keep no state; any thread may call them. Every operation takes the status
/// last and does nothing when it already holds an error. A computed value of another type than a query
/// asks for is dropped without an error: the caller's preset value stays.

#include <cstdint>
#include <utility>
#include <vector>

#include "qwavl/iValue.h"
#include "qwkvra/rows.h"
#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/session/tURL.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"
#include "zys/interfaces.h"

namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWMS100 {

using nQWAVL100::tValuePtr;
using nQWKVRS100::tCaseInsensitiveWString;

using tBusType = std::int32_t;
using tNameVector = std::vector<tCaseInsensitiveWString>;

class tCapabilitiesAccessor {
 public:
  static void getClassBoolAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                    std::uint32_t& value, tStatus2& status);
  static void getClassBoolVtrAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                       std::vector<std::uint32_t>& value, tStatus2& status);
  static void getClassU32Attribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                   std::uint32_t& value, tStatus2& status);
  static void getClassU32VtrAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                      std::vector<std::uint32_t>& value, tStatus2& status);
  static void getClassI32Attribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                   std::int32_t& value, tStatus2& status);
  static void getClassI32VtrAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                      std::vector<std::int32_t>& value, tStatus2& status);
  static void getClassF64Attribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                   double& value, tStatus2& status);
  static void getClassF64VtrAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                      std::vector<double>& value, tStatus2& status);
  static void getClassStringAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                      tCaseInsensitiveWString& value, tStatus2& status);
  static void getClassStringVtrAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                         tNameVector& value, tStatus2& status);
  /// The table's answer (the null GUID when it has none) is stored before a computed one replaces it.
  static void getClassGUIDAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                    tSSGUID& value, tStatus2& status);
  /// Appends the table's GUIDs; a computed answer replaces the whole vector.
  static void getClassGUIDVtrAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                       std::vector<tSSGUID>& value, tStatus2& status);

  /// The computed capability, boxed; the box held before is deleted. -223835 (with the attribute and the
  /// class's display text reported) for an attribute that no rule computes.
  static void getClassAttribute(const tURL& url, const tSSGUID& classID, tAttributeID attribute,
                                tValuePtr& box, tStatus2& status);

  static void getSDCIsCompatibilityFromClass(const tURL& url, const tSSGUID& classID, std::uint32_t& flag,
                                             tStatus2& status);
  /// Appends the table's subclasses of the base.
  static void getSubClassGUIDsFromBaseClass(const tURL& url, const tSSGUID& baseID,
                                            std::vector<tSSGUID>& classIDs, tStatus2& status);
  /// 1 when the table knows the class; never changes the status.
  static std::uint32_t doesClassExist(const tURL& url, const tSSGUID& classID, tStatus2& status);
  static std::uint32_t isType(const tSSGUID& classID, const tSSGUID& baseID, tStatus2& status);

  // Capabilities held by a host's configuration store.

  /// The store configuration of the host (null, empty, the loopback name or "127.0.0.1": this machine)
  /// with one reference for the caller; null with the loader's code in the status.
  static nZYS::IzysConfiguration* openStoreConfiguration(const char16_t* host, std::uint32_t flags,
                                                         tStatus2& status);
  /// The store-backed capability for the SDC category (10695), read through the instance's store; 0
  /// without an instance, -223835 for a class that is not SDC-compatible.
  static void getClassCapabilityFromStore(const tURL& url, nQWTVC100::tTVCConfiguration* configuration,
                                          const tSSGUID& classID, tValuePtr& box, tStatus2& status);
  /// Appends the objects associated under the relation tag, each with one added reference.
  static void appendAssociatedObjects(nZYS::IzysObject* object, nZYS::tTag relation,
                                      std::vector<nZYS::IzysObject*>& objects, tStatus2& status);

  // Product numbers, product types and class lists.

  /// 1 when exactly one class has the product number; -224507 when it is an accessory class, -224508
  /// when several classes have it.
  static std::uint32_t getClassIDFromProductNumber(const tURL& url, std::uint32_t productNumber,
                                                   tSSGUID& classID, tStatus2& status);
  static std::uint32_t getClassIDFromProductNumber(const tURL& url, tBusType bus, std::uint32_t vendor,
                                                   std::uint32_t productNumber, tSSGUID& classID,
                                                   tStatus2& status);
  /// Replaces the list with the classes of the number, bus and vendor; 1 when it is not empty.
  static std::uint32_t getClassIDsFromProductNumber(const tURL& url, tBusType bus, std::uint32_t vendor,
                                                    std::uint32_t productNumber,
                                                    std::vector<tSSGUID>& classIDs, tStatus2& status);
  static std::uint32_t getClassIDFromAPIProductNumber(const tURL& url, tBusType bus, std::uint32_t vendor,
                                                      std::uint32_t apiProductNumber, tSSGUID& classID,
                                                      tStatus2& status);
  /// The classes of the product-type text in GUID order without duplicates; the list is left as it was
  /// when none has it.
  static std::uint32_t getClassIDsFromProductType(const tURL& url, const tCaseInsensitiveWString& productType,
                                                  std::vector<tSSGUID>& classIDs, tStatus2& status);
  static std::uint32_t getClassIDsFromProductType(const tURL& url, const tCaseInsensitiveWString& productType,
                                                  const tSSGUID& baseClassID, std::vector<tSSGUID>& classIDs,
                                                  tStatus2& status);
  /// The display product type (10691), else the product type (10690).
  static void getProductTypeFromClassID(const tURL& url, const tSSGUID& classID,
                                        tCaseInsensitiveWString& productType, tStatus2& status);
  /// The class of a product type; among several, the first that the host class's connector lists.
  static std::uint32_t getClassIDForProductTypeName(const tURL& url,
                                                    const tCaseInsensitiveWString& productType,
                                                    const tSSGUID& hostClassID,
                                                    const tCaseInsensitiveWString& nameToReport,
                                                    std::uint32_t connectorIndex, tSSGUID& classID,
                                                    tStatus2& status);
  /// The classes listed under each name, in order; the list is replaced.
  static void getClassIDsForNames(const tNameVector& names, std::vector<tSSGUID>& classIDs, tStatus2& status);
  /// Appends the product types of the subclasses (only those installed on a remote host): sorted, and in
  /// table order parallel to their classes.
  static void getProductDisplayNamesFromClassGUID(const tURL& url, const tSSGUID& baseClassID,
                                                  tNameVector& sortedNames, tNameVector& names,
                                                  std::vector<tSSGUID>& classIDs, tStatus2& status);
  /// Appends (class, product type) for every subclass with a product number, then sorts by the text.
  static void getSupportedProductTypes(const tURL& url, const tSSGUID& baseClassID,
                                       std::vector<std::pair<tSSGUID, tCaseInsensitiveWString>>& types,
                                       tStatus2& status);

  // Simulation-capable device classes.

  /// The device classes that can be simulated on the host: blocks of category text, member count and
  /// sorted members in `categorized`, and every class's product type and GUID in parallel lists.
  static void getPluginDevicesThatSupportSimulation(const tURL& url, tNameVector& categorized,
                                                    tNameVector& names, std::vector<tSSGUID>& classIDs,
                                                    tStatus2& status);
  /// 3 for this machine, else what the host reports; -1 when the status already failed.
  static std::int32_t getPlatformOfHost(const tURL& url, tStatus2& status);
  /// One block: the text, the member count and the members sorted without case; nothing for no members.
  static void appendDeviceCategory(tNameVector& categorized, const tCaseInsensitiveWString& displayText,
                                   tNameVector& members);
};

/// The String capability of the class of a stored object, read through a session of the URL.
class tCapabilitiesAccessorUtilities {
 public:
  static void getStringFromSDCUsingDeviceGUID(const tURL& url, const tSSGUID& object, tAttributeID attribute,
                                              tCaseInsensitiveWString& value, tStatus2& status);
};

}  // namespace nQWMS100
