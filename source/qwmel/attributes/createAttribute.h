#pragma once

/// Creation of an attribute with its owner and its default: value state default, verified flag 0 and the
/// default in all three values. The caller owns the attribute; null (with the error in the status) when
/// it cannot be made.

#include <memory>
#include <new>
#include <vector>

#include "qwmel/attributes/tAttributeObservable.h"

namespace nQWMEL200 {

template <class A>
A* createAttribute(tAttributeID id, iTaskFacade* owner, const typename A::tValueType& defaultValue,
                   tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::unique_ptr<A> attribute;
  try {
    attribute.reset(new A(id, status));
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  if (status.isFatal()) return nullptr;
  attribute->setOwner(owner);
  // Observable attributes tell their observer; none is attached yet.
  attribute->setDefaultValue(defaultValue, status);
  if (status.isFatal()) return nullptr;
  return attribute.release();
}

/// Vectors start empty.
template <class A>
A* createAttribute(tAttributeID id, iTaskFacade* owner, tStatus2& status) {
  return createAttribute<A>(id, owner, typename A::tValueType{}, status);
}

}  // namespace nQWMEL200
