#pragma once

/// Creating brokered objects of a wanted interface, and deleting them through their own class.
///   T* object = newInstanceOf<T>(nQWOBK100::tClass::forName(name, status.code), status);
///   ... nQWMAS100::deleteObjectThroughClass(object, status);

#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMUCK100 {

/// The `wanted` part of a new object of `type`, or null. An object that is not of the wanted class is
/// deleted again and leaves -89000 (which replaces a warning).
void* newInstanceOfID(const nQWOBK100::tClass& type, nQWOBK100::tClassID wanted, nQWSDX100::tStatus2& status);

/// A new object of `type` as a `T`, owned by the caller, or null. Nothing happens when the status holds
/// an error.
template <class T>
T* newInstanceOf(const nQWOBK100::tClass& type, nQWSDX100::tStatus2& status) {
  return static_cast<T*>(newInstanceOfID(type, &T::___classID, status));
}

}  // namespace nQWMUCK100

namespace nQWKVRF100 {
using nQWMUCK100::newInstanceOf;
}

namespace nQWMAS100 {

/// Deletes `object` (any interface of it) through the class it was made as; nothing for null.
void deleteObjectThroughClass(nQWOBK100::tObject* object, nQWSDX100::tStatus2& status);

}  // namespace nQWMAS100
