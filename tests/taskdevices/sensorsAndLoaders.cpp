// The sensor table that names the expert of each scale, and the in-memory channel-specification loader.

#include <gtest/gtest.h>

#include "qwmas/experts/channelSpecificationLoaders.h"
#include "qwmas/experts/tSensorMap.h"

namespace {

using namespace nQWMAS100;

TEST(SensorMap, NamesTheExpertOfEachScaleIgnoringCase) {
  struct tCase {
    const char16_t* sensor;
    const char* expert;
    std::int32_t code;
  };
  const tCase cases[] = {
      {u"_thermocouple", "nQWSNSE100::tThermocoupleExpert", 0},
      {u"_AICustomScale", "nQWSNSE100::tAIcustomScaleExpert", 0},
      {u"_Strain Gage", "nQWSNSE100::tStrainGaugeExpert", 0},
      {u"_BuiltInTemperature", "nQWSNSE100::tCJCExpert", 0},
      {u"_DummyData", "nQWSNSE100::tDummyDataExpert", 0},
      {u"_Strain Gauge", "", -50256},
  };
  for (const tCase& row : cases) {
    tStatus2 status;
    EXPECT_EQ(tSensorMap::getSensorExpertClassName(row.sensor, status), row.expert);
    EXPECT_EQ(status.code, row.code);
  }
  // The first registration of a name stands.
  tSensorMap::addSensorExpert(u"_rtd", "nQWSNSE100::tOtherExpert");
  tStatus2 again;
  EXPECT_EQ(tSensorMap::getSensorExpertClassName(u"_RTD", again), "nQWSNSE100::tRTDExpert");
  tStatus2 failed;
  failed.code = -1;
  EXPECT_EQ(tSensorMap::getSensorExpertClassName(u"_RTD", failed), "");
  EXPECT_EQ(failed.code, -1);
}

TEST(SensorMap, TheFixedListWinsOverAnAdditionMadeBeforeTheFirstLookup) {
  tSensorMap::shutDown();
  tStatus2 stopped;
  EXPECT_EQ(tSensorMap::getSensorExpertClassName(u"_RTD", stopped), "");
  EXPECT_EQ(stopped.code, -50256);
  tSensorMap::startUp();
  tSensorMap::addSensorExpert(u"_rtd", "nQWSNSE100::tOtherExpert");
  tSensorMap::addSensorExpert(u"_Added", "nQWSNSE100::tAddedExpert");
  tStatus2 status;
  EXPECT_EQ(tSensorMap::getSensorExpertClassName(u"_RTD", status), "nQWSNSE100::tRTDExpert");
  EXPECT_EQ(tSensorMap::getSensorExpertClassName(u"_added", status), "nQWSNSE100::tAddedExpert");
  EXPECT_EQ(status.code, 0);
}

nQWMS100::tChannelSpecification channelNamed(const char16_t* name, const char16_t* physical) {
  tStatus2 status;
  nQWMS100::tChannelSpecification channel(status);
  channel.setName(name, status);
  channel.getPhysicalChannelNameVtrRef(status).push_back(physical);
  return channel;
}

TEST(MapChannelSpecificationLoader, ServesTheFirstCopyOfEachNameIgnoringCase) {
  tStatus2 status;
  tMapChannelSpecificationLoader loader(status);
  loader.addChannelSpecification(channelNamed(u"Voltage", u"Dev1/ai0"), status);
  loader.addChannelSpecification(channelNamed(u"VOLTAGE", u"Dev1/ai1"), status);
  nQWMS100::tChannelSpecification loaded;
  loader.loadChannelSpecification(u"voltage", u"any task", loaded, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(loaded.getNameRef(status), u"Voltage");
  EXPECT_EQ(loaded.getPhysicalChannelNameVtrRef(status).front(), u"Dev1/ai0");

  tStatus2 missing;
  loader.loadChannelSpecification(u"Current", u"", loaded, missing);
  EXPECT_EQ(missing.code, -200488);
  EXPECT_EQ(loaded.getNameRef(status), u"Voltage");
}

}  // namespace
