/*
 * Expands QW_DEFINE_CLASS once for each interface declared with QW_CLASS.
 */
#include "qwobku/interfaces.h"

namespace nQWOBK100 {

QW_DEFINE_CLASS(iCloneable);
QW_DEFINE_CLASS(iExternalizable);
QW_DEFINE_CLASS(iCloneableExternalizable);

}  // namespace nQWOBK100
