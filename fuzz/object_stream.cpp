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

// The order of these values is part of the input format, since a program byte modulo kReads picks
// the read. There are 11 reads, so byte 15 gives 4, which is kI32. Inserting or moving an entry
// changes what existing inputs mean.
enum tRead : std::uint8_t {
  kString,
  kWString,
  kI8,
  kU16,
  kI32,
  kU32,
  kI64,
  kF32,
  kF64,
  kCount,
  kObject,
  kReads
};

/// Reads one value and, when the read succeeded, writes it; false when the read failed or ran out of data.
bool copy(tRead read, iObjectReader& in, iObjectWriter& out) {
  tLongStatus status = 0;
  // The read is the argument of the call, so it has finished and set `status` by the time the body
  // tests it. Nothing is written for a failed read, which keeps the output limited to complete
  // values.
  auto take = [&](auto value, auto write) {
    if (status != 0 || in.hasEnded()) return false;
    tLongStatus written = 0;
    write(value, written);
    QW_FUZZ_EXPECT(written == 0);
    return true;
  };
  switch (read) {
    case kString:
      return take(in.readString(status), [&](auto v, auto& s) { out.writeString(v, s); });
    case kWString:
      return take(in.readWString(status), [&](auto v, auto& s) { out.writeWString(v, s); });
    case kI8:
      return take(in.readI8(status), [&](auto v, auto& s) { out.writeI8(v, s); });
    case kU16:
      return take(in.readU16(status), [&](auto v, auto& s) { out.writeU16(v, s); });
    case kI32:
      return take(in.readI32(status), [&](auto v, auto& s) { out.writeI32(v, s); });
    case kU32:
      return take(in.readU32(status), [&](auto v, auto& s) { out.writeU32(v, s); });
    case kI64:
      return take(in.readI64(status), [&](auto v, auto& s) { out.writeI64(v, s); });
    case kF32:
      return take(in.readF32(status), [&](auto v, auto& s) { out.writeF32(v, s); });
    case kF64:
      return take(in.readF64(status), [&](auto v, auto& s) { out.writeF64(v, s); });
    case kCount: {
      // A count of 32-bit elements, then the elements.
      const std::uint32_t count = in.readCount(4, status);
      // A count that is accepted has to fit the data left: with 10 bytes remaining it is at most
      // 2. This also bounds the loop below.
      QW_FUZZ_EXPECT(status != 0 || count <= in.remaining() / 4);
      std::vector<std::uint32_t> elements;
      for (std::uint32_t each = 0; each < count && status == 0; ++each)
        elements.push_back(in.readU32(status));
      // If an element fails, the status is set and the whole list is dropped, so no count is
      // written without its elements.
      return take(elements, [&](const auto& values, auto& s) {
        out.writeU32(static_cast<std::uint32_t>(values.size()), s);
        for (std::uint32_t value : values) out.writeU32(value, s);
      });
    }
    case kObject: {
      // The object read belongs to this function. It is deleted only after take() has written it,
      // and also when the read failed; the separate status keeps the deletion from affecting the
      // result.
      iExternalizable* object = in.readObject(status);
      const bool taken = take(object, [&](auto v, auto& s) { out.writeObject(v, s); });
      tLongStatus ignored = 0;
      nQWOBK100::deleteThroughClass(object, ignored);
      return taken;
    }
    default:
      return false;
  }
}

/// Runs the reads until one fails; gives what was written and how many reads succeeded.
std::vector<std::uint8_t> run(std::span<const std::uint8_t> program, std::span<const std::uint8_t> bytes,
                              std::size_t& done) {
  nFuzz::tObjectInput input(bytes);
  nFuzz::tObjectOutput output;
  // The break comes before the increment, so `done` counts the reads that succeeded and is also
  // the index of the one that failed.
  for (done = 0; done < program.size(); ++done)
    if (!copy(static_cast<tRead>(program[done] % kReads), input.objects, output.objects)) break;
  return output.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte asks for up to 31 reads, but the program cannot be longer than the input. With
  // a first byte of 37 and a size of 4, it asks for 5 and gets 3, which leaves no data to read.
  const std::size_t programSize = std::min<std::size_t>(data[0] % 32, size - 1);
  const std::span<const std::uint8_t> program(data + 1, programSize);
  const std::span<const std::uint8_t> bytes(data + 1 + programSize, size - 1 - programSize);
  std::size_t done = 0;
  const std::vector<std::uint8_t> first = run(program, bytes, done);
  std::size_t again = 0;
  // Only the reads that succeeded are repeated, because the failed one left nothing in `first` to
  // read back.
  const std::vector<std::uint8_t> second = run(program.first(done), first, again);
  QW_FUZZ_EXPECT(again == done);
  QW_FUZZ_EXPECT(second == first);
  return 0;
}

void writeSeeds() {
  nQWSDX100::tStatus2 status;
  // Raising a real status gives the seed a description object to write, with a channel name as its
  // detail.
  nQWKVRF100::raise(status, -200077, {{kUsageChannelName, std::u16string(u"Dev1/ai0")}});
  nFuzz::tObjectOutput output;
  tLongStatus written = 0;
  output.objects.writeString("Dev1", written);
  output.objects.writeWString(u"Gerät Ω", written);
  output.objects.writeI32(-200279, written);
  output.objects.writeF64(2.5e-3, written);
  output.objects.writeObject(status.getDescription(), written);
  // The 5 is the program's length, and the reads after it have to follow the order of the five
  // writes above. The enum values are below kReads, so the modulo leaves them as they are.
  std::vector<std::uint8_t> seed = {5, kString, kWString, kI32, kF64, kObject};
  const std::vector<std::uint8_t> bytes = output.bytes();
  seed.insert(seed.end(), bytes.begin(), bytes.end());
  nFuzz::seed("values-and-description", seed);
}
