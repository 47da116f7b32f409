// The attribute data block converter: any block against fixed name tables. A block that reads is
// written again; the written block reads back as the bag first read and writes the same bytes.

#include "bags.h"
#include "harness.h"
#include "qwms/zys/tAttributeDataBlockPropertyBagConverter.h"
#include "qwzysl/byteStreams.h"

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

/// The bag's bytes in its wire form; none for a bag that has none.
nFuzz::tBytes wireForm(const tPropertyBag& bag) {
  nQWZYSL100::tByteArray bytes;
  nQWZYSL100::tByteArrayDataWriter writer(bytes);
  tStatus2 status;
  bag.writeToDataWriter(writer, status);
  if (status.isFatal()) return {};
  return {bytes.data(), bytes.data() + bytes.size()};
}

/// Equal bags, where a value that equals nothing by its type's rule (a NaN) is the same as one of the
/// same bits.
bool same(const tPropertyBag& a, const tPropertyBag& b) {
  if (a.size() != b.size()) return false;
  for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
    if (left->first != right->first || !left->second || !right->second) return false;
    if (left->second->isEqual(*right->second)) continue;
    tPropertyBag one, other;
    tStatus2 status;
    one.setValue(left->first, *left->second, status);
    other.setValue(right->first, *right->second, status);
    const nFuzz::tBytes bits = wireForm(one);
    if (bits.empty() || bits != wireForm(other)) return false;
  }
  return true;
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
  QW_FUZZ_EXPECT(same(back, bag));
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
  // Lists that are stored as one value of their element's scalar type: a signed list of one under the
  // signed 6271, two equal doubles element by element under the double 4932.
  const nFuzz::tBytes lists{
      0,    6,    0,    0,   0, 12, 0, 0, 0x18, 0x7F, 0,    0,    0, 1, 0, 0, 0, 7,  // {7} under 6271
      0,    16,   0,    0,   0, 42,                                                  // element by element
      0,    4,    0,    0,   0, 12, 0, 0, 0x13, 0x44, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,  // 1.0 under 4932
      0,    4,    0,    0,   0, 12, 0, 0, 0x13, 0x44, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0,  // 1.0 under 4932
      0xFF, 0xFF, 0xFF, 0xFF};
  nFuzz::seed("lists-under-scalars", lists);
}
