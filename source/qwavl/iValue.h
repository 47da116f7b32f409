#pragma once

/// A boxed value of one of a fixed set of types, for code that does not know which type it holds.
/// Values are not brokered classes: nothing in their external form names their type, so a reader must
/// know the type before it reads one.

#include <memory>

#include "qwobku/streams.h"
#include "qwsdxu/tStatus2.h"

namespace nQWAVL100 {

using nQWOBK100::tClassID;
using nQWSDX100::tStatus2;

class iValue {
 public:
  /// The key of the interface; only its address is compared.
  static const void* ___classID;

  /// The value itself when `wanted` is the key of its own class or of `iValue`, else null.
  virtual const void* ___CPPKRLDynamicCast(tClassID wanted) const;
  virtual void* ___CPPKRLDynamicCast(tClassID wanted);
  virtual ~iValue() = default;

  /// True only for a value of the same type that is equal by that type's rule.
  virtual bool isEqual(const iValue& other) const = 0;
  /// Values of different types order by the rank of their type, values of one type by its rule.
  virtual bool operator<(const iValue& other) const = 0;
  /// Copies a value of the same type; another type gives -89000 and keeps this value.
  virtual void assignFrom(const iValue& other, tStatus2& status) = 0;
  /// A new value of the same type and content, owned by the caller; null when no memory is left.
  virtual iValue* clone(tStatus2& status) const = 0;
  virtual void readExternal(nQWOBK100::iDataReader& reader, tStatus2& status) = 0;
  virtual void writeExternal(nQWOBK100::iDataWriter& writer, tStatus2& status) const = 0;

  /// The place of the value's type in the order of types, from 1.
  virtual int rank() const = 0;
};

/// Owns one value on the heap.
using tValuePtr = std::unique_ptr<iValue>;

}  // namespace nQWAVL100
