#pragma once

/// Attributes that experts own with a class identity of their own: an enumeration kept as a signed 32-bit
/// value, and an attribute made for one attribute ID.

#include <cstdint>

#include "qwmel/attributes/tAttribute.h"

namespace nQWMEL200 {

template <class E>
class tAttributeEnum : public tAttribute<std::int32_t> {
  QW_CLASS(tAttributeEnum, tAttribute<std::int32_t>)
 public:
  using tEnumeration = E;
  using tAttribute<std::int32_t>::tAttribute;
};

/// The attribute of `ID`, holding values of type T.
template <tAttributeID ID, class T>
class tSafeAttribute : public tAttribute<T> {
  QW_CLASS(tSafeAttribute, tAttribute<T>)
 public:
  static constexpr tAttributeID kID = ID;
  explicit tSafeAttribute(tStatus2& status) noexcept : tAttribute<T>(ID, status) {}
};

template <class E>
const void* tAttributeEnum<E>::___classID = nullptr;
template <class E>
constinit nQWOBK100::tClassImplementation tAttributeEnum<E>::___myClassImplementation;
template <tAttributeID ID, class T>
const void* tSafeAttribute<ID, T>::___classID = nullptr;
template <tAttributeID ID, class T>
constinit nQWOBK100::tClassImplementation tSafeAttribute<ID, T>::___myClassImplementation;

}  // namespace nQWMEL200
