// The byte and object streams: a program of reads taken from the input's first bytes runs over the rest.
// What was read, written again, reads back to the same values, and writing those writes the same bytes.

#include "harness.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwsdxu/tStatus2.h"
#include "qwsdxu/tStatus2Description.h"
#include "streams.h"


using nQWOBK100::iExternalizable;
using nQWOBK100::iObjectReader;
using nQWOBK100::iObjectWriter;
using nQWOBK100::tLongStatus;

namespace {

enum tRead : std::uint8_t { kString, kWString, kI8, kU16, kI32, kU32, kI64, kF32, kF64, kCount, kObject, kReads };

/// Reads one value and writes it; false when the read failed or ran out of data.
bool copy(tRead read, iObjectReader& in, iObjectWriter& out) {
  tLongStatus status = 0;
  switch (read) {
    case kString: out.writeString(in.readString(status), status); break;
    case kWString: out.writeWString(in.readWString(status), status); break;
    case kI8: out.writeI8(in.readI8(status), status); break;
    case kU16: out.writeU16(in.readU16(status), status); break;
    case kI32: out.writeI32(in.readI32(status), status); break;
    case kU32: out.writeU32(in.readU32(status), status); break;
    case kI64: out.writeI64(in.readI64(status), status); break;
    case kF32: out.writeF32(in.readF32(status), status); break;
    case kF64: out.writeF64(in.readF64(status), status); break;
    case kCount: {
      const std::uint32_t count = in.readCount(4, status);
      if (status != 0 || count > in.remaining() / 4) return false;
      out.writeU32(count, status);
      break;
    }
    case kObject: {
      iExternalizable* object = in.readObject(status);
      if (status == 0) out.writeObject(object, status);
      tLongStatus ignored = 0;
      nQWOBK100::deleteThroughClass(object, ignored);
      break;
    }
    default: return false;
  }
  return status == 0 && !in.hasEnded();
}

/// Runs the reads until one fails; gives what was written and how many reads succeeded.
std::vector<std::uint8_t> run(std::span<const std::uint8_t> program, std::span<const std::uint8_t> bytes,
                              std::size_t& done) {
  nFuzz::tObjectInput input(bytes);
  nFuzz::tObjectOutput output;
  for (done = 0; done < program.size(); ++done)
    if (!copy(static_cast<tRead>(program[done] % kReads), input.objects, output.objects)) break;
  return output.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t programSize = std::min<std::size_t>(data[0] % 32, size - 1);
  const std::span<const std::uint8_t> program(data + 1, programSize);
  const std::span<const std::uint8_t> bytes(data + 1 + programSize, size - 1 - programSize);
  std::size_t done = 0;
  const std::vector<std::uint8_t> first = run(program, bytes, done);
  std::size_t again = 0;
  const std::vector<std::uint8_t> second = run(program.first(done), first, again);
  QW_FUZZ_EXPECT(again == done);
  QW_FUZZ_EXPECT(second == first);
  return 0;
}

void writeSeeds() {
  nQWSDX100::tStatus2 status;
  nQWKVRF100::raise(status, -200077, {{kUsageChannelName, std::u16string(u"Dev1/ai0")}});
  nFuzz::tObjectOutput output;
  tLongStatus written = 0;
  output.objects.writeString("Dev1", written);
  output.objects.writeWString(u"Gerät Ω", written);
  output.objects.writeI32(-200279, written);
  output.objects.writeF64(2.5e-3, written);
  output.objects.writeObject(status.getDescription(), written);
  std::vector<std::uint8_t> seed = {5, kString, kWString, kI32, kF64, kObject};
  const std::vector<std::uint8_t> bytes = output.bytes();
  seed.insert(seed.end(), bytes.begin(), bytes.end());
  nFuzz::seed("values-and-description", seed);
}
