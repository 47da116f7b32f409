#pragma once

/// Result callbacks: wherever a list is returned, the caller passes an adder and the callee adds each
/// item. The caller owns the adder. An item is valid only during the call to `add`; an adder copies what
/// it keeps.

#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {

template <class T>
class iItemAdder {
 public:
  virtual ~iItemAdder() = default;
  virtual void add(const T& item, nQWSDX100::tStatus2& status) = 0;
};

}  // namespace nQWMEL200

namespace nQWDPAI100 {

/// The same callback for the configuration client interface and the error reports it renders.
template <class T>
using iItemAdder = nQWMEL200::iItemAdder<T>;

}  // namespace nQWDPAI100
