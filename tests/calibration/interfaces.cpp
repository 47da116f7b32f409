// The calibration interfaces and the data map as the broker knows them.

#include <gtest/gtest.h>

#include "qwcal/tCalibrationContext.h"
#include "simdevice/calibration/simulatedCalibration.h"

namespace {

// Each name has to resolve to a class with status 0, yet making an instance of it returns null and
// turns that status to -88306. The status is declared inside the loop, so the -88306 of one name
// can't spoil the zero check of the next.
TEST(CalibrationClasses, InterfacesAreNotMadeButTheDataMapIs) {
  for (const char* name : {"nQWCAL100::iCalibrationManager", "nQWCAL110::iCalibrationDataCollector",
                           "nQWCAL110::iCalibrationStorage", "nQWCAL100::iCalibrationAdjuster"}) {
    nQWOBK100::tLongStatus status = 0;
    nQWOBK100::tClass type = nQWOBK100::tClass::forName(name, status);
    EXPECT_EQ(status, 0) << name;
    EXPECT_EQ(type.newInstance(status), nullptr) << name;
    EXPECT_EQ(status, -88306) << name;
  }
  nQWOBK100::tLongStatus status = 0;
  nQWOBK100::tClass type = nQWOBK100::tClass::forName("nQWCAL110::tCalibrationDataMap", status);
  nQWOBK100::tObject* made = type.newInstance(status);
  // The instance comes back as a plain tObject, so the cast both checks its type and gives access
  // to the entries. Deletion goes through the class that made it, with the uncast pointer.
  auto* map = nQWOBK100::classCast<nQWCAL110::tCalibrationDataMap>(made);
  ASSERT_TRUE(map);
  EXPECT_TRUE(map->entries.empty());
  type.deleteInstance(made, status);
  EXPECT_EQ(status, 0);
}

TEST(CalibrationClasses, SecondGenerationManagerIsAlsoAFirst) {
  nQWSIMDEV100::tSimulatedCalibration calibration;
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* object = calibration.faceOf(nQWCAL110::iCalibrationManager::staticGetClass(ignored));
  EXPECT_TRUE(nQWOBK100::classCast<nQWCAL100::iCalibrationManager>(object));
  EXPECT_TRUE(nQWOBK100::classCast<nQWCAL110::iCalibrationDataCollector>(object));
}

TEST(CalibrationContext, StoresOneCopyPerAttributeAndReadsResults) {
  nQWCAL100::tCalibrationContext map;
  nQWSDX100::tStatus2 status;
  map.set(8960, 1.0, status);
  map.set(8960, 2.0, status);
  map.set(12412, std::int32_t{5}, status);
  EXPECT_EQ(map.size(), 2u);
  std::int32_t code = 0;
  // castToValue takes a non-const pointer while find on the map gives a const one; the cast is
  // only for reading the value. The second set of 8960 replaced 1.0, which is why two entries
  // remain after three sets.
  EXPECT_EQ(nQWAVL100::castToValue<double>(const_cast<nQWAVL100::iValue*>(map.find(8960)), code)->getValue(),
            2.0);
  // Attribute 12412 is present as the int32 5, yet the read gives 0 with -89000. The empty map
  // below gives 0 as well, but with -50150, so the code and not the value tells the two cases
  // apart.
  EXPECT_EQ(map.getAttribute<12412>(status), 0u);
  EXPECT_EQ(status.code, -89000);
  nQWSDX100::tStatus2 absent;
  nQWCAL100::tCalibrationContext empty;
  EXPECT_EQ(empty.getAttribute<12412>(absent), 0u);
  EXPECT_EQ(absent.code, -50150);
}

}  // namespace
