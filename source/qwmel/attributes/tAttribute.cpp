#include "qwmel/attributes/tAttribute.h"

#include "qwmarlet/checkedCast.h"

namespace nQWMEL200 {
#define QW_ATTRIBUTE_INSTANCE(T, S) template class tAttribute<T, S>;
QW_ATTRIBUTE_TYPES(QW_ATTRIBUTE_INSTANCE)
#undef QW_ATTRIBUTE_INSTANCE

tAttribute<std::uint32_t>* castToULongAttribute(nQWOBK100::tObject* object, nQWOBK100::tLongStatus& status) {
  return nQWKVRF100::checkedCast<tAttribute<std::uint32_t>>(object, status);
}

iAttribute* castToAttribute(nQWOBK100::tObject* object, nQWOBK100::tLongStatus& status) {
  return nQWKVRF100::checkedCast<iAttribute>(object, status);
}

}  // namespace nQWMEL200
