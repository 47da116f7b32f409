// Gives an analog input of a simulated device a pressure sensor's data sheet from a virtual TEDS file,
// prints what the data sheet holds, and reads the sensor through a channel made from the data sheet.
//
//   devices [--samples N] [--help]
//
// The channel reads in the data sheet's unit, scaled by its calibration (0 to 1000 Pa over -10 to 10 V),
// inside the range it was made with. The data sheet stays pending for this machine and is dropped again at
// the end, so the stored configuration is left as it was. Any failure prints the error report and ends
// with exit code 1.

#include <filesystem>
#include <fstream>

#include <bit>

#include "exampleSupport.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/teds/tedsConfiguration.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"

using namespace example;

namespace {

constexpr const char* kUsage =
    "usage: devices [--samples N]\n"
    "Configures a pressure sensor's data sheet on the first analog input of a simulated device, prints\n"
    "what the data sheet holds and reads N samples (default 100) of 200 to 800 Pa through it.";

/// A data sheet of 33 bytes: maker 77, model 1234, version C2, serial number 43981, then one template of
/// a voltage-output sensor (ID 30) measuring pressure (measurand 12) from 0 to 1000 over -10 to 10 V, and
/// the selector that ends the chain, each field least significant bit first.
std::vector<std::uint8_t> pressureDataSheet() {
  constexpr std::uint32_t kTemplate = 66, kAfterSelector = kTemplate + 80;
  std::vector<std::uint8_t> sheet(33, 0);
  auto put = [&](std::uint32_t position, std::uint32_t width, std::uint32_t value) {
    for (std::uint32_t bit = 0; bit < width; ++bit)
      if (value >> bit & 1)
        sheet[(position + bit) / 8] |= static_cast<std::uint8_t>(1u << (position + bit) % 8);
  };
  put(0, 14, 77);
  put(14, 15, 1234);
  put(29, 5, 3);
  put(34, 6, 2);
  put(40, 24, 43981);
  put(kTemplate, 8, 30);
  put(kTemplate + 8, 6, 12);
  put(kTemplate + 14, 32, std::bit_cast<std::uint32_t>(0.0f));
  put(kTemplate + 46, 32, std::bit_cast<std::uint32_t>(1000.0f));
  put(kAfterSelector + 19, 1, 1);  // an electrical range follows
  put(kAfterSelector + 20, 32, std::bit_cast<std::uint32_t>(-10.0f));
  put(kAfterSelector + 52, 32, std::bit_cast<std::uint32_t>(10.0f));
  put(kAfterSelector + 109, 2, 1);
  return sheet;
}

/// A virtual TEDS file holds one byte per bit, after the header "[v03]".
std::string writeVirtualTedsFile(const std::vector<std::uint8_t>& sheet) {
  std::string bytes;
  std::string all = "[v03]";
  all.append(sheet.begin(), sheet.end());
  for (unsigned char byte : all)
    for (int bit = 0; bit < 8; ++bit) bytes.push_back(byte >> bit & 1 ? '\x01' : '\0');
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "devices-example.ted";
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

/// Configures the data sheet on the device's first analog input, prints what it holds and reads the
/// sensor through a channel made from it.
void configureSensorFromDataSheet(const std::u16string& device, std::uint64_t samples) {
  tStatus2 status;
  const tCaseInsensitiveWString channel(device + u"/ai0");
  const std::string file = writeVirtualTedsFile(pressureDataSheet());
  nQWMSAI100::MAPIConfigureTeds(channel, file, status);
  std::filesystem::remove(file);
  exitOnError(status);

  std::vector<std::uint8_t> bitstream;
  std::uint32_t alternateLayout = 0, isVirtual = 0;
  nQWMS100::tPhysicalChannelTedsInfoManager::getInstanceRef().getTedsBitstream(
      u"", channel, bitstream, alternateLayout, isVirtual, status);
  std::uint32_t templateID = 0;
  nQWMSAI100::MAPIIsTedsConfigured(u"", channel, templateID, status);
  exitOnError(status);
  std::int32_t decoding = 0;
  const nQWMS100::tBasicTeds basic = nQWMS100::decodeBasicTeds(bitstream, alternateLayout != 0, decoding);
  std::u16string units;
  nQWMS100::getTedsPhysicalUnits(bitstream, units, decoding);
  std::printf("%s: %s data sheet of %zu bytes\n", narrow(channel.view()).c_str(),
              isVirtual ? "virtual" : "sensor", bitstream.size());
  std::printf("  manufacturer %u, model %u, version %c%u, serial number %u\n", basic.manufacturerID,
              basic.modelNumber, basic.versionLetter, basic.versionNumber, basic.serialNumber);
  std::printf("  first template %u, measures in %s\n", templateID, narrow(units).c_str());

  nQWMSAI100::tTask* task = nullptr;
  tCaseInsensitiveWString taskName;
  nQWMSAI100::MAPICreateTask(&task, taskName, u"", u"", nullptr, status);
  exitOnError(status);
  nQWMEL200::tNameList created;
  nQWMSAI100::MAPICreateTEDSAIVoltageChan(task, channel, u"pressure", kDefaultTerminalConfiguration, 200.0,
                                          800.0, kVolts, u"", created, status);
  tCaseInsensitiveWString channelUnits;
  nQWMSAI100::get21E0(task, u"pressure", channelUnits, status);
  nQWMSAI100::MAPICfgSampClkTiming(task, u"", 1000.0, kRisingEdge, kFiniteSamples, samples, status);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  exitOnError(status);
  std::vector<double> values(samples);
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> scaled(nQWMSRL100::kFormatF64);
  scaled.setDestination(values.data());
  std::uint64_t read = 0;
  reader->read(0, samples, scaled, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  nQWMSAI100::MAPIDestroyTask(task, nullptr, status);
  exitOnError(status);
  tStatistics statistics;
  for (std::uint64_t sample = 0; sample < read; ++sample) statistics.add(values[sample]);
  std::printf("pressure: %llu samples in %s from %.6g to %.6g\n", static_cast<unsigned long long>(read),
              narrow(channelUnits.view()).c_str(), statistics.minimum, statistics.maximum);

  // Nothing was saved: dropping the pending change leaves the configuration as it was.
  nQWMSAI100::MAPIRevertTedsChanges(u"", status);
  exitOnError(status);
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t samples = 100;
  if (!parseOptions(argc, argv, {{"--samples", nullptr, &samples}}, kUsage) || samples < 1) {
    std::puts(kUsage);
    return 2;
  }
  tStatus2 status;
  const std::u16string device = findOrAddSimulatedDevice(status).str();
  exitOnError(status);
  configureSensorFromDataSheet(device, samples);
  return 0;
}
