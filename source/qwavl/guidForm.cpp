#include "qwavl/guidForm.h"

#include "qwobku/objectStreams.h"
#include "qwobku/tGUID.h"

namespace nQWAVL100 {

void writeGUID(nQWOBK100::iDataWriter& writer, const tSSGUID& value, nQWOBK100::tLongStatus& status) {
  nQWOBK100::tObjectWriter objects(writer, status);
  nQWOBK100::tGUID(value).writeExternal(objects, status);
}

void readGUID(nQWOBK100::iDataReader& reader, tSSGUID& value, nQWOBK100::tLongStatus& status) {
  nQWOBK100::tObjectReader objects(reader, status);
  nQWOBK100::tGUID guid;
  guid.readExternal(objects, status);
  value = guid.value;
}

}  // namespace nQWAVL100
