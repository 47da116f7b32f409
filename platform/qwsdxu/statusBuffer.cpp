/*
 * Carries a status through a byte buffer as a four-byte flag followed by the status in its
 * external form. The writer clears the flag first and sets it last, so a set flag means that the
 * whole status was written behind it. The reader decodes into a status of its own and hands that
 * over only when all of it was read.
 */
#include "qwsdxu/statusBuffer.h"

#include "qwobku/objectStreams.h"
#include "qwzysl/byteStreams.h"

namespace nQWSDX100 {
namespace {

using tBufferWriter =
    nQWZYSL100::tVirtualDataWriter<nQWZYSL100::tDataWriter<nQWZYSL100::tArrayWriter<unsigned char>>>;
using tBufferReader =
    nQWZYSL100::tVirtualDataReader<nQWZYSL100::tDataReader<nQWZYSL100::tArrayReader<unsigned char>>>;

void putFlag(std::span<std::uint8_t> buffer, std::uint32_t flag) {
  // The flag is read in the byte order of the machine; the kernel side tests its low byte, first in memory.
  for (std::uint32_t i = 0; i < kStatusBufferHeaderSize; ++i) buffer[i] = std::uint8_t(flag >> (8 * i));
}

// The inverse of putFlag: the bytes 1, 0, 0, 0 give 1.
std::uint32_t getFlag(std::span<const std::uint8_t> buffer) {
  std::uint32_t flag = 0;
  for (std::uint32_t i = 0; i < kStatusBufferHeaderSize; ++i) flag |= std::uint32_t(buffer[i]) << (8 * i);
  return flag;
}

}  // namespace

std::uint32_t writeStatusToBuffer(const tStatus2& status, std::span<std::uint8_t> buffer,
                                  nQWOBK100::tWrittenFor reader) {
  // A buffer too short for the flag is left untouched.
  if (buffer.size() < kStatusBufferHeaderSize) return 0;
  putFlag(buffer, 0);
  if (!status.getDescription()) return 0;
  nQWOBK100::tLongStatus writing = 0;
  nQWZYSL100::tArrayWriter<unsigned char> bytes(
      buffer.data() + kStatusBufferHeaderSize,
      static_cast<std::uint32_t>(buffer.size() - kStatusBufferHeaderSize));
  tBufferWriter data(bytes);
  nQWOBK100::tSafeObjectWriter writer(data, writing, reader);
  status.writeExternal(writer, writing);
  // A cut status would be read back as garbage: only a whole one is flagged.
  if (writing != 0) return 0;
  putFlag(buffer, 1);
  return 1;
}

bool readStatusFromBuffer(std::span<const std::uint8_t> buffer, tStatus2& remote) {
  // The size is tested first because getFlag reads four bytes unchecked; any nonzero flag counts
  // as set.
  if (buffer.size() < kStatusBufferHeaderSize || getFlag(buffer) == 0) return false;
  nQWOBK100::tLongStatus reading = 0;
  nQWZYSL100::tArrayReader<unsigned char> bytes(
      buffer.data() + kStatusBufferHeaderSize,
      static_cast<std::uint32_t>(buffer.size() - kStatusBufferHeaderSize));
  tBufferReader data(bytes);
  nQWOBK100::tSafeObjectReader reader(data, reading);
  tStatus2 read;
  read.readExternal(reader, reading);
  // A positive code from the reading counts as a failure too, not just a negative one.
  if (reading != 0 || read.code == 0) return false;
  remote = std::move(read);
  return true;
}

}  // namespace nQWSDX100
