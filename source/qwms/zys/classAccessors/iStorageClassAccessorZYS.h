#pragma once

/// The per-class work of the configuration-store accessor: one stateless class accessor per storage class
/// lists, identifies, reads, writes, creates and deletes the stored objects of its class. The accessors are
/// constant singletons in a fixed registry; any thread may use them at once (callers hold the storage
/// accessor's own lock while they do).
///
/// Every operation except getStorageClass takes the status last and does nothing (returning 0, the null
/// GUID or an unchanged output) when it already holds an error.

#include <cstdint>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageClasses.h"
#include "qwmarlet/raise.h"
#include "qwms/accessors/iStorageAccessor.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nZYS {
class IzysStorage;
}
namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWMS100 {

class tPropertyBag;
class tSoftwareResourceStorageZYS;

/// What every class-accessor operation works on, built by the storage accessor for each call; nothing of
/// it is owned.
struct tZYSAccessorContext {
  const tURL* url = nullptr;
  nZYS::IzysStorage* storage = nullptr;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
  tSoftwareResourceStorageZYS* softwareResources = nullptr;
};

class iStorageClassAccessorZYS {
 public:
  /// One pair {object GUID, name} per stored object of the class.
  virtual void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                             tStatus2& status) const = 0;
  /// Non-zero when a store object of that store class belongs to this storage class.
  virtual std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                               tStatus2& status) const = 0;
  /// Empties the bag and fills it with the object's attributes.
  virtual void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                             tStatus2& status) const = 0;
  virtual tStorageClass getStorageClass(tStatus2& status) const = 0;
  /// The object's GUID after the write; the null GUID after a failure.
  virtual tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                                const tPropertyBag& bag, tStatus2& status) const = 0;
  /// The new object's GUID; the null GUID after a failure.
  virtual tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                            tStatus2& status) const = 0;
  /// Deletes the object and what belongs only to it.
  virtual void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                            tStatus2& status) const = 0;
  constexpr virtual ~iStorageClassAccessorZYS() = default;

  /// Empties `classes` and lists the registered storage classes in registry order; -50352 when the list
  /// cannot grow.
  static void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status);
  /// The accessor registered for the class; the null accessor for an unregistered class or a status that
  /// already holds an error.
  static const iStorageClassAccessorZYS& getAccessorForStorageClass(tStorageClass storageClass,
                                                                    tStatus2& status);
  /// The accessor whose isType claims the object's store class, asked in registry order; never fails to
  /// answer: -201233 and the null accessor for an object the store does not hold, the mapped store code
  /// and the null accessor for another store failure, the null accessor when no accessor claims it.
  static const iStorageClassAccessorZYS& getAccessorForObject(const tZYSAccessorContext& context,
                                                              const tSSGUID& object, tStatus2& status);
  /// The accessor that answers for objects that no registered accessor claims.
  static const iStorageClassAccessorZYS& getNullAccessor();
};

/// Answers for what no class accessor claims: lists nothing, claims no class, reads, writes and deletes
/// nothing (-201233); addObject raises `AddCode`.
template <tStorageClass Reported, tStatusCode AddCode>
class tStorageClassAccessorZYSNullImplementation final : public iStorageClassAccessorZYS {
 public:
  constexpr tStorageClassAccessorZYSNullImplementation() = default;
  void appendObjects(const tZYSAccessorContext&, tObjectIDNamePairAdder&, tStatus2&) const override {}
  std::uint32_t isType(const tZYSAccessorContext&, const tSSGUID&, tStatus2&) const override { return 0; }
  void getProperties(const tZYSAccessorContext&, const tSSGUID&, tPropertyBag&,
                     tStatus2& status) const override {
    if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorStoreObjectMissing);
  }
  tStorageClass getStorageClass(tStatus2&) const override { return Reported; }
  tSSGUID setProperties(const tZYSAccessorContext&, const tSSGUID&, const tPropertyBag&,
                        tStatus2& status) const override {
    if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorStoreObjectMissing);
    return {};
  }
  tSSGUID addObject(const tZYSAccessorContext&, const tPropertyBag&, tStatus2& status) const override {
    if (status.isNotFatal()) nQWKVRF100::raise(status, AddCode);
    return {};
  }
  void deleteObject(const tZYSAccessorContext&, const tSSGUID&, tStatus2& status) const override {
    if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorStoreObjectMissing);
  }
};

using tStorageClassAccessorZYSNull =
    tStorageClassAccessorZYSNullImplementation<tStorageClass::None, kErrorInvalidArgument>;

}  // namespace nQWMS100
