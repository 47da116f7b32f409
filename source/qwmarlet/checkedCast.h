#pragma once

/// The checked cast of a brokered object: null at once when the long status holds an error; null and
/// -89000 (unless an error is held) when the object is null or of another class.

#include "qwkvra/status/general.h"
#include "qwobku/tObject.h"
#include "qwosku/types.h"

namespace nQWKVRF100 {

template <class T>
T* checkedCast(nQWOBK100::tObject* object, nQWOBK100::tLongStatus& status) {
  if (status < 0) return nullptr;
  T* cast = nQWOBK100::classCast<T>(object);
  if (!cast) nQWOSK100::mergeCode(status, kErrorWrongClass);
  return cast;
}

}  // namespace nQWKVRF100
