#include "qwkvra/storageAttributes.h"
#include "qwms/bags/tPropertyBag.h"

namespace nQWMS100 {

// Apart from the other finders: the storage attribute table and the attribute rows both name some of
// the same attributes, so one source file cannot include both.
bool tPropertyBag::getProductTypeAttribute(tCaseInsensitiveWString& value, tStatus2& status) const {
  return find<kAttrProductName>(value, status);
}

}  // namespace nQWMS100
