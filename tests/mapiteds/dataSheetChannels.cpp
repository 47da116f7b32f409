// A channel made from a sensor's data sheet: scaled by the data sheet's calibration, in the data sheet's
// unit, and reading inside its range, on the simulated device.

#include <gtest/gtest.h>

#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwosku/deviceLoader.h"
#include "support/simulatedDevice.h"
#include "tedsStreams.h"

namespace {

using namespace nQWMSAI100;

TEST(DataSheetChannels, AreScaledByTheDataSheetInItsUnitAndReadInsideTheirRange) {
  tStatus2 status;
  nTest::storeDevices({{nTest::kMultifunctionProduct, 1}}, status);
  nQWOSK100::tLibraryHandle library = nTest::loadSimulatedDeviceLibrary(status);
  ASSERT_TRUE(library) << status.code;
  MAPIConfigureTeds(u"Dev1/ai0", nTest::writeVirtualTedsFile(nTest::pressureSensor(), "pressure.ted"),
                    status);
  ASSERT_EQ(status.code, 0);

  tTask* task = nullptr;
  tCaseInsensitiveWString name;
  MAPICreateTask(&task, name, u"", u"", nullptr, status);
  ASSERT_TRUE(task);
  nQWMEL200::tNameList created;
  MAPICreateTEDSAIVoltageChan(task, u"Dev1/ai0", u"pressure", -1, 200.0, 800.0, 10348, u"", created, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tCaseInsensitiveWString units;
  get21E0(task, u"pressure", units, status);
  EXPECT_EQ(units, u"Pa");

  constexpr std::uint64_t kSamples = 200;
  MAPICfgSampClkTiming(task, u"", 1000.0, 0, 10178, kSamples, status);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  ASSERT_TRUE(reader) << status.code;
  std::vector<double> values(kSamples);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> scaled(nQWMSRL100::kFormatF64);
  scaled.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, kSamples, scaled, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(read, kSamples);
  for (double value : values) {
    EXPECT_GE(value, 200.0);
    EXPECT_LE(value, 800.0);
  }
  EXPECT_NE(*std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
  MAPIDestroyTask(task, nullptr, status);
  clearCaches();
  std::int32_t code = 0;
  nQWOSK100::unloadDeviceLibrary(library, &code);
}

}  // namespace
