#include "qwavl/guidForm.h"

namespace nQWAVL100 {

void writeGUID(nQWOBK100::iDataWriter& writer, const tSSGUID& value, nQWOBK100::tLongStatus& status) {
  writer.writeU32(value.data1, status);
  writer.writeU16(value.data2, status);
  writer.writeU16(value.data3, status);
  for (std::uint8_t byte : value.data4) writer.writeU8(byte, status);
}

void readGUID(nQWOBK100::iDataReader& reader, tSSGUID& value, nQWOBK100::tLongStatus& status) {
  value.data1 = reader.readU32(status);
  value.data2 = reader.readU16(status);
  value.data3 = reader.readU16(status);
  for (std::uint8_t& byte : value.data4) byte = reader.readU8(status);
}

}  // namespace nQWAVL100
