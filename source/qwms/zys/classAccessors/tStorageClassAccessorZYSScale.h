#pragma once

/// The class accessor of custom scales in the configuration store, and the conversion between a scale
/// specification and its property bag that the storage core also uses for scales of other back ends. A
/// scale has no attribute data block: every attribute is one field of the specification.

#include <vector>

#include "qwmel/interfaces/iItemAdder.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/specifications/tScaleSpecification.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"

namespace nQWMS100 {

/// Stores every value it is given into one bag under one attribute; a value added twice keeps the last.
/// Lives on the stack of one conversion.
class tPropertyBagItemAdder final : public nQWMEL200::iItemAdder<iValue> {
 public:
  tPropertyBagItemAdder(tPropertyBag& bag, tAttributeID attribute) : _bag(bag), _attribute(attribute) {}
  /// A value that cannot be copied leaves the entry empty.
  void add(const iValue& value, tStatus2& status) override;

 private:
  tPropertyBag& _bag;
  tAttributeID _attribute;
};

class tStorageClassAccessorZYSScale final : public iStorageClassAccessorZYS {
 public:
  constexpr tStorageClassAccessorZYSScale() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;

  /// The attributes that a scale of the specification's type carries: the common eight, then those of its
  /// type.
  static std::vector<tAttributeID> getScaleAttributeIDs(const tScaleSpecification& scale, tStatus2& status);
  /// Adds the scale's attributes to the bag; flags, description and author only where they say something.
  static void fillPropertyBagFromSpecification(const tScaleSpecification& scale, tPropertyBag& bag,
                                               tStatus2& status);
  /// Sets the fields of every scale attribute of the bag; the lock and deletion flags are cleared unless the
  /// bag holds them.
  static void fillSpecificationFromPropertyBag(const tPropertyBag& bag, tScaleSpecification& scale,
                                               tStatus2& status);
  /// Hands the value of one attribute to the adder; an attribute that is not a scale's adds nothing.
  static void readScaleAttribute(const tScaleSpecification& scale, tAttributeID attribute,
                                 nQWMEL200::iItemAdder<iValue>& adder, tStatus2& status);
  /// Sets the field of one attribute; -89000 for a value of another kind; other attributes are ignored.
  static void writeScaleAttribute(tScaleSpecification& scale, tAttributeID attribute, const iValue& value,
                                  tStatus2& status);
};

}  // namespace nQWMS100
