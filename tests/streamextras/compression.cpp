/*
 * Packs raw words into a bit stream through the compressed transfer strategy and compares the
 * result with literal bytes or with fields worked out separately. pack does the wiring: it puts a
 * tRawBlocks into the lookup under the ID named in the settings, then initializes, links and
 * reads. During the read the strategy pulls its data from tRawBlocks, which passes the blocks on
 * in chunks, so packing has to carry on across calls. unpack reverses the packing for
 * checkRoundTrip, which runs random words through many layouts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "fixtures.h"
#include "qwmsrl/compression/tCompressedTransferStrategy.h"

namespace {

using namespace nQWMSRL100;
using streamextras::tLookup;
using streamextras::tRuntime;
using Bytes = std::vector<std::uint8_t>;

/// A linked input strategy that hands its raw blocks to the scaling strategy in calls of `chunk` samples.
class tRawBlocks final : public nQWHXT100::tPrimitiveSupervisorBase, public iInputTransferStrategy {
  QW_CLASS(tRawBlocks, nQWHXT100::iPrimitiveSupervisor, iInputTransferStrategy)
 public:
  // Code 257 asks for the transfer interface, returned as a 64-bit integer. The static_cast must
  // come first: with two base classes the interface can lie at another address than `this`, and
  // the receiver turns the number straight back into an interface pointer. Other codes write
  // nothing.
  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock*,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status) override {
    if (code == 257)
      output->writeU64(reinterpret_cast<std::uintptr_t>(static_cast<iInputTransferStrategy*>(this)), status);
  }
  std::uint64_t readScaled(std::uint64_t samples, iScalingStrategy& scaling, iStreamAttributes*,
                           tStatus2& status) override {
    // `chunk` must not be 0, or the loop never ends. The last call may be shorter: 37 samples in
    // chunks of 5 make seven calls of 5 and one of 2.
    for (std::uint64_t start = 0; start < samples; start += chunk) {
      std::uint64_t count = std::min<std::uint64_t>(chunk, samples - start);
      std::vector<std::uint8_t*> pointers;
      // The pointers lead to the first sample of this chunk, not of the block, and each block
      // advances by its own width.
      for (std::size_t k = 0; k < blocks.size(); ++k)
        pointers.push_back(blocks[k].data() + start * widths[k]);
      scaling.scale(samples, start, count, pointers, widths, status);
    }
    return samples;
  }
  std::uint64_t readUnscaled(std::uint64_t, void*, iStreamAttributes*, tStatus2&) override { return 0; }

  std::vector<Bytes> blocks;
  std::vector<std::uint32_t> widths;
  std::uint64_t chunk = 1;
};

// The words keep the byte order of the machine, as raw data in memory does. Only the packed stream
// has an order of its own.
template <class T>
Bytes wordsToBytes(const std::vector<T>& words) {
  Bytes bytes(words.size() * sizeof(T));
  std::memcpy(bytes.data(), words.data(), bytes.size());
  return bytes;
}

// r, q and c count bits, while `widths` holds the bytes per sample of each block. With r = 16 and
// a width of 4, a block has two words per sample.
struct tPacking {
  std::uint32_t r, q, justification, c;
  std::vector<std::uint32_t> widths;
};

/// Packs `samples` samples of the blocks through a compressed strategy of word type T.
template <class T>
Bytes pack(const tPacking& packing, const std::vector<Bytes>& blocks, std::uint64_t samples,
           std::uint64_t chunk, tStatus2& status, std::string* chosen = nullptr) {
  tCompressedTransferStrategyPrimitiveSettings settings;
  settings._linkedTransferStrategyPrimitiveID = 4;
  settings._rawDataWidths = packing.widths;
  settings._rawWordSize = packing.r;
  settings._resolution = packing.q;
  settings._justification = packing.justification;
  settings._compressedSampleSize = packing.c;
  tRawBlocks linked;
  linked.blocks = blocks;
  linked.widths = packing.widths;
  linked.chunk = chunk;
  tLookup lookup;
  // The key must equal the linked ID in the settings, and the entry must be there before link
  // looks it up.
  lookup.byID[4] = &linked;
  tRuntime runtime;
  tCompressedTransferStrategy<T> strategy;
  strategy.initialize(settings, runtime, status);
  strategy.link(lookup, status);
  if (chosen && strategy.getCompressingStrategy())
    *chosen = typeid(*strategy.getCompressingStrategy()).name();
  std::uint64_t words = 0;
  // Counts the words of one sample over all blocks: widths {4, 8} with r = 32 give 1 + 2 = 3.
  for (auto width : packing.widths) words += width * 8 / packing.r;
  // Rounds up to whole bytes: 3 samples of one word at 12 bits are 36 bits, so 5 bytes. Four more
  // bytes are added and cut off again after the read. The 0xEE fill makes bytes that were never
  // written stand out.
  Bytes out((samples * words * packing.c + 7) / 8 + 4, 0xEE);
  EXPECT_EQ(strategy.readUnscaled(samples, out.data(), nullptr, status), samples);
  out.resize((samples * words * packing.c + 7) / 8);
  return out;
}

TEST(CompressedTransfer, PacksTheKeptBitsOfTheExamples) {
  const std::string general16 = typeid(tCompressingGeneralScalingStrategy<std::uint16_t>).name();
  // With justification 10209 the kept bits are the top c of the word: 0xABC0 and 0x1230 at 12 bits
  // give ABC and 123, packed as AB C1 23. With 10279 they are the top c of the lower q bits:
  // 0x0003ABCD with q = 18 and c = 16 is shifted right by 2 and gives EA F3.
  const struct {
    tPacking packing;
    std::vector<std::uint32_t> words;  // one block, as r-bit words
    std::uint64_t samples;
    Bytes expected;
    bool general;
  } cases[] = {
      {{16, 16, 10209, 12, {4}}, {0xABC0, 0x1230}, 1, {0xAB, 0xC1, 0x23}, false},
      {{16, 16, 10209, 12, {2}}, {0xABC0, 0x1230, 0xFFF0}, 3, {0xAB, 0xC1, 0x23, 0xFF, 0xF0}, true},
      {{16, 11, 10209, 12, {4}}, {0xABC0, 0x1230}, 1, {0xAB, 0xC1, 0x23}, true},
      {{32, 32, 10209, 20, {8}}, {0x12345000, 0x6789A000}, 1, {0x12, 0x34, 0x56, 0x78, 0x9A}, false},
      {{32, 32, 10209, 24, {4}}, {0x12345678}, 1, {0x12, 0x34, 0x56}, false},
      {{32, 32, 10209, 16, {4}}, {0x12345678}, 1, {0x12, 0x34}, false},
      {{32, 18, 10279, 16, {4}}, {0x0003ABCD}, 1, {0xEA, 0xF3}, false},
  };
  for (const auto& [packing, words, samples, expected, general] : cases) {
    Bytes raw;
    if (packing.r == 16) {
      std::vector<std::uint16_t> narrow(words.begin(), words.end());
      raw = wordsToBytes(narrow);
    } else {
      raw = wordsToBytes(words);
    }
    tStatus2 status;
    std::string chosen;
    // The template type must match r, since the raw bytes were built from words of that size.
    Bytes packed = packing.r == 16 ? pack<std::uint16_t>(packing, {raw}, samples, 1, status, &chosen)
                                   : pack<std::uint32_t>(packing, {raw}, samples, 1, status, &chosen);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(packed, expected) << packing.c << " of " << packing.r;
    // general16 names the 16-bit class, so the `general` column can only be compared for the
    // 16-bit rows.
    if (packing.r == 16) {
      EXPECT_EQ(chosen == general16, general) << chosen;
    }
  }
}

/// The kept field of every word, in packed order, read back from the bit stream.
std::vector<std::uint32_t> unpack(const Bytes& packed, std::uint32_t c, std::size_t fields) {
  // Reads the highest bit of each byte first. Bit 12 is in byte 1 and is shifted down by 7 - 4 =
  // 3, so AB C1 23 with c = 12 gives 0xABC and 0x123. `packed` must hold at least fields * c bits.
  std::vector<std::uint32_t> values;
  std::uint64_t bit = 0;
  for (std::size_t field = 0; field < fields; ++field) {
    std::uint32_t value = 0;
    for (std::uint32_t b = 0; b < c; ++b, ++bit)
      value = (value << 1) | ((packed[bit / 8] >> (7 - bit % 8)) & 1);
    values.push_back(value);
  }
  return values;
}

template <class T>
void checkRoundTrip(const tPacking& packing, std::uint64_t samples, std::uint64_t chunk) {
  // The seed depends only on the packing, so a failing case gets the same words again on the next
  // run.
  std::mt19937 random(packing.c * 131 + packing.r + static_cast<std::uint32_t>(packing.widths.size()));
  std::vector<Bytes> blocks;
  std::vector<std::vector<T>> words(packing.widths.size());
  for (std::size_t k = 0; k < packing.widths.size(); ++k) {
    words[k].resize(samples * packing.widths[k] / sizeof(T));
    // The bits that packing drops are random too, so a shift or mask that is off by one changes
    // the result.
    for (T& word : words[k]) word = static_cast<T>(random());
    blocks.push_back(wordsToBytes(words[k]));
  }
  // `top` is the position just above the highest kept bit. For q = 14, c = 9 and justification
  // 10279 the shift is 14 - 9 = 5, which keeps bits 5 to 13.
  const std::uint32_t top = packing.justification == 10279 ? packing.q : packing.r;
  std::vector<std::uint32_t> expected;
  // The packed order is sample by sample, then block by block, then word by word. With 16-bit
  // words and widths {2, 4}, each sample gives one word of block 0 and then two of block 1.
  for (std::uint64_t sample = 0; sample < samples; ++sample)
    for (std::size_t k = 0; k < words.size(); ++k) {
      std::size_t perSample = packing.widths[k] / sizeof(T);
      // The mask is built in 64 bits because c can be 32, and shifting a 32-bit 1 that far is
      // undefined.
      for (std::size_t w = 0; w < perSample; ++w)
        expected.push_back(static_cast<std::uint32_t>(
            (std::uint64_t{words[k][sample * perSample + w]} >> (top - packing.c)) &
            ((1ull << packing.c) - 1)));
    }
  tStatus2 status;
  Bytes packed = pack<T>(packing, blocks, samples, chunk, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(unpack(packed, packing.c, expected.size()), expected)
      << packing.c << " of " << packing.r << ", blocks " << packing.widths.size();
  // The unused low bits of the last byte are clear.
  std::uint64_t bits = expected.size() * packing.c;
  // 21 samples of three words at 5 bits are 315 bits; 3 of them are in the last byte, so its low 5
  // bits must be 0. Without this condition a full last byte would be compared with 0 as a whole.
  if (bits % 8) {
    EXPECT_EQ(packed.back() & ((1u << (8 - bits % 8)) - 1), 0);
  }
}

TEST(CompressedTransfer, EveryPackingUnpacksToTheKeptBits) {
  // The chunk sizes 5, 4 and 2 used below do not divide the sample counts 37, 29 and 21, so each
  // run ends with a short call, and many calls end in the middle of a byte.
  const tPacking cases16[] = {
      {16, 16, 10209, 12, {4}}, {16, 12, 10279, 12, {4}},   {16, 16, 10209, 12, {2}},
      {16, 16, 10209, 3, {6}},  {16, 14, 10279, 9, {2, 4}}, {16, 16, 10209, 16, {2}},
  };
  for (const tPacking& packing : cases16) checkRoundTrip<std::uint16_t>(packing, 37, 5);
  const tPacking cases32[] = {
      {32, 32, 10209, 16, {4}},      {32, 24, 10279, 16, {8}},    {32, 32, 10209, 20, {8}},
      {32, 32, 10209, 24, {4}},      {32, 32, 10209, 20, {4, 4}}, {32, 32, 10209, 24, {4, 8}},
      {32, 32, 10209, 20, {4}},      {32, 20, 10279, 20, {4, 4}}, {32, 32, 10209, 32, {4}},
      {32, 32, 10209, 7, {4, 4, 4}},
  };
  for (const tPacking& packing : cases32) checkRoundTrip<std::uint32_t>(packing, 29, 4);
  checkRoundTrip<std::uint8_t>({8, 8, 10209, 5, {3}}, 21, 2);
}

TEST(CompressedTransfer, ANewReadStartsAtTheFirstBitAgain) {
  tStatus2 status;
  tPacking packing{16, 16, 10209, 12, {2}};
  Bytes raw = wordsToBytes(std::vector<std::uint16_t>{0xABC0});
  // One 12-bit field fills a byte and half of the next: AB, then C followed by four clear bits.
  EXPECT_EQ(pack<std::uint16_t>(packing, {raw}, 1, 1, status), (Bytes{0xAB, 0xC0}));
  EXPECT_EQ(pack<std::uint16_t>(packing, {raw}, 1, 1, status), (Bytes{0xAB, 0xC0}));
}

TEST(CompressedTransfer, UnlinkedOrWrongSettingsReadNothing) {
  tStatus2 status;
  tCompressedTransferStrategy<std::uint16_t> strategy;
  tCompressedTransferStrategyPrimitiveSettings settings;
  settings._rawDataWidths = {4};
  settings._rawWordSize = 16;
  settings._resolution = 16;
  settings._compressedSampleSize = 12;
  tRuntime runtime;
  strategy.initialize(settings, runtime, status);
  Bytes out(4, 0x55);
  // There was an initialize but no link, so there is no source to read from. The 0x55 fill shows
  // that the buffer is not touched either.
  EXPECT_EQ(strategy.readUnscaled(1, out.data(), nullptr, status), 0u);
  EXPECT_EQ(out, Bytes(4, 0x55));

  // 256 writes nothing; 257 answers the strategy's own face.
  std::uint64_t reply = 0;
  nQWHXT100::tFixedSizeControlParameterBlock block(&reply, sizeof reply);
  // 256 has to be tried before 257, while `reply` is still 0 and a stray write would show.
  strategy.control(256, nullptr, &block, status);
  EXPECT_EQ(reply, 0u);
  strategy.control(257, nullptr, &block, status);
  EXPECT_EQ(reply, reinterpret_cast<std::uintptr_t>(static_cast<iInputTransferStrategy*>(&strategy)));

  tTransferStrategyPrimitiveSettings other;
  strategy.applySettings(other, status);
  EXPECT_EQ(status.code, -89000);
}

QW_DEFINE_CLASS(tRawBlocks);

}  // namespace
