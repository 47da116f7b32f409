// An analog output that names a custom scale: the client's scaled values are checked against the scaled
// range and reach the device's stream as the volts that the scale gives back.

#include <cstring>

#include "fixture.h"
#include "qwmel/channels/tLocalChannelSpecification.h"
#include "qwmsai/scales/customScales.h"
#include "support/englishReport.h"

namespace outputroads {
namespace {

struct ScaledOutput : tOutputRoad {
  /// "Out" on ao0, a voltage output whose range of 0 to 100 is in the units of `scale`.
  void addScaledChannel(const char16_t* scale) {
    tStatus2 own;
    nQWMEL200::tLocalChannelSpecification specification(own);
    specification.setName(tCaseInsensitiveWString(u"Out"), own);
    specification.setEndpointDeviceIdentifier(tCaseInsensitiveWString(u"Dev1"), own);
    specification.getPhysicalChannelNameVtrRef(own).push_back(tCaseInsensitiveWString(u"Dev1/ao0"));
    specification.getScaleNameListRef(own).push_back(tCaseInsensitiveWString(u"_AOCustomScale"));
    part<nQWMAS100::iChannelManager>()->createLocalChannel(specification, status);
    channelAttribute<std::int32_t>(u"Out", 6271)->setUserDesiredValue(1, 10102, status);
    channelAttribute<std::int32_t>(u"Out", 4360)->setUserDesiredValue(1, 10322, status);
    nQWMEL200::tAttributeList names;
    part<nQWMAS100::iChannelManager>()->getChannelAttributes({tCaseInsensitiveWString(u"Out")}, 4488, names,
                                                             own);
    ASSERT_EQ(names.size(), 1u);
    auto* name = nQWOBK100::classCast<
        nQWMEL200::tAttribute<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy>>(
        names.front());
    ASSERT_TRUE(name);
    name->setUserDesiredValue(1, tCaseInsensitiveWString(scale), status);
    channelAttribute<double>(u"Out", 4486)->setUserDesiredValue(1, 100.0, status);
    channelAttribute<double>(u"Out", 4487)->setUserDesiredValue(1, 0.0, status);
  }
};

/// A scale of each kind that maps 0 to 5 V onto 0 to 100 %, and the volts of a value in %.
struct tScaleRow {
  const char16_t* name;
  double (*volts)(double percent);
};
const tScaleRow kScales[] = {
    {u"Line", [](double y) { return y / 20.0; }},
    {u"Map", [](double y) { return y * 5.0 / 100.0; }},
    {u"Square", [](double y) { return 0.0625 * y - 0.00015 * y * y; }},
    {u"Table", [](double y) { return y <= 50.0 ? y / 50.0 : 1.0 + (y - 50.0) * 4.0 / 50.0; }},
};

TEST_F(ScaledOutput, EachKindOfScaleTakesTheScaledValuesBackToTheVoltsThatReachTheDevice) {
  using namespace nQWMSAI100;
  tCaseInsensitiveWString made;
  MAPICreateLinScale(u"Line", 20.0, 0.0, 10348, u"%", made, status);
  MAPICreateMapScale(u"Map", 0.0, 100.0, 0.0, 5.0, 10348, u"%", made, status);
  MAPICreatePolynomialScale(u"Square", {0.0, 16.0, 0.8}, {0.0, 0.0625, -0.00015}, 10348, u"%", made, status);
  MAPICreateTableScale(u"Table", {0.0, 1.0, 5.0}, {0.0, 50.0, 100.0}, 10348, u"%", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::vector<double> written{0.0, 25.0, 50.0, 100.0};
  for (const auto& [scale, volts] : kScales) {
    SCOPED_TRACE(volts(25.0));
    tStatus2 own;
    for (const auto& channel : {tCaseInsensitiveWString(u"Out")})
      part<nQWMAS100::iChannelManager>()->removeChannel(channel, own);
    const std::size_t taken = consumedBytes().size();
    addScaledChannel(scale);
    setSampleClock(10178, written.size(), 1000.0);
    tValues values = tValues::of({written});
    EXPECT_EQ(write(values, written.size(), status), written.size());
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(part<nQWMAS100::iTaskDoneAccessor>()->waitUntilDone(10.0, status), 1u);
    // The device generates over the volts of the scaled range's ends, its codes ±32767 at those ends.
    const double low = volts(0.0), high = volts(100.0);
    // The device keeps what each run took after what the runs before took.
    const std::vector<std::uint8_t> bytes = consumedBytes();
    ASSERT_EQ(bytes.size(), taken + written.size() * sizeof(std::int16_t));
    for (std::size_t k = 0; k < written.size(); ++k) {
      std::int16_t code = 0;
      std::memcpy(&code, bytes.data() + taken + k * sizeof code, sizeof code);
      const double arrived = code * ((high - low) / 2) / 32767.0 + (high + low) / 2;
      EXPECT_NEAR(arrived, volts(written[k]), (high - low) / 65534.0) << k;
    }
    // A value beyond the scaled range is refused before any of its block is written.
    task->stop(status);
    tStatus2 refused;
    tValues beyond = tValues::of({{50.0, 101.0}});
    write(beyond, 2, refused);
    EXPECT_EQ(refused.code, -200561);
    task->stop(own);
  }
}

TEST_F(ScaledOutput, AValueThatTheScaleTakesBeyondTheDevicesRangeNamesTheValueWrittenAndTheChannel) {
  // The arch rises from 0 V at 0 % to 5.625 V at 75 % and falls back to 5 V at 100 %: the device's range
  // is the volts of the scaled range's ends, which 75 % goes beyond although it lies within that range.
  using namespace nQWMSAI100;
  tCaseInsensitiveWString made;
  MAPICreatePolynomialScale(u"Arch", {0.0, 20.0}, {0.0, 0.15, -0.001}, 10348, u"%", made, status);
  ASSERT_EQ(status.code, 0) << where(status);
  addScaledChannel(u"Arch");
  setSampleClock(10178, 2, 1000.0);
  tStatus2 refused;
  tValues written = tValues::of({{50.0, 75.0}});
  write(written, 2, refused);
  EXPECT_EQ(refused.code, -200561) << where(refused);
  const std::string report = nTest::englishReport(refused);
  for (const char* line : {"Value:  5.625000\n", "Requested value:  75.0\n", "Channel: Out\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << " in\n" << report;
}

}  // namespace
}  // namespace outputroads
