// Which channels a read delivers: the channels-to-read selection and the read type.

#include "fixture.h"
#include "qwsdxu/tStatus2Description.h"

namespace taskroads {
namespace {

using ChannelSelection = tTaskRoad;

using tNames = std::vector<tCaseInsensitiveWString>;

TEST_F(ChannelSelection, ReadsOnlyTheNamedChannelsAndKeepsThemWhenANameIsUnknown) {
  addChannel(u"First", u"Dev1/ai0", status);
  addChannel(u"Second", u"Dev1/ai1", status);
  setSampleClock(10123, 1000, 10000.0);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The same attribute object takes both selections below, the accepted one and the refused one.
  auto* selection = readerAttribute<tNames>(6179);
  ASSERT_TRUE(selection);
  set(selection, {tCaseInsensitiveWString(u"sECOND")}, status);
  ASSERT_EQ(status.code, 0) << where(status);
  nQWMSEL200::tChannelNames names;
  reader().getChannelNames(0, names, status);
  ASSERT_EQ(names.size(), 1u);
  // The selection was written as sECOND. Names match without regard to case, and the reader gives
  // back the spelling the channel was added with.
  EXPECT_EQ(names.front().str(), u"Second");
  EXPECT_EQ(read(10, status).channels, 1u);

  // The refusal goes into a status of its own, so the reads after it still run with a status of 0.
  tStatus2 unknown;
  set(selection, {tCaseInsensitiveWString(u"Third")}, unknown);
  EXPECT_EQ(unknown.code, -200486);
  const tSamples after = read(10, status);
  EXPECT_EQ(status.code, 0) << where(status);
  // A refused selection must leave the earlier one in force: still one channel, still Second.
  EXPECT_EQ(after.channels, 1u);
  EXPECT_EQ(after.count, 10u);
  // Emptied so that the names checked below come from the second call and not from the first.
  names.clear();
  reader().getChannelNames(0, names, status);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names.front().str(), u"Second");

  // Widths of scaled data: a channel the task does not read, or a place past the list, gives 0.
  EXPECT_EQ(reader().getScaledDataWidth(tCaseInsensitiveWString(u"first"), nQWMSRL100::kFormatF64, status),
            8u);
  // Place 0 is Second, the one selected channel. The task has two channels, yet place 1 is already
  // past the list, because places count within the selection. Asking by name, as above, also finds
  // First, which is not selected.
  EXPECT_EQ(reader().getScaledDataWidth(0, 0, nQWMSRL100::kFormatF64, status), 8u);
  EXPECT_EQ(status.code, 0) << where(status);
  const struct {
    const char* what;
    std::int32_t code;
    // A plain function pointer is enough, since the lambdas capture nothing and get the reader and
    // the status as arguments.
    std::uint32_t (*ask)(nQWMSEL200::iReaderExpert&, tStatus2&);
  } refusals[] = {
      {"unknown name", -200486,
       [](nQWMSEL200::iReaderExpert& r, tStatus2& s) {
         return r.getScaledDataWidth(tCaseInsensitiveWString(u"Third"), nQWMSRL100::kFormatF64, s);
       }},
      {"past the list", -50150,
       [](nQWMSEL200::iReaderExpert& r, tStatus2& s) {
         return r.getScaledDataWidth(0, 1, nQWMSRL100::kFormatF64, s);
       }},
  };
  for (const auto& [what, code, ask] : refusals) {
    tStatus2 refused;
    // A refused question must do both: return a width of 0 and raise its code.
    EXPECT_EQ(ask(reader(), refused), 0u) << what;
    EXPECT_EQ(refused.code, code) << what;
  }
}

TEST_F(ChannelSelection, ADigitalReadOfAnAnalogTaskNamesBothChannelTypes) {
  addChannel(u"First", u"Dev1/ai0", status);
  task->start(status);
  ASSERT_EQ(status.code, 0) << where(status);
  std::vector<std::uint8_t> bytes(64);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
  sink.setDestination(bytes.data());
  // Starts at 7 so that the 0 expected afterwards can only come from the refused read itself.
  std::uint64_t count = 7;
  tStatus2 digital;
  reader().read(2, 1, sink, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                digital);
  EXPECT_EQ(digital.code, -200525);
  EXPECT_EQ(count, 0u);
  // The requested type and the types the task has, as values of the channel-type attribute.
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(digital.getDescription());
  ASSERT_NE(description, nullptr);
  ASSERT_EQ(description->getNumberOfReportItems(), 2u);
  // The order counts: the requested type, 10151, is item 0, and the type of the task's one
  // channel, 10100, is item 1.
  const struct { std::int32_t usage, value; } items[] = {{182, 10151}, {203, 10100}};
  for (std::uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(description->getUsageTypeAtIndex(i), items[i].usage);
    const auto* item = description->getReportableAtIndex<nQWSDX100::tEnumPropertyReportable>(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->attributeID, 6271);
    EXPECT_EQ(item->values, std::vector<std::int32_t>{items[i].value});
  }
}

}  // namespace
}  // namespace taskroads
