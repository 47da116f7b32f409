#include "qwmel/attributes/tAttribute.h"

namespace nQWMEL200 {
#define QW_ATTRIBUTE_INSTANCE(T, S) template class tAttribute<T, S>;
QW_ATTRIBUTE_TYPES(QW_ATTRIBUTE_INSTANCE)
#undef QW_ATTRIBUTE_INSTANCE
}  // namespace nQWMEL200
