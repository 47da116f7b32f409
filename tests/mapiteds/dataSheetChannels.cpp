// A channel made from a sensor's data sheet: scaled by the data sheet's calibration, in the data sheet's
// unit, and reading inside its range, on the simulated device.

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>

#include "os/paths.h"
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
using nTest::tStream;

/// A pressure sensor (template 30, measurand 12, Pa) of 0 to 1000 Pa over -10 to 10 V.
tStream pressureSensor() {
  constexpr std::uint32_t p = 66, q = p + 78 + 2;
  tStream stream(33, 0);
  nTest::put(stream, 0, 14, 77);
  nTest::put(stream, p, 8, 30);
  nTest::put(stream, p + 8, 6, 12);
  nTest::put(stream, p + 14, 32, std::bit_cast<std::uint32_t>(0.0f));
  nTest::put(stream, p + 46, 32, std::bit_cast<std::uint32_t>(1000.0f));
  nTest::put(stream, q + 19, 1, 1);
  nTest::put(stream, q + 20, 32, std::bit_cast<std::uint32_t>(-10.0f));
  nTest::put(stream, q + 52, 32, std::bit_cast<std::uint32_t>(10.0f));
  nTest::put(stream, q + 109, 2, 1);  // the chain ends
  return stream;
}

std::string virtualFile(const tStream& stream) {
  std::string bytes;
  std::string all = "[v03]";
  all.append(stream.begin(), stream.end());
  for (unsigned char byte : all)
    for (int bit = 0; bit < 8; ++bit) bytes.push_back(byte >> bit & 1 ? '\x01' : '\0');
  const std::filesystem::path path = nOS::homeFolder() / "pressure.ted";
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

TEST(DataSheetChannels, AreScaledByTheDataSheetInItsUnitAndReadInsideTheirRange) {
  tStatus2 status;
  nTest::storeDevices({{nTest::kMultifunctionProduct, 1}}, status);
  nQWOSK100::tLibraryHandle library = nTest::loadSimulatedDeviceLibrary(status);
  ASSERT_TRUE(library) << status.code;
  MAPIConfigureTeds(u"Dev1/ai0", virtualFile(pressureSensor()), status);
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
