/*
 * Drives the scaling expert through configuration and prepare, then checks the status, the size of
 * a compressed scan, the change list and the channel records. The channels are fakes that answer
 * attribute lookups by number from two maps, so a case describes its compression by giving or
 * leaving out 8920, 8922 and 5989. The helper side passes one status to each of its steps, so an
 * error from configuration would still be there when prepare is judged, and some tests assert that
 * it is 0 in between.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "fixture.h"
#include "qwmsel/experts/tScalingExpert.h"
#include "qwmsel/expressions/dataSpecifications.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nQWMSEL200;
using streamexperts::tFacade;

/// An analog input channel that holds only the numbers the scaling expert reads of it.
class tPackedChannel final : public nQWMEL200::iChannelExpert {
  QW_CLASS(tPackedChannel, nQWMEL200::iChannelExpert)
 public:
  explicit tPackedChannel(std::map<tAttributeID, std::uint32_t> numbers,
                          std::map<tAttributeID, double> reals = {}) {
    tStatus2 status;
    _type.setDefaultValue(10100, status);
    for (const auto& [id, value] : numbers) {
      auto& attribute =
          *_numbers.emplace(id, std::make_unique<nQWMEL200::tAttribute<std::uint32_t>>(id, status))
               .first->second;
      attribute.setDefaultValue(value, status);
    }
    for (const auto& [id, value] : reals) {
      auto& attribute =
          *_reals.emplace(id, std::make_unique<nQWMEL200::tAttribute<double>>(id, status)).first->second;
      attribute.setDefaultValue(value, status);
    }
  }
  void configureChannel(nQWOBK100::tObject*, tStatus2&) override {}
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList&,
                                           tStatus2& s) override {
    return getAttribute(id, s);
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2&) override {
    // The channel type is answered before the maps are searched, and a real wins over a number
    // with the same id. An id in neither map gives null without touching the status, which is how
    // a case expresses an absent attribute.
    if (id == 6271) return &_type;
    if (auto real = _reals.find(id); real != _reals.end()) return real->second.get();
    auto found = _numbers.find(id);
    return found == _numbers.end() ? nullptr : found->second.get();
  }
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass&, tStatus2&) override { return nullptr; }
  void releaseChannel(nQWOBK100::tObject*, tStatus2&) override {}
  void exportUserDesiredValues(nQWOBK100::iObjectWriter&, tStatus2&) override {}

 private:
  // Dereferencing the temporary pointer gives the constructor an lvalue status that lives only
  // until this initializer ends.
  nQWMEL200::tAttribute<std::int32_t> _type{6271, *std::make_unique<tStatus2>()};
  // The map owns its attributes through pointers, so what getAttribute hands out stays valid as
  // long as the channel does.
  std::map<tAttributeID, std::unique_ptr<nQWMEL200::tAttribute<std::uint32_t>>> _numbers;
  std::map<tAttributeID, std::unique_ptr<nQWMEL200::tAttribute<double>>> _reals;
};

QW_DEFINE_CLASS(tPackedChannel);

class tNoStreams final : public iPrimitiveIDToStreamIDMap {
 public:
  std::uint32_t getStreamID(const std::uint32_t&) const override { return 0; }
};

/// A scaling expert without channel selection over one terminal of `width` bytes.
struct tSide {
  explicit tSide(std::uint32_t width = 4) {
    // The expert gets its facade and stream map before the terminal width is added. The default of
    // 4 bytes makes room for two 16-bit samples in a scan.
    expert.initialize(facade, streams, status);
    terminal.setRawDataWidth(width);
    expert.appendTerminalRawDataWidth(terminal, status);
  }
  void configure(const char16_t* name, tPackedChannel& channel) {
    expert.configureChannel(tCaseInsensitiveWString(name), &channel, &leaf, status);
  }
  // Members are destroyed in reverse order, so declaring the facade and the stream map before the
  // expert lets them outlive it.
  tFacade facade;
  tNoStreams streams;
  tScalingExpert expert{0};
  tTerminal terminal;
  tStatus2 status;
  const tInputDataSpecification leaf{0, 0, kSpecificationI16, 16, *std::make_unique<tStatus2>()};
};

// The removed channel carries numbers that would pack, while the live one has none. If the removed
// one still took part, the two would disagree or a compressed transfer would appear.
TEST(Compression, OnlyLiveChannelsAreComparedAndAnAbsentModeMeansNone) {
  tSide side;
  tPackedChannel removed({{8920, 12555}, {8922, 16}, {5989, 12}}), plain({});
  side.configure(u"Removed", removed);
  // Configuring a known name with a null channel and a null tree takes that channel out again.
  side.expert.configureChannel(tCaseInsensitiveWString(u"Removed"), nullptr,
                               static_cast<const iExpression*>(nullptr), side.status);
  side.configure(u"Plain", plain);
  ASSERT_EQ(side.status.code, 0);
  side.expert.prepare(side.status);
  EXPECT_EQ(side.status.code, 0);
  EXPECT_EQ(side.expert.getCompressedScanSize(), 0u);
  // The live channel keeps index 1: removing the channel at index 0 does not renumber those after
  // it.
  EXPECT_EQ(side.expert.getChannelList(0), std::vector<std::uint32_t>{1});
  EXPECT_TRUE(side.facade.changes->getChanges().empty()) << "no compressed transfer is installed";
}

// Two raw samples of 16 bits fit the 4-byte terminal and each shrinks to 12 bits, so a scan takes
// 24 bits. Raw widths of 0 (8922 left out) and 24 stop with -200956, whereas packing 16 bits into
// 16 is no error and simply leaves the transfer uncompressed.
TEST(Compression, PacksTheScanOrStopsAtAWidthItCannotPack) {
  const struct {
    const char* what;
    std::map<tAttributeID, std::uint32_t> numbers;
    std::int32_t code;
    std::uint32_t scanBits;
  } cases[] = {
      {"16-bit samples packed to 12 bits", {{8920, 12555}, {8922, 16}, {5989, 12}}, 0, 2 * 12},
      {"a raw width of 0", {{8920, 12555}, {5989, 12}}, -200956, 0},
      {"a raw width of 24", {{8920, 12555}, {8922, 24}, {5989, 12}}, -200956, 0},
      {"nothing left to pack", {{8920, 12555}, {8922, 16}, {5989, 16}}, 0, 0},
  };
  for (const auto& [what, numbers, code, scanBits] : cases) {
    tSide side;
    tPackedChannel channel(numbers);
    side.configure(u"A", channel);
    side.expert.prepare(side.status);
    EXPECT_EQ(side.status.code, code) << what;
    EXPECT_EQ(side.expert.getCompressedScanSize(), scanBits) << what;
    // One change is expected exactly when there is a compressed size, so neither a refusal nor a
    // pointless packing may leave settings behind.
    EXPECT_EQ(side.facade.changes->getChanges().size(), scanBits ? 1u : 0u) << what;
  }
}

TEST(ScalingExpert, ATreeThatMakesNoScalerIsRefusedAndAddsNoChannel) {
  tSide side;
  tPackedChannel channel({});
  // A specification of 0 in place of kSpecificationI16 gives a leaf from which no scaler can be
  // made.
  const tInputDataSpecification unknownType(0, 0, 0, 16, side.status);
  side.expert.configureChannel(tCaseInsensitiveWString(u"A"), &channel, &unknownType, side.status);
  EXPECT_EQ(side.status.code, -50256);
  // side.status already holds -50256, so the lookup reports into a status of its own.
  tStatus2 status;
  side.expert.findChannel(tCaseInsensitiveWString(u"A"), status);
  EXPECT_EQ(status.code, -200486);
}

// Seconds are rounded down and the unsigned fraction, in units of 2^-64 s, is added to them. So
// -1.75 becomes -2 s plus 0.25 s, and 0.25 * 2^64 is 2^62; rounding toward zero would give -1
// instead.
TEST(ScalingExpert, StartTimeOffsetsAreSignedTimes) {
  const struct {
    double offset;
    std::int64_t seconds;
    std::uint64_t fraction;
  } cases[] = {
      {0.5, 0, std::uint64_t{1} << 63},   {1.25, 1, std::uint64_t{1} << 62},   {2.0, 2, 0},
      {-0.5, -1, std::uint64_t{1} << 63}, {-1.75, -2, std::uint64_t{1} << 62},
  };
  for (const auto& [offset, seconds, fraction] : cases) {
    tSide side;
    tPackedChannel channel({}, {{8552, offset}});
    side.configure(u"A", channel);
    ASSERT_EQ(side.status.code, 0) << offset;
    const tSSTimeAbsolute& start = side.expert.getChannelRecords().front()->startTimeOffset;
    EXPECT_EQ(start.seconds, seconds) << offset;
    EXPECT_EQ(start.fraction, fraction) << offset;
  }
}

// The second channel departs from the first in one attribute per case, so the attribute reported
// can only be the one that was varied.
TEST(Compression, ChannelsThatDifferAreNamedWithTheirValues) {
  const struct {
    const char* what;
    std::uint32_t mode1, bits1;
    std::int32_t code;
    tAttributeID attribute;
  } cases[] = {
      {"modes", 12556, 16, -200959, 8920},
      {"raw widths", 12555, 32, -200955, 8922},
  };
  for (const auto& [what, mode1, bits1, code, attribute] : cases) {
    tFacade facade;
    tNoStreams streams;
    tScalingExpert expert(0);
    tStatus2 status;
    expert.initialize(facade, streams, status);
    tPackedChannel first({{8920, 12555}, {8922, 16}, {5989, 12}});
    tPackedChannel second({{8920, mode1}, {8922, bits1}, {5989, 12}});
    const tInputDataSpecification leaf(0, 0, kSpecificationI16, 16, status);
    expert.configureChannel(tCaseInsensitiveWString(u"A"), &first, &leaf, status);
    expert.configureChannel(tCaseInsensitiveWString(u"B"), &second, &leaf, status);
    // Configuration accepts channels that disagree; the comparison is left to prepare.
    ASSERT_EQ(status.code, 0) << what;
    expert.prepare(status);
    EXPECT_EQ(status.code, code) << what;
    const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
    ASSERT_NE(description, nullptr) << what;
    ASSERT_EQ(description->getNumberOfReportItems(), 7u) << what;
    // The usages form two like groups of 0, 43, 25 around the 223 at index 3. Item 1 holds the
    // attribute's id, and item 4, which opens the second group, holds the name of the differing
    // channel.
    const std::int32_t usages[] = {0, 43, 25, 223, 0, 43, 25};
    for (std::uint32_t i = 0; i < 7; ++i) EXPECT_EQ(description->getUsageTypeAtIndex(i), usages[i]) << what;
    const auto* name =
        description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(4);
    ASSERT_NE(name, nullptr) << what;
    EXPECT_EQ(name->values, std::vector<std::u16string>{u"B"}) << what;
    const auto* id = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(1);
    ASSERT_NE(id, nullptr) << what;
    EXPECT_EQ(id->attributeID, attribute) << what;
  }
}

}  // namespace
