// Stand-in for the status form until the status library provides it: the code alone.
#include "qwsdxu/tStatus2.h"

namespace nQWSDX100 {

__attribute__((weak)) void tStatus2::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                   nQWOBK100::tLongStatus& status) const {
  writer.writeI32(code, status);
}

__attribute__((weak)) void tStatus2::readExternal(nQWOBK100::iObjectReader& reader, nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  code = reader.readI32(status);
}

}  // namespace nQWSDX100
