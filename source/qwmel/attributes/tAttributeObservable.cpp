/*
 * Emits the one compiled copy of each tAttributeObservable instantiation that the header declares
 * extern.
 */
#include "qwmel/attributes/tAttributeObservable.h"

namespace nQWMEL200 {
#define QW_ATTRIBUTE_INSTANCE(T, S) template class tAttributeObservable<T, S>;
QW_ATTRIBUTE_OBSERVABLE_TYPES(QW_ATTRIBUTE_INSTANCE)
#undef QW_ATTRIBUTE_INSTANCE
}  // namespace nQWMEL200
