#pragma once

/// The bus settings of stored hardware: where a PCI board or a PXI module sits and how a networked object
/// is reached, moved between a property bag and the configuration store or the hardware configuration.
/// Strategies are stateless constants; every operation takes the status last and does nothing when it
/// already holds an error.

#include "qwkvra/storageClasses.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"

namespace nQWMS100 {

class iZYSBusAccessorStrategy {
 public:
  /// Adds the object's bus attributes to the bag.
  virtual void readBusProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                                 tStatus2& status) const = 0;
  /// Writes the bus attributes that the bag holds.
  virtual void writeBusProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                                  const tPropertyBag& bag, tStatus2& status) const = 0;
  /// Prepares the bus part of an object that was just created.
  virtual void initializeBusProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                                       const tPropertyBag& bag, tStatus2& status) const = 0;

 protected:
  ~iZYSBusAccessorStrategy() = default;
};

class tZYSBusAccessor {
 public:
  /// The strategy for a bus type and the storage class of the asking accessor (14798 devices and switch
  /// carriers, 14810 modular chassis, 16149 field devices); the null strategy where none applies, and with
  /// -229750 for a bus whose settings the store cannot keep.
  static const iZYSBusAccessorStrategy& getBusStrategy(std::int32_t busType, tStorageClass storageClass,
                                                       tStatus2& status);
  static const iZYSBusAccessorStrategy& getNullStrategy();
};

}  // namespace nQWMS100
