#pragma once

/// Lets a brokered object stand where an interface `I` is expected: the adapter keeps a reference to the
/// adapted object, which it does not own, and hands it out as an `I`. A new adapter refers to nothing.
/// Not thread-safe.

#include "qwmarlet/checkedCast.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwobku/tObject.h"

namespace nQWMUCK100 {

template <class I>
class tOBKReflectionAdapter : public virtual nQWOBK100::tObject {
  QW_CLASS(tOBKReflectionAdapter, nQWOBK100::tObject)
 public:
  tOBKReflectionAdapter() = default;

  nQWOBK100::tObject* getAdaptedObject() const noexcept { return _adapted; }
  void setAdaptedObject(nQWOBK100::tObject* adapted) noexcept { _adapted = adapted; }

  /// The adapted object as an `I`: null at once when the status holds an error; null and -89000 (unless
  /// an error is held) when nothing is adapted or the object is no `I`.
  I* getAdaptedInterface(nQWOBK100::tLongStatus& status) const {
    return nQWKVRF100::checkedCast<I>(_adapted, status);
  }

 private:
  nQWOBK100::tObject* _adapted = nullptr;
};

QW_DEFINE_CLASS_TEMPLATE(template <class I>, tOBKReflectionAdapter<I>);

extern template class tOBKReflectionAdapter<nQWMEL200::iTaskFacade>;

}  // namespace nQWMUCK100
