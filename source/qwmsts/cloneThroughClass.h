#pragma once

/// Copies a brokered object through its class: the copy is created by the broker, so that it knows its
/// class and is deleted through it.

#include "qwkvra/status/general.h"
#include "qwobku/interfaces.h"
#include "qwosku/types.h"

namespace nQWMSTS100 {

/// A new object of class `type`, assigned from `source`; null when the status holds an error, when
/// creation fails, or (-89000) when the created object is not a `T`.
template <class T>
nQWOBK100::iCloneable* cloneThroughClass(const T& source, const nQWOBK100::tClass& type,
                                         nQWOBK100::tLongStatus& status) {
  if (status < 0) return nullptr;
  nQWOBK100::tObject* object = type.newInstance(status);
  if (!object) return nullptr;
  T* copy = nQWOBK100::classCast<T>(object);
  if (!copy) {
    mergeCode(status, kErrorWrongClass);
    nQWOBK100::tLongStatus deletion = 0;
    type.deleteInstance(object, deletion);
    return nullptr;
  }
  *copy = source;
  return copy;
}

}  // namespace nQWMSTS100
