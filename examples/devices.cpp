// Works with a simulated device outside any task: gives one of its analog inputs a sensor data sheet from
// a virtual TEDS file and reads the data sheet back as every client of the channel sees it.
//
//   devices [--help]
//
// The data sheet stays pending for this machine and is dropped again at the end, so the stored
// configuration is left as it was. Any failure prints the error report and ends with exit code 1.

#include <filesystem>
#include <fstream>

#include "exampleSupport.h"
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"
#include "qwmsai/teds/tedsConfiguration.h"

using namespace example;

namespace {

constexpr const char* kUsage =
    "usage: devices\n"
    "Configures a temperature sensor's data sheet on the first analog input of a simulated device and\n"
    "prints what the channel's data sheet holds.";

/// A data sheet of 24 bytes: maker 77, model 1234, version C2, serial number 43981, then one temperature
/// template (ID 36) and the selector that ends the chain, each field least significant bit first.
std::vector<std::uint8_t> temperatureDataSheet() {
  std::vector<std::uint8_t> sheet(24, 0);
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
  put(66, 8, 36);
  put(187, 2, 1);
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

/// Configures the data sheet on the device's first analog input and prints what it holds.
void configureSensorFromDataSheet(const std::u16string& device) {
  tStatus2 status;
  const tCaseInsensitiveWString channel(device + u"/ai0");
  const std::string file = writeVirtualTedsFile(temperatureDataSheet());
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

  // Nothing was saved: dropping the pending change leaves the configuration as it was.
  nQWMSAI100::MAPIRevertTedsChanges(u"", status);
  exitOnError(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (!parseOptions(argc, argv, {}, kUsage)) {
    std::puts(kUsage);
    return 2;
  }
  tStatus2 status;
  const std::u16string device = findOrAddSimulatedDevice(status).str();
  exitOnError(status);
  configureSensorFromDataSheet(device);
  return 0;
}
