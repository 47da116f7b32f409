#pragma once

// Property bags for the targets' seeds.

#include "qwavl/tValue.h"
#include "qwms/bags/tPropertyBag.h"

namespace nFuzz {

template <class T>
void put(nQWMS100::tPropertyBag& bag, tAttributeID id, const T& value) {
  nQWSDX100::tStatus2 status;
  bag.setValue(id, nQWAVL100::tValue<T>(value), status);
}

}  // namespace nFuzz
