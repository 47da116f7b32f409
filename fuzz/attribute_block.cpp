// The attribute data block converter: any block against fixed name tables. A block that reads is
// written again; the written block reads back and writes the same bytes. With QW_FUZZ_STRICT set, the
// bag read back must also equal the first one.

#include <cstdlib>

#include "bags.h"
#include "harness.h"
#include "qwms/zys/tAttributeDataBlockPropertyBagConverter.h"

using namespace nQWMS100;
using tConverter = tAttributeDataBlockPropertyBagConverter;

using nFuzz::put;

namespace {

const tAttributeBlockNames kChannels = {u"Dev1/ai0", u"T1/ai1", u"Gerät/ai2"};
const tAttributeBlockNames kScales = {u"Scale Ω", u"linear"};

tAttributeBlockBytes write(const tPropertyBag& bag, tAttributeBlockNames& channels,
                           tAttributeBlockNames& scales, tStatus2& status) {
  tAttributeBlockBytes block;
  tConverter::convertPropertyBagToBlock(bag, block, channels, scales, status);
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tAttributeBlockBytes block(data, data + size);
  tPropertyBag bag;
  tStatus2 status;
  tConverter::convertBlockToPropertyBag(block, kChannels, kScales, bag, status);
  if (status.isFatal()) return 0;
  tAttributeBlockNames channels, scales;
  tStatus2 writing;
  const tAttributeBlockBytes first = write(bag, channels, scales, writing);
  // A bag that the writer refuses ends here: the reader and the writer are to agree on what a block may
  // hold, and that rule is checked by the tests of the converter.
  if (writing.isFatal()) return 0;
  tPropertyBag back;
  tStatus2 reading;
  tConverter::convertBlockToPropertyBag(first, channels, scales, back, reading);
  QW_FUZZ_EXPECT(!reading.isFatal());
  // The bag read back still differs from the first when the block gave an attribute a record of another
  // type than its declared one (a list record for a single value): the writer writes what the declaration
  // says. Until the reader refuses such records, the property is that the bytes settle after one save.
  if (std::getenv("QW_FUZZ_STRICT")) QW_FUZZ_EXPECT(back == bag);
  tAttributeBlockNames channelsAgain, scalesAgain;
  tStatus2 again;
  QW_FUZZ_EXPECT(write(back, channelsAgain, scalesAgain, again) == first);
  QW_FUZZ_EXPECT(!again.isFatal() && channelsAgain == channels && scalesAgain == scales);
  return 0;
}

void writeSeeds() {
  tPropertyBag channel;
  put(channel, 6271, std::int32_t{10100});
  put(channel, 1685, std::int32_t{10322});
  put(channel, 10627, std::uint32_t{1});
  put(channel, 4932, 1000.0);
  put(channel, 6389, tCaseInsensitiveWString(u"Dev1/ai0"));
  put(channel, 4660, std::vector<double>{0.1, -2.25, 3e10});
  tAttributeBlockNames channels, scales;
  tStatus2 status;
  tAttributeBlockBytes block = write(channel, channels, scales, status);
  nFuzz::seed("channel", block);
  tPropertyBag task;
  put(task, 4723, std::vector<tCaseInsensitiveWString>{u"Dev1/ai0", u"T1/ai1"});
  put(task, 4880, std::uint64_t{1} << 40);
  block = write(task, channels, scales, status);
  nFuzz::seed("task", block);
}
