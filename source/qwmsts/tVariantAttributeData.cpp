#include "qwmsts/tVariantAttributeData.h"

#include "qwmsts/cloneThroughClass.h"

namespace nQWMSTS100 {

QW_DEFINE_CLASS(iVariantData);

template <class T>
nQWOBK100::iCloneable* tVariantAttributeData<T>::clone(tLongStatus& status) const {
  return cloneThroughClass(*this, getClass(status), status);
}

template class tVariantAttributeData<std::int32_t>;
template class tVariantAttributeData<std::uint32_t>;
template class tVariantAttributeData<std::uint64_t>;
template class tVariantAttributeData<double>;
template class tVariantAttributeData<std::u16string>;

}  // namespace nQWMSTS100
