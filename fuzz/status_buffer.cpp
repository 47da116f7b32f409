// Status buffers and a status's own serial form: whatever reads back writes the same bytes again.

#include "harness.h"
#include "qwzyslu/statusBuffer.h"
#include "statuses.h"
#include "streams.h"

using nQWSDX100::tStatus2;

namespace {

/// The status's serial form, read back by readExternal: the same bytes again.
void checkExternal(std::span<const std::uint8_t> bytes) {
  nFuzz::tObjectInput input(bytes);
  tStatus2 status;
  nQWOBK100::tLongStatus read = 0;
  status.readExternal(input.objects, read);
  if (read != 0) return;
  const std::vector<std::uint8_t> first = nFuzz::externalBytes(status);
  nFuzz::tObjectInput again(first);
  tStatus2 back;
  back.readExternal(again.objects, read);
  QW_FUZZ_EXPECT(read == 0);
  QW_FUZZ_EXPECT(back.code == status.code);
  QW_FUZZ_EXPECT(nFuzz::externalBytes(back) == first);
}

void checkBuffer(std::span<const std::uint8_t> bytes) {
  tStatus2 status;
  if (!nQWZYSL100::mergeStatusFromBuffer(bytes, status)) return;
  std::vector<std::uint8_t> first(nQWZYSL100::kStatusBufferSize), second(nQWZYSL100::kStatusBufferSize);
  if (!nQWZYSL100::writeStatusToBuffer(status, first)) return;
  tStatus2 back;
  QW_FUZZ_EXPECT(nQWZYSL100::mergeStatusFromBuffer(first, back));
  QW_FUZZ_EXPECT(back.code == status.code);
  QW_FUZZ_EXPECT(nQWZYSL100::writeStatusToBuffer(back, second) == 1);
  QW_FUZZ_EXPECT(first == second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  if (data[0] & 1)
    checkBuffer(bytes);
  else
    checkExternal(bytes);
  return 0;
}

void writeSeeds() {
  int number = 0;
  for (const tStatus2& status : nFuzz::sampleStatuses()) {
    std::vector<std::uint8_t> serial = nFuzz::externalBytes(status);
    serial.insert(serial.begin(), 0);
    nFuzz::seed("external-" + std::to_string(number), serial);
    std::vector<std::uint8_t> buffer(nQWZYSL100::kStatusBufferSize + 1);
    buffer[0] = 1;
    nQWZYSL100::writeStatusToBuffer(status, std::span(buffer).subspan(1));
    // The buffer's tail is zeros; the seed keeps what the flag and the status fill.
    while (buffer.size() > 8 && buffer.back() == 0) buffer.pop_back();
    nFuzz::seed("buffer-" + std::to_string(number++), buffer);
  }
}
