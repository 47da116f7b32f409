#include "qwmuck/newInstanceOf.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMUCK100 {

void* newInstanceOfID(const nQWOBK100::tClass& type, nQWOBK100::tClassID wanted,
                      nQWSDX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tObject* object = type.newInstance(status.code);
  if (status.isNotFatal() && object) {
    if (void* part = object->___CPPKRLDynamicCast(wanted)) return part;
  }
  if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorWrongClass);
  if (object) {
    nQWOBK100::tLongStatus local = 0;
    object->getClass(local).deleteInstance(object, local);
    mergeCode(status.code, local);
  }
  return nullptr;
}

}  // namespace nQWMUCK100

namespace nQWMAS100 {

void deleteObjectThroughClass(nQWOBK100::tObject* object, nQWSDX100::tStatus2& status) {
  if (!object) return;
  nQWOBK100::tObject& whole = object->___OBKGetTObject();
  whole.getClass(status.code).deleteInstance(&whole, status.code);
}

}  // namespace nQWMAS100
