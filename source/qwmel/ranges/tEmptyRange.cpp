/*
 * Refuses every value without looking at it or at the record, and describes the refusal by the
 * attribute and the value alone.
 */
#include "qwmel/ranges/tEmptyRange.h"

#include "qwmel/ranges/refusalDescriptions.h"

namespace nQWMEL200 {
namespace {

// One stateless instance per value type, initialised at compile time.
template <class T>
constinit tEmptyRange<T> shared{};

}  // namespace

template <class T>
iRange<T>* tEmptyRange<T>::getInstancePtr(tStatus2&) {
  return &shared<T>;
}

// Leaves the status untouched: 0 means refused, and the error itself is built separately by
// _createErrorDescription.
template <class T>
std::uint32_t tEmptyRange<T>::_coerce(T&, const void*, tStatus2&) const {
  return 0;
}

template <class T>
nQWSDX100::iStatus2Description* tEmptyRange<T>::_createErrorDescription(const T& value, const void*,
                                                                        tAttributeID id,
                                                                        tStatus2& status) const {
  // A status that already holds an error gets no second description.
  if (status.isFatal()) return nullptr;
  const nQWKVRF100::nQWMARLET_1_0::tEmptyRangeErrorDescription<T> built(value, id, status);
  return copyOfDescription(built, status);
}

template class tEmptyRange<std::int32_t>;
template class tEmptyRange<std::uint32_t>;
template class tEmptyRange<std::int64_t>;
template class tEmptyRange<std::uint64_t>;
template class tEmptyRange<double>;
template class tEmptyRange<tCaseInsensitiveWString>;

}  // namespace nQWMEL200
