#include "qwmsl/tSharedStatus2.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwobku/objectStreams.h"
#include "qwzysl/byteStreams.h"

namespace nQWMSL100 {
namespace {

/// Writes the form of `source` from the start of `buffer`; returns the writers' status.
nQWOBK100::tLongStatus writeInto(std::array<std::uint8_t, tSharedStatus2::kBufferSize>& buffer,
                                 const tStatus2& source) {
  nQWOBK100::tLongStatus writing = 0;
  nQWZYSL100::tArrayWriter<unsigned char> bytes(buffer.data(), tSharedStatus2::kBufferSize);
  nQWZYSL100::tFixedByteDataWriter data(bytes);
  nQWOBK100::tObjectWriter objects(data, writing);
  source.writeExternal(objects, writing);
  return writing;
}

}  // namespace

tSharedStatus2::tSharedStatus2(tStatus2&) {}

void tSharedStatus2::_serialize(const tStatus2& source, tStatus2& status) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus writing = writeInto(buffer, source);
  if (writing == kWarningEndOfData) {
    // A cut form would be read past its end on the other side: send what fits, the status alone.
    tStatus2 alone = source;
    alone.setDescription(nullptr);
    writing = writeInto(buffer, alone);
    if (writing >= 0) writing = kWarningEndOfData;
  }
  if (writing < 0) return nQWKVRF100::raise(status, writing);
  if (writing > 0) nQWKVRF100::raise(status, writing);
  state = kWritten;
}

void tSharedStatus2::_deserialize(tStatus2& status) {
  nQWOBK100::tLongStatus reading = 0;
  nQWZYSL100::tArrayReader<unsigned char> bytes(buffer.data(), kBufferSize);
  nQWZYSL100::tByteArrayDataReader data(bytes);
  nQWOBK100::tObjectReader objects(data, reading);
  tStatus2 read;
  read.readExternal(objects, reading);
  if (reading != 0) return nQWKVRF100::raise(status, reading);
  // An error held on entry keeps what was read before, as a read under that error would.
  if (status.isFatal()) return;
  this->status = read;
  state = kRead;
  holdsReadStatus = 1;
}

void tSharedStatus2::closeEnvironment(tStatus2&) {
  if (holdsReadStatus != 1) return;
  status.clear();
  state = kNothingExchanged;
  holdsReadStatus = 0;
}

}  // namespace nQWMSL100
