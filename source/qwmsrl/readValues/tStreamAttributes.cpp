#include "qwmsrl/readValues/tStreamAttributes.h"

namespace nQWMSRL100 {

const void* tStreamAttributes::___classID = nullptr;

void* tStreamAttributes::___CPPKRLDynamicCast(::nQWOBK100::tClassID wanted) {
  if (wanted == &___classID) return this;
  return iStreamAttributes::___CPPKRLDynamicCast(wanted);
}

void tStreamAttributes::setT0(const tSSTimeAbsolute& t0, tStatus2& status) {
  if (!status.isFatal()) _t0 = t0;
}

void tStreamAttributes::setDT(const tSSTimeValue& dT, tStatus2& status) {
  if (!status.isFatal()) _dT = dT;
}

}  // namespace nQWMSRL100
